#pragma once
// Packs files into a ZIP archive and removes entries from one. The switches follow the usual
// zip tool options; the owner hears about the work through three callbacks.
#include <QString>
#include <QStringList>
#include <functional>

namespace vistrap {

class ZipArchive {
  public:
    // Result codes of Zip and Delete.
    enum Result {
        kOk = 0,
        kCancelled = 1,         // the service callback asked to stop; the archive is unchanged
        kNoPassword = 2,        // encryption was asked for but no password was given
        kArchiveError = 3,      // the archive exists but cannot be read as a ZIP archive
        kNothingToDo = 12,      // no listed file or pattern matched anything
        kWriteFailed = 14,      // the archive could not be written
        kFileNotReadable = 18,  // a listed file could not be read
    };
    enum MessageLevelValue { kQuiet = 0, kVerbose = 1, kNormal = 2 };

    // Path of the archive to write. A relative path is taken from BasePath, like the files.
    const QString& ZipFile() const { return zipFile_; }
    void SetZipFile(const QString& path) { zipFile_ = path; }
    // Folder against which relative file names and patterns are resolved (and stored, with folder
    // names). Empty: the process's current folder.
    const QString& BasePath() const { return basePath_; }
    void SetBasePath(const QString& path) { basePath_ = path; }

    // Ask for a password (through PasswordRequest) and encrypt the new entries with it.
    bool Encrypt() const { return encrypt_; }
    void SetEncrypt(bool on) { encrypt_ = on; }
    // Let wildcards and folder walks pick up hidden (dot) files and folders.
    bool IncludeSystemAndHiddenFiles() const { return includeHidden_; }
    void SetIncludeSystemAndHiddenFiles(bool on) { includeHidden_ = on; }
    // There are no volume labels on this platform; the switch is kept but changes nothing.
    bool StoreVolumeLabel() const { return storeVolumeLabel_; }
    void SetStoreVolumeLabel(bool on) { storeVolumeLabel_ = on; }
    // Add entries for the folders of stored names (only with StoreFolderNames).
    bool StoreDirectories() const { return storeDirectories_; }
    void SetStoreDirectories(bool on) { storeDirectories_ = on; }
    // Store the path of each file as given; off: the file name only.
    bool StoreFolderNames() const { return storeFolderNames_; }
    void SetStoreFolderNames(bool on) { storeFolderNames_ = on; }
    // Walk into folders named in the list and folders below a wildcard's folder.
    bool RecurseSubDirs() const { return recurse_; }
    void SetRecurseSubDirs(bool on) { recurse_ = on; }
    // Replace an entry only if the file is newer than it; new files are added.
    bool UpdateOnlyIfNewer() const { return updateOnlyIfNewer_; }
    void SetUpdateOnlyIfNewer(bool on) { updateOnlyIfNewer_ = on; }
    // Replace entries whose files are newer; add no new entries.
    bool FreshenFiles() const { return freshen_; }
    void SetFreshenFiles(bool on) { freshen_ = on; }
    // Line-end conversion of text files (files without zero bytes) as they are stored.
    bool ConvertCRLFToLF() const { return crlfToLf_; }
    void SetConvertCRLFToLF(bool on) { crlfToLf_ = on; }
    bool ConvertLFToCRLF() const { return lfToCrlf_; }
    void SetConvertLFToCRLF(bool on) { lfToCrlf_ = on; }
    // Add to an existing archive in place. The archive is always rewritten whole and replaced
    // when complete, so the switch is kept but changes nothing.
    bool AllowAppend() const { return allowAppend_; }
    void SetAllowAppend(bool on) { allowAppend_ = on; }
    // 0 quiet, 1 verbose, 2 normal: how much Progress hears.
    int MessageLevel() const { return messageLevel_; }
    void SetMessageLevel(int level) { messageLevel_ = level; }

    // The listed files: paths or wildcards (*, ?, [...]) in the file name part.
    void ClearFileSpecs() { fileSpecs_.clear(); }
    void AddFileSpec(const QString& fileSpec) { fileSpecs_.append(fileSpec); }
    int FileSpecCount() const { return static_cast<int>(fileSpecs_.size()); }
    // Numbered from 1; an empty string outside the list.
    QString FileSpec(int index) const;

    // Adds the listed files to ZipFile (created if missing; entries of the same name are
    // replaced). The archive is written to a temporary file and takes the old one's place only
    // when complete.
    int Zip();
    // Removes the entries named by the list (same naming as Zip) from ZipFile.
    int Delete();

    // A line of progress ("  adding: chart.jpg").
    std::function<void(const QString& message)> Progress;
    // Asked once per Zip when Encrypt is on; an empty password or cancel stops the call.
    std::function<void(QString& password, bool& cancel)> PasswordRequest;
    // Told the name of each entry before it is written; may cancel the whole call.
    std::function<void(const QString& message, bool& cancel)> Service;

  private:
    struct Item {
        QString path;   // file or folder on disk
        QString entry;  // name in the archive
        bool folder = false;
    };
    QList<Item> CollectItems() const;
    QString Resolve(const QString& fileSpec) const;
    QString ArchivePath() const;
    QString EntryName(const QString& fileSpec, const QString& path) const;
    void Say(const QString& message, int level = kNormal) const;

    QString zipFile_;
    QString basePath_;
    QStringList fileSpecs_;
    bool encrypt_ = false;
    bool includeHidden_ = false;
    bool storeVolumeLabel_ = false;
    bool storeDirectories_ = false;
    bool storeFolderNames_ = false;
    bool recurse_ = false;
    bool updateOnlyIfNewer_ = false;
    bool freshen_ = false;
    bool crlfToLf_ = false;
    bool lfToCrlf_ = false;
    bool allowAppend_ = false;
    int messageLevel_ = kNormal;
};

}  // namespace vistrap
