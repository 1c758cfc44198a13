#include "app/crash_recovery.h"

#include <signal.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "app/document_controller.h"
#include "store/file_write.h"

namespace {

constexpr int kPeriodMs = 2 * 60 * 1000;
constexpr int kPauseMs = 10 * 1000;
const QString kPrefix = QStringLiteral("recovery-");
const QString kSuffix = QStringLiteral(".kvr");
// The first line of a recovery file; then the data file's name, the time, and the document.
const QByteArray kMagic = "KOLVWARE recovery\n";

// Whether the process still runs: it exists and has not ended (a process that ended but was not
// yet reaped by its parent shows as a zombie, "Z", in its stat line).
bool ProcessRuns(qint64 pid) {
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

}  // namespace

CrashRecovery::CrashRecovery(DocumentController& controller, const QString& dataFolder,
                             QObject* parent)
    : QObject(parent),
      controller_(controller),
      folder_(dataFolder),
      path_(QDir(dataFolder).filePath(kPrefix + QString::number(::getpid()) + kSuffix)) {
    everyTwoMinutes_.setInterval(kPeriodMs);
    afterAPause_.setInterval(kPauseMs);
    afterAPause_.setSingleShot(true);
    connect(&everyTwoMinutes_, &QTimer::timeout, this, &CrashRecovery::writeNow);
    connect(&afterAPause_, &QTimer::timeout, this, &CrashRecovery::writeNow);
    connect(&controller_, &DocumentController::documentChanged, this,
            [this] { afterAPause_.start(); });
    connect(&controller_, &DocumentController::dirtyFlagChanged, this, [this](bool dirty) {
        if (dirty) {
            if (!everyTwoMinutes_.isActive()) everyTwoMinutes_.start();
            return;
        }
        // Saved, or the change was given up: nothing is left to recover.
        everyTwoMinutes_.stop();
        afterAPause_.stop();
        remove();
    });
}

CrashRecovery::~CrashRecovery() {
    if (!keep_) remove();
}

void CrashRecovery::keepForNextStart() {
    writeNow();
    keep_ = true;
}

void CrashRecovery::writeNow() {
    if (!controller_.state().DirtyFlag) return;
    QByteArray head = kMagic;
    head += controller_.state().CurrentFileName.toUtf8() + '\n';
    head +=
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toUtf8() + '\n';
    // Atomic like every write; a recovery copy that cannot be written is not worth a message.
    QDir().mkpath(folder_);
    kolv::WriteFileSafely(
        QFile::encodeName(path_).toStdString(),
        {std::string_view(head.constData(), static_cast<std::size_t>(head.size())),
         controller_.document()});
}

void CrashRecovery::remove() { QFile::remove(path_); }

std::optional<RecoveredDocument> CrashRecovery::leftBehind() const {
    const QStringList names =
        QDir(folder_).entryList({kPrefix + QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
    for (const QString& name : names) {
        const QString pid = name.mid(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        bool number = false;
        const qint64 owner = pid.toLongLong(&number);
        if (!number || owner == ::getpid() || ProcessRuns(owner)) continue;
        QFile file(QDir(folder_).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        if (file.readLine() != kMagic) continue;
        RecoveredDocument found;
        QByteArray fileName = file.readLine();
        if (fileName.endsWith('\n')) fileName.chop(1);
        found.fileName = QString::fromUtf8(fileName);
        found.savedAt = QString::fromUtf8(file.readLine()).trimmed();
        const QByteArray rest = file.readAll();
        found.document.assign(rest.constData(), static_cast<std::size_t>(rest.size()));
        found.recoveryPath = file.fileName();
        return found;
    }
    return std::nullopt;
}
