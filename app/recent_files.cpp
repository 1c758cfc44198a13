/*
 * Keeps the recent-file list in memory and writes it back to the INI settings on each change that
 * alters it. Every path is made absolute first, so one file reached by two spellings is listed
 * only once.
 */
#include "app/recent_files.h"

#include <QFileInfo>

namespace {

const QString kKey = QStringLiteral("RecentFiles");

QString Absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

RecentFiles::RecentFiles(const QString& iniPath) : settings_(iniPath, QSettings::IniFormat) {
    // The stored list is cleaned as it loads: empty entries are skipped, paths that become
    // duplicates once made absolute are dropped, and only the first kLimit are kept. For example,
    // a hand-edited list of ten gives eight.
    for (const QString& path : settings_.value(kKey).toStringList()) {
        const QString absolute = Absolute(path);
        if (!path.isEmpty() && !paths_.contains(absolute) && paths_.size() < kLimit) {
            paths_ << absolute;
        }
    }
}

void RecentFiles::remember(const QString& path) {
    if (path.isEmpty()) return;
    const QString absolute = Absolute(path);
    // Removing before prepending moves a listed path to the top instead of listing it twice.
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    while (paths_.size() > kLimit) paths_.removeLast();
    store();
}

void RecentFiles::forget(const QString& path) {
    // Nothing is written when the path was not on the list.
    if (paths_.removeAll(Absolute(path)) > 0) store();
}

void RecentFiles::clear() {
    paths_.clear();
    store();
}

void RecentFiles::store() {
    settings_.setValue(kKey, paths_);
    // sync writes the file at once instead of waiting for QSettings to be destroyed.
    settings_.sync();
}
