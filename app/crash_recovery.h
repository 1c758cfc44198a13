#pragma once
// Crash recovery: while the document has unsaved changes, a copy of it is written to a recovery
// file in the data folder every two minutes and after ten seconds without an edit, never over the
// user's own file. A save, a discarded change and a clean exit remove it. At the next start a
// recovery file whose program is gone is offered back.

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <string>

class DocumentController;

// What a recovery file holds.
struct RecoveredDocument {
    QString fileName;  // the data file it belongs to; empty for one never saved
    QString savedAt;   // when the copy was written, as the user reads it
    std::string document;
    QString recoveryPath;  // the recovery file itself
};

class CrashRecovery : public QObject {
    Q_OBJECT
  public:
    // Follows `controller`; writes into `dataFolder`.
    CrashRecovery(DocumentController& controller, const QString& dataFolder,
                  QObject* parent = nullptr);
    ~CrashRecovery() override;

    // A recovery file left by a program that is no longer running, if there is one.
    std::optional<RecoveredDocument> leftBehind() const;

    // Writes the copy now (the timers call it). Nothing while the document is unchanged.
    void writeNow();
    // Removes this program's recovery file.
    void remove();
    // Writes the copy now and leaves it behind when the program ends, to be offered at the next
    // start: the session is ending (the program was told to terminate) and nobody can be asked.
    void keepForNextStart();
    QString path() const { return path_; }

  private:
    DocumentController& controller_;
    QString folder_;
    QString path_;  // this program's recovery file
    bool keep_ = false;
    QTimer everyTwoMinutes_;
    QTimer afterAPause_;
};
