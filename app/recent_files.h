#pragma once
// The data files opened or saved last, newest first, kept in the program's settings file so that
// the File menu offers them again after a restart. Paths are absolute; each is listed once.

#include <QSettings>
#include <QString>
#include <QStringList>

class RecentFiles {
  public:
    static constexpr int kLimit = 8;

    // Reads the list from the settings file `iniPath` (INI format), which need not exist yet.
    explicit RecentFiles(const QString& iniPath);

    const QStringList& paths() const { return paths_; }

    // `path` goes to the top of the list (taken from where it stood); the oldest beyond kLimit
    // drops off. An empty path changes nothing.
    void remember(const QString& path);
    // Takes `path` off the list, for example a file that can no longer be opened.
    void forget(const QString& path);
    void clear();

  private:
    void store();

    QSettings settings_;
    QStringList paths_;
};
