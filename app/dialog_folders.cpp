/*
 * Chooses the folder each kind of file dialog opens in and keeps the folder of each chosen file
 * under its own INI key. folderFor tries the remembered folder first, then the open data file's
 * folder, then the home folder. remember stores the folder and writes it to disk at once.
 */
#include "app/dialog_folders.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString KeyOf(FileKind kind) {
    switch (kind) {
        case FileKind::OpenDataFile:
            return QStringLiteral("Folders/OpenDataFile");
        case FileKind::SaveDataFile:
            return QStringLiteral("Folders/SaveDataFile");
        case FileKind::TextReport:
            return QStringLiteral("Folders/TextReport");
        case FileKind::SpreadsheetExport:
            return QStringLiteral("Folders/SpreadsheetExport");
        case FileKind::Workbook:
            return QStringLiteral("Folders/Workbook");
        case FileKind::RichTextReport:
            return QStringLiteral("Folders/RichTextReport");
        case FileKind::ChartImage:
            return QStringLiteral("Folders/ChartImage");
        case FileKind::TrendImage:
            return QStringLiteral("Folders/TrendImage");
    }
    // Reached only for a value outside the listed kinds; all such values share one key.
    return QStringLiteral("Folders/Other");
}

}  // namespace

DialogFolders::DialogFolders(const QString& iniPath, std::function<QString()> openFile)
    : settings_(iniPath, QSettings::IniFormat), openFile_(std::move(openFile)) {}

QString DialogFolders::folderFor(FileKind kind) const {
    const QString remembered = settings_.value(KeyOf(kind)).toString();
    // A remembered folder that was deleted, or is no longer a directory, is passed over.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    // An empty callback is treated like a program with no open file.
    const QString open = openFile_ ? openFile_() : QString();
    if (!open.isEmpty()) {
        const QString folder = QFileInfo(open).absolutePath();
        if (QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
}

void DialogFolders::remember(FileKind kind, const QString& chosenPath) {
    if (chosenPath.isEmpty()) return;
    // Only the folder is stored: a chosen "/data/run.kv5" stores "/data".
    settings_.setValue(KeyOf(kind), QFileInfo(chosenPath).absolutePath());
    settings_.sync();
}
