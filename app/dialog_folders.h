#pragma once
// The folder each kind of file dialog starts in: the one its last file was chosen in, kept in the
// program's settings file (kolvware.ini) so that it carries over to the next run. A kind that has
// none yet, or whose folder is gone, starts in the open data file's folder, else the home folder.

#include <QSettings>
#include <QString>
#include <functional>

#include "app/prompts.h"

class DialogFolders {
  public:
    // `iniPath`: the settings file (INI format), which need not exist yet. `openFile` gives the
    // path of the open data file, empty while it has none.
    DialogFolders(const QString& iniPath, std::function<QString()> openFile);

    // The folder a dialog for `kind` starts in.
    QString folderFor(FileKind kind) const;
    // `chosenPath` was chosen in a dialog for `kind`: its folder is where the next one starts.
    void remember(FileKind kind, const QString& chosenPath);

  private:
    mutable QSettings settings_;
    std::function<QString()> openFile_;
};
