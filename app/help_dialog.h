#pragma once
// The user guide shipped with the program, in a window of its own beside the main window.

#include <QDialog>

class QTextBrowser;

class HelpDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HelpDialog(QWidget* parent = nullptr);

    // The guide's address among the program's resources.
    static const QUrl& guideUrl();

    // What "About KOLVWARE" says: the version, the licence, and the libraries with theirs.
    static QString aboutText();

  private:
    QTextBrowser* browser_ = nullptr;
};
