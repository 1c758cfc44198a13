/*
 * Builds and edits ZIP archives through libzip. Zip gets its items from CollectItems, which
 * resolves each listed spec against the base folder, expands a wildcard in the file-name part and
 * walks folders. It then opens or creates the archive, adds or replaces each item from an
 * in-memory copy and commits everything with zip_close. Delete matches the archive's entry names
 * against wildcard patterns built from the same specs. On a failure or cancel both call
 * zip_discard, so the archive file is left as it was, and both report through Say, which filters
 * Progress messages by level.
 */
#include "capture/zip_archive.h"

#include <zip.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>
#include <cstring>

namespace vistrap {
namespace {

bool HasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) ||
           name.contains(QLatin1Char('['));
}

// A stored name never climbs out of the folder it is unpacked into.
QString SafeEntryName(const QString& name) {
    // Leading, doubled and trailing slashes vanish with the empty parts, so "/../a/./b//c" becomes
    // "a/b/c".
    QStringList kept;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part != QLatin1String(".") && part != QLatin1String("..")) kept.append(part);
    }
    return kept.join(QLatin1Char('/'));
}

// Text files (no zero byte) get their line ends converted; other files pass unchanged.
QByteArray ConvertLineEnds(const QByteArray& data, bool crlfToLf, bool lfToCrlf) {
    // A zero byte marks the data as binary.
    if (data.contains('\0')) return data;
    QByteArray out = data;
    if (crlfToLf) out.replace("\r\n", "\n");
    // CRLF is first collapsed to LF so that existing pairs do not become CR CR LF: "a\r\nb\n"
    // turns into "a\r\nb\r\n". With both switches on, this one decides the result.
    if (lfToCrlf) {
        out.replace("\r\n", "\n");
        out.replace("\n", "\r\n");
    }
    return out;
}

QRegularExpression WildcardPattern(const QString& pattern) {
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern));
}

}  // namespace

QString ZipArchive::FileSpec(int index) const {
    // Numbering starts at 1, so 0, negative numbers and anything past the end give an empty
    // string.
    if (index < 1 || index > fileSpecs_.size()) return QString();
    return fileSpecs_.at(index - 1);
}

QString ZipArchive::Resolve(const QString& fileSpec) const {
    // An absolute path is only cleaned, and a relative one is joined to the trimmed base folder
    // first. With base "/data", "sub/../a.jpg" gives "/data/a.jpg".
    if (QDir::isAbsolutePath(fileSpec)) return QDir::cleanPath(fileSpec);
    const QDir base = basePath_.trimmed().isEmpty() ? QDir::current() : QDir(basePath_.trimmed());
    return QDir::cleanPath(base.absoluteFilePath(fileSpec));
}

QString ZipArchive::ArchivePath() const {
    // A blank name is passed through as it is rather than being resolved into a path under the
    // base folder.
    return zipFile_.trimmed().isEmpty() ? zipFile_ : Resolve(zipFile_);
}

QString ZipArchive::EntryName(const QString& fileSpec, const QString& path) const {
    // With base "/data", the file "/data/img/a.jpg" is stored as "img/a.jpg". An absolute spec
    // keeps its whole path without the leading slash ("data/img/a.jpg"). A path outside the base
    // loses its ".." parts.
    if (!storeFolderNames_) return QFileInfo(path).fileName();
    if (QDir::isAbsolutePath(fileSpec)) return SafeEntryName(path);
    const QDir base = basePath_.trimmed().isEmpty() ? QDir::current() : QDir(basePath_.trimmed());
    return SafeEntryName(base.relativeFilePath(path));
}

void ZipArchive::Say(const QString& message, int level) const {
    // Normal messages reach Progress at every level other than quiet. Verbose ones reach it only
    // at level 1.
    if (!Progress || messageLevel_ == kQuiet) return;
    if (level == kVerbose && messageLevel_ != kVerbose) return;
    Progress(message);
}

QList<ZipArchive::Item> ZipArchive::CollectItems() const {
    QList<Item> items;
    const QDir::Filters hidden = includeHidden_ ? QDir::Hidden : QDir::Filters();

    // Adds the folder's files that match (all without patterns) and, when recursing, walks on.
    std::function<void(const QString&, const QString&, const QStringList&)> walk =
        [&](const QString& fileSpec, const QString& folder, const QStringList& patterns) {
            // The patterns filter only files. An empty list takes all of them. Subfolders are
            // listed unfiltered, without following symbolic links, and each is added before it is
            // walked.
            const QDir dir(folder);
            for (const QFileInfo& file : dir.entryInfoList(
                     patterns, QDir::Files | QDir::NoDotAndDotDot | hidden, QDir::Name)) {
                items.append({file.filePath(), EntryName(fileSpec, file.filePath()), false});
            }
            if (!recurse_) return;
            for (const QFileInfo& sub : dir.entryInfoList(
                     QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | hidden, QDir::Name)) {
                items.append({sub.filePath(), EntryName(fileSpec, sub.filePath()), true});
                walk(fileSpec, sub.filePath(), patterns);
            }
        };

    for (const QString& fileSpec : fileSpecs_) {
        // Blank specs are skipped, so they neither match anything nor cause the warning below.
        if (fileSpec.trimmed().isEmpty()) continue;
        const QString path = Resolve(fileSpec);
        const QFileInfo info(path);
        // A name that exists is taken literally, even if it holds wildcard characters.
        if (!info.exists() && HasWildcard(info.fileName())) {
            walk(fileSpec, info.path(), {info.fileName()});
        } else if (info.isDir()) {
            items.append({path, EntryName(fileSpec, path), true});
            // A named folder gets its own entry, and its contents only when recursing.
            if (recurse_) walk(fileSpec, path, {});
        } else if (info.exists()) {
            items.append({path, EntryName(fileSpec, path), false});
        } else {
            Say(QStringLiteral("  zip warning: name not matched: %1").arg(fileSpec));
        }
    }
    // Folder entries only make sense where folder names are stored.
    if (!(storeDirectories_ && storeFolderNames_)) {
        items.removeIf([](const Item& item) { return item.folder; });
    }
    // A folder spec equal to the base folder yields ".", which SafeEntryName turns into an empty
    // name.
    items.removeIf([](const Item& item) { return item.entry.isEmpty(); });
    return items;
}

int ZipArchive::Zip() {
    const QList<Item> items = CollectItems();
    // The archive is not opened at all when nothing matched.
    if (items.isEmpty()) {
        Say(QStringLiteral("  zip: nothing to do"));
        return kNothingToDo;
    }

    QByteArray password;
    if (encrypt_) {
        QString typed;
        bool cancel = false;
        if (PasswordRequest) PasswordRequest(typed, cancel);
        // Without a PasswordRequest callback the password stays empty and the call stops here. The
        // password is cut to 254 bytes of UTF-8.
        if (cancel || typed.isEmpty()) return kNoPassword;
        password = typed.toUtf8().left(254);
    }

    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(ArchivePath()).constData(), ZIP_CREATE, &error);
    if (archive == nullptr) {
        // ZIP_CREATE opens an existing archive or starts a new one. Only an unreadable or
        // inconsistent archive counts as an archive error.
        return (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS) ? kArchiveError : kWriteFailed;
    }
    // Traditional PKWARE encryption is used when libzip can encrypt with it, otherwise AES-256.
    const zip_uint16_t method = zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1)
                                    ? ZIP_EM_TRAD_PKWARE
                                    : ZIP_EM_AES_256;

    auto fail = [&](int code) {
        // Discarding drops every change made since zip_open, so a failure part way through leaves
        // the file unchanged.
        zip_discard(archive);
        return code;
    };

    for (const Item& item : items) {
        const QByteArray name =
            item.folder ? (item.entry + QLatin1Char('/')).toUtf8() : item.entry.toUtf8();
        if (Service) {
            bool cancel = false;
            Service(item.entry, cancel);
            if (cancel) return fail(kCancelled);
        }
        // The lookup happens before this item changes the archive, so it tells whether the item
        // adds a new entry or replaces one.
        const zip_int64_t existing = zip_name_locate(archive, name.constData(), 0);
        const QFileInfo info(item.path);
        if (item.folder) {
            // An existing folder entry is kept as it is. Freshen and the time check apply only to
            // files.
            if (existing < 0 && zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0) {
                return fail(kWriteFailed);
            }
            continue;
        }
        if (freshen_ && existing < 0) continue;
        if ((freshen_ || updateOnlyIfNewer_) && existing >= 0) {
            zip_stat_t stat;
            // Entry times have a resolution of two seconds.
            if (zip_stat_index(archive, zip_uint64_t(existing), 0, &stat) == 0 &&
                (stat.valid & ZIP_STAT_MTIME) &&
                info.lastModified().toSecsSinceEpoch() <= qint64(stat.mtime) + 1) {
                continue;
            }
        }

        QFile file(item.path);
        if (!file.open(QIODevice::ReadOnly)) {
            Say(QStringLiteral("  zip error: could not open %1").arg(item.path));
            // One unreadable file aborts the whole call and discards the files already added.
            return fail(kFileNotReadable);
        }
        QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) return fail(kFileNotReadable);
        if (crlfToLf_ || lfToCrlf_) data = ConvertLineEnds(data, crlfToLf_, lfToCrlf_);

        // The source owns a malloc'd copy until the archive is closed.
        void* copy = std::malloc(std::size_t(std::max<qsizetype>(data.size(), 1)));
        // Because at least one byte was allocated, an empty file still gets a non-null buffer, so
        // null here means out of memory.
        if (copy == nullptr) return fail(kWriteFailed);
        std::memcpy(copy, data.constData(), std::size_t(data.size()));
        // With the last argument 1 the source frees the copy itself. Until the source exists, the
        // copy is freed here.
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(data.size()), 1);
        if (source == nullptr) {
            std::free(copy);
            return fail(kWriteFailed);
        }
        const zip_int64_t index =
            zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add refused still belongs to the caller and must be freed.
            zip_source_free(source);
            return fail(kWriteFailed);
        }
        zip_file_set_mtime(archive, zip_uint64_t(index),
                           time_t(info.lastModified().toSecsSinceEpoch()), 0);
        // Only entries written in this call are encrypted. Skipped entries keep whatever they had.
        if (encrypt_ && zip_file_set_encryption(archive, zip_uint64_t(index), method,
                                                password.constData()) < 0) {
            return fail(kWriteFailed);
        }
        Say(QStringLiteral("  %1: %2")
                .arg(existing >= 0 ? QStringLiteral("updating") : QStringLiteral("adding"),
                     item.entry));
        Say(QStringLiteral("    from %1 (%2 bytes)").arg(item.path).arg(data.size()), kVerbose);
    }

    // zip_close is what writes the archive. If it fails, the archive is still open and is
    // discarded.
    if (zip_close(archive) != 0) return fail(kWriteFailed);
    return kOk;
}

int ZipArchive::Delete() {
    int error = 0;
    // Without ZIP_CREATE, a missing archive is reported as kArchiveError.
    zip_t* archive = zip_open(QFile::encodeName(ArchivePath()).constData(), 0, &error);
    if (archive == nullptr) return kArchiveError;

    QList<QRegularExpression> patterns;
    for (const QString& fileSpec : fileSpecs_) {
        if (fileSpec.trimmed().isEmpty()) continue;
        const QString pattern = storeFolderNames_ ? SafeEntryName(QDir::cleanPath(fileSpec))
                                                  : QFileInfo(fileSpec).fileName();
        patterns.append(WildcardPattern(pattern));
    }

    int deleted = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, zip_uint64_t(i), 0);
        if (raw == nullptr) continue;
        const QString name = QString::fromUtf8(raw);
        QString bare = name;
        // A folder entry is matched without its trailing slash. Without folder names, a pattern
        // may also match just the last part, so "*.jpg" deletes "img/a.jpg".
        if (bare.endsWith(QLatin1Char('/'))) bare.chop(1);
        const QString base = bare.section(QLatin1Char('/'), -1);
        for (const QRegularExpression& pattern : patterns) {
            if (pattern.match(bare).hasMatch() ||
                (!storeFolderNames_ && pattern.match(base).hasMatch())) {
                if (Service) {
                    bool cancel = false;
                    Service(name, cancel);
                    if (cancel) {
                        zip_discard(archive);
                        return kCancelled;
                    }
                }
                if (zip_delete(archive, zip_uint64_t(i)) != 0) {
                    zip_discard(archive);
                    return kWriteFailed;
                }
                Say(QStringLiteral("deleting: %1").arg(name));
                ++deleted;
                // Each entry is deleted and counted once, even when several patterns match it.
                break;
            }
        }
    }
    if (deleted == 0) {
        // With no matches the archive is not rewritten.
        zip_discard(archive);
        return kNothingToDo;
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return kWriteFailed;
    }
    return kOk;
}

}  // namespace vistrap
