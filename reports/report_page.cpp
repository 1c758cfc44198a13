#include "reports/report_page.h"

#include <QGroupBox>
#include <QVBoxLayout>

ReportPage::ReportPage(const QString& dataFolder, QWidget* parent)
    : QWidget(parent), dataFolder_(dataFolder) {
    setObjectName("ReportPage");
    auto* layout = new QVBoxLayout(this);
    for (const QString& caption : {tr("Select Samples for Report"), tr("Quick Text-Based Summary"),
                                   tr("Template-Derived Professional Report")}) {
        auto* group = new QGroupBox(caption);
        group->setMinimumHeight(120);
        layout->addWidget(group);
    }
    layout->addStretch();
}

void ReportPage::scanTemplates() {
    // The report templates of the data folder are listed here once template reports exist.
}

void ReportPage::loadClientList() {
    // The client list of the data folder is loaded here once template reports exist.
}
