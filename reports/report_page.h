#pragma once
// The "Save Report" page: choosing the samples, the quick text summary and the template-derived
// report. The report templates and clients.dat live in the data folder.

#include <QString>
#include <QWidget>

class ReportPage : public QWidget {
    Q_OBJECT
  public:
    explicit ReportPage(const QString& dataFolder, QWidget* parent = nullptr);

    // Steps of start-up that template reports fill.
    void scanTemplates();
    void loadClientList();

  private:
    QString dataFolder_;
};
