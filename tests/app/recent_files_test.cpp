// The list of recent data files: newest first, each path once, at most eight, kept in the
// settings file across runs.

#include "app/recent_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(RecentFiles, NewestFirstEachOnceAtMostEightAndKeptAcrossRuns) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("kolvware.ini");
    const auto path = [&dir](int i) { return dir.filePath(QStringLiteral("w%1.kv5").arg(i)); };
    {
        RecentFiles recent(ini);
        EXPECT_TRUE(recent.paths().isEmpty());
        for (int i = 1; i <= 10; ++i) recent.remember(path(i));
        recent.remember(path(5));  // again: to the top, not twice
        recent.remember(QString());
        EXPECT_EQ(recent.paths(), (QStringList{path(5), path(10), path(9), path(8), path(7),
                                               path(6), path(4), path(3)}));
        recent.forget(path(9));
        recent.forget(path(1));  // not listed
    }
    // A relative path is listed by its absolute path.
    RecentFiles again(ini);
    EXPECT_EQ(again.paths(),
              (QStringList{path(5), path(10), path(8), path(7), path(6), path(4), path(3)}));
    const QString relative = QDir::current().relativeFilePath(path(3));
    again.remember(relative);
    EXPECT_EQ(again.paths().front(), path(3));
    EXPECT_EQ(again.paths().size(), 7);

    again.clear();
    EXPECT_TRUE(RecentFiles(ini).paths().isEmpty());
}

}  // namespace
