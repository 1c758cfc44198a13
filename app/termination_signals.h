#pragma once
// SIGTERM, SIGHUP and SIGINT as a Qt signal in the main thread.
//
// A desktop session that ends, `kill` or Ctrl+C in the terminal would otherwise end the program
// at once: the unsaved readings without a recovery copy, and the lock file left beside the data
// file. The handler only writes one byte into a socket pair; the main loop reads it and emits
// `received`, where anything may be done.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    // Takes over the three signals for the life of the object (one object at a time).
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  signals:
    void received(int signal);

  private:
    QSocketNotifier* notifier_ = nullptr;
};
