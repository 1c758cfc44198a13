#include "entry/sample_data_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/document_controller.h"
#include "app/qt_text.h"
#include "store/data_file.h"

namespace {

QLabel* ValueLabel(const char* objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(120);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

SampleDataPage::SampleDataPage(DocumentController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName("SampleDataPage");
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    sampleName_ = ValueLabel("lbSampName");
    QFont big = sampleName_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    sampleName_->setFont(big);
    sampleName_->setFrameShape(QFrame::NoFrame);
    header->addWidget(sampleName_, 0, 0, 1, 4);
    specificLocation_ = ValueLabel("lbSloc");
    generalLocation_ = ValueLabel("lbGLoc");
    startDate_ = ValueLabel("lbStartDate");
    startTime_ = ValueLabel("lbStartTime");
    temperature_ = ValueLabel("lbTemp");
    header->addWidget(new QLabel(tr("S.Loc:")), 1, 0);
    header->addWidget(specificLocation_, 1, 1);
    header->addWidget(new QLabel(tr("G.Loc:")), 1, 2);
    header->addWidget(generalLocation_, 1, 3);
    header->addWidget(new QLabel(tr("Start Date:")), 2, 0);
    header->addWidget(startDate_, 2, 1);
    header->addWidget(new QLabel(tr("Start Time:")), 2, 2);
    header->addWidget(startTime_, 2, 3);
    header->addWidget(new QLabel(tr("Incub. Temp.:")), 3, 0);
    header->addWidget(temperature_, 3, 1);
    header->addWidget(new QLabel(tr("Comment:")), 4, 0);
    comment_ = new QLineEdit;
    comment_->setObjectName("txComment");
    comment_->setReadOnly(true);  // editable once comments are stored keystroke by keystroke
    header->addWidget(comment_, 4, 1, 1, 3);
    layout->addLayout(header);

    // The tester grid takes this place.
    auto* grid = new QFrame;
    grid->setObjectName("testerGridArea");
    grid->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(grid, 1);

    connect(&controller_, &DocumentController::documentReplaced, this, &SampleDataPage::clear);
    connect(&controller_, &DocumentController::workingSampleChanged, this,
            &SampleDataPage::showWorkingSample);
}

void SampleDataPage::showWorkingSample(std::size_t position) {
    const std::string_view header = kolv::SampleHeaderView(controller_.document(), position);
    auto field = [&](const char* code) { return toQt(kolv::SampleField(header, code)); };
    sampleName_->setText(field("SN"));
    generalLocation_->setText(field("GL"));
    specificLocation_->setText(field("SL"));
    startDate_->setText(field("CD"));
    startTime_->setText(field("CT"));
    temperature_->setText(field("TP"));
    comment_->setText(field("CO"));
}

void SampleDataPage::clear() {
    for (QLabel* label :
         {sampleName_, specificLocation_, generalLocation_, startDate_, startTime_, temperature_}) {
        label->clear();
    }
    comment_->clear();
}
