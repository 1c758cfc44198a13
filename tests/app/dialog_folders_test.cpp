// The folder each kind of file dialog starts in: its own last folder, kept across runs, else the
// open data file's folder, else the home folder.

#include "app/dialog_folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

namespace {

TEST(DialogFolders, EachKindStartsInItsLastFolderElseTheOpenFilesElseHome) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("kolvware.ini");
    const QString data = dir.filePath("data");
    const QString reports = dir.filePath("reports");
    const QString gone = dir.filePath("gone");
    for (const QString& folder : {data, reports, gone}) ASSERT_TRUE(QDir().mkpath(folder));
    QString openFile;
    // The lambda reads openFile by reference, so each step's change to it is what folderFor sees
    // as the open file.
    DialogFolders folders(ini, [&openFile] { return openFile; });

    struct Step {
        const char* name;
        std::function<void()> change;
        QString open, report, picture;  // where Open, the text report and the chart image start
    };
    // The steps run in order, and each keeps the changes of those before it, so the expected
    // folders build on each other.
    const Step steps[] = {
        {"nothing open, nothing chosen", [] {}, QDir::homePath(), QDir::homePath(),
         QDir::homePath()},
        {"a data file open", [&] { openFile = data + "/wells.kv5"; }, data, data, data},
        {"a report saved elsewhere",
         [&] { folders.remember(FileKind::TextReport, reports + "/week.txt"); }, data, reports,
         data},
        {"a picture saved in a folder that goes",
         [&] {
             folders.remember(FileKind::ChartImage, gone + "/chart.jpg");
             // The remembered folder is removed at once, so the chart image is expected to start
             // in the open file's folder instead.
             QDir(gone).removeRecursively();
         },
         data, reports, data},
        {"a relative path is kept as its folder",
         [&] {
             // A path relative to the current folder must still lead Open to the reports folder.
             folders.remember(FileKind::OpenDataFile,
                              QDir::current().relativeFilePath(reports + "/old.kv5"));
         },
         reports, reports, data},
        {"a cancelled dialog changes nothing", [&] { folders.remember(FileKind::TextReport, {}); },
         reports, reports, data},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(folders.folderFor(FileKind::OpenDataFile), step.open);
        EXPECT_EQ(folders.folderFor(FileKind::TextReport), step.report);
        EXPECT_EQ(folders.folderFor(FileKind::ChartImage), step.picture);
        // Workbook is never remembered here, so it follows the open file alone.
        EXPECT_EQ(folders.folderFor(FileKind::Workbook),
                  openFile.isEmpty() ? QDir::homePath() : data);
    }

    // The next run starts where this one left off.
    DialogFolders next(ini, [] { return QString(); });
    // A second object on the same ini file, with nothing open, must read the folders the first one
    // remembered.
    EXPECT_EQ(next.folderFor(FileKind::TextReport), reports);
    EXPECT_EQ(next.folderFor(FileKind::OpenDataFile), reports);
    // SaveDataFile was never remembered and nothing is open, so it falls back to the home folder.
    EXPECT_EQ(next.folderFor(FileKind::SaveDataFile), QDir::homePath());
}

}  // namespace
