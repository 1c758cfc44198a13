/*
 * Builds the "ZIP Legend" panel, which holds a warning label and an information block of captions
 * with read-only value labels, pump time rows and a comment line edit. showInformation fills the
 * block from a chart model. The comment box works in both directions. loadComment rewrites it from
 * the sample's CO header field whenever the working sample changes. Each user edit is filtered
 * with FilterFreeText, shown again if the filter altered it, and stored through StoreComment and
 * controller.apply, and leaving the box ends the controller's typing step.
 */
#include "zipchart/legend_panel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string_view>

#include "app/document_controller.h"
#include "app/qt_text.h"
#include "entry/document_edits.h"
#include "entry/notes.h"
#include "zipchart/chart_model.h"

namespace {

// Caption object names carry an index: 6 to 10 and 12 for the header fields, 11 for the comment
// caption, and 0 up to kPumpTimeSlots minus one for the pump time captions.
QLabel* CaptionLabel(int index, const QString& caption) {
    auto* label = new QLabel(caption);
    label->setObjectName(QStringLiteral("lbPTLoc(%1)").arg(index));
    // Plain text, so a caption is never rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* ValueLabel(const QString& objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);  // a value from the file, never markup
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(150);
    // The value can be selected and copied with the mouse, but not edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFrame* Rule(const char* objectName) {
    auto* rule = new QFrame;
    rule->setObjectName(QLatin1String(objectName));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

// A view over the QString's own UTF-16 buffer, with no copy. size() counts UTF-16 code units,
// which matches char16_t. The view is valid only while `text` is alive and unchanged.
std::u16string_view Utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

LegendPanel::LegendPanel(DocumentController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName("LegendPanel");
    auto* layout = new QVBoxLayout(this);

    warning_ = new QLabel(tr("The current sample is not a ZIP Sample"));
    warning_->setObjectName("lbWarnNoZIP2");
    warning_->setAlignment(Qt::AlignCenter);
    // Word wrap lets the warning break onto several lines in a narrow panel.
    warning_->setWordWrap(true);
    QFont bold = warning_->font();
    bold.setBold(true);
    warning_->setFont(bold);
    layout->addWidget(warning_);

    information_ = new QWidget;
    information_->setObjectName("zipInformation");
    auto* grid = new QGridLayout(information_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    int row = 0;
    sampleName_ = ValueLabel(QStringLiteral("lbSNZIP"));
    specificLocation_ = ValueLabel(QStringLiteral("lbSLZIP"));
    generalLocation_ = ValueLabel(QStringLiteral("lbGLZIP"));
    temperature_ = ValueLabel(QStringLiteral("lbTempZIP"));
    startDate_ = ValueLabel(QStringLiteral("lbDateZIP"));
    startTime_ = ValueLabel(QStringLiteral("lbTimeZIP"));
    // The order of the table sets the order of the grid rows; each entry pairs a caption index and
    // caption with its value label.
    const struct {
        int index;
        QString caption;
        QLabel* value;
    } fields[] = {
        {6, tr("Sample Name:"), sampleName_},
        {7, tr("Specific Location:"), specificLocation_},
        {8, tr("General Location:"), generalLocation_},
        {9, tr("Incubation Temp.:"), temperature_},
        {10, tr("Sample Start Date:"), startDate_},
        {12, tr("Sample Start Time:"), startTime_},
    };
    for (const auto& f : fields) {
        grid->addWidget(CaptionLabel(f.index, f.caption), row, 0);
        grid->addWidget(f.value, row++, 1);
    }

    upperRule_ = Rule("lnZIP1");
    // Each rule spans both columns of the grid.
    grid->addWidget(upperRule_, row++, 0, 1, 2);
    for (int i = 0; i < kolv::kPumpTimeSlots; ++i) {
        // The captions count pump times from 1, while the object names count slots from 0.
        pumpTimeCaptions_[i] = CaptionLabel(i, tr("Pump Time %1:").arg(i + 1));
        pumpTimes_[i] = ValueLabel(QStringLiteral("lbDispPT(%1)").arg(i));
        grid->addWidget(pumpTimeCaptions_[i], row, 0);
        grid->addWidget(pumpTimes_[i], row++, 1);
    }
    lowerRule_ = Rule("lnZIP2");
    grid->addWidget(lowerRule_, row++, 0, 1, 2);

    auto* commentCaption = CaptionLabel(11, tr("Enter Comment (will be included in printout):"));
    commentCaption->setWordWrap(true);
    grid->addWidget(commentCaption, row++, 0, 1, 2);
    comment_ = new QLineEdit;
    comment_->setObjectName("txCommentZIP");
    grid->addWidget(comment_, row++, 0, 1, 2);
    layout->addWidget(information_);
    layout->addStretch();

    // textEdited fires only for user edits, not for setText, so the setText calls in this class do
    // not re-enter onCommentEdited and store the comment again.
    connect(comment_, &QLineEdit::textEdited, this, &LegendPanel::onCommentEdited);
    // Leaving the box ends its undo step.
    connect(comment_, &QLineEdit::editingFinished, &controller_,
            &DocumentController::endTypingStep);
    // A new working sample brings its own comment, even into a box that is being edited.
    connect(&controller_, &DocumentController::workingSampleChanged, this,
            &LegendPanel::loadComment);

    // Starts from an empty chart so every label and the warning have a defined state before the
    // first chart update.
    showInformation(kolv::EmptyChart());
}

void LegendPanel::showInformation(const kolv::ChartModel& model) {
    // Exactly one of the warning and the information block is visible at a time.
    warning_->setVisible(!model.zipSample);
    information_->setVisible(model.zipSample);
    const kolv::ZipInformation& info = model.information;
    sampleName_->setText(toQt(info.sampleName));
    specificLocation_->setText(toQt(info.specificLocation));
    generalLocation_->setText(toQt(info.generalLocation));
    temperature_->setText(toQt(info.temperature));
    startDate_->setText(toQt(info.startDate));
    startTime_->setText(toQt(info.startTime));
    for (std::size_t i = 0; i < pumpTimes_.size(); ++i) {
        // Each slot's caption and value are shown or hidden together, according to pumpTimeShown.
        pumpTimeCaptions_[i]->setVisible(info.pumpTimeShown[i]);
        pumpTimes_[i]->setVisible(info.pumpTimeShown[i]);
        pumpTimes_[i]->setText(toQt(info.pumpTimeCaptions[i]));
    }
    const QString stored = toQt(info.comment);
    // For a non-ZIP sample the stored comment is always written. For a ZIP sample it is written
    // only when the box has no focus and shows a different text, so typing in progress is never
    // overwritten.
    if (!model.zipSample || (!comment_->hasFocus() && comment_->text() != stored)) {
        comment_->setText(stored);
    }
}

QString LegendPanel::comment() const { return comment_->text(); }

void LegendPanel::loadComment(std::size_t position) {
    // Reads the comment straight from the header of the sample at `position`, not from the chart
    // model.
    const std::string_view header =
        kolv::SampleHeaderView(controller_.sampleText(position), position);
    const QString stored = toQt(kolv::SampleField(header, "CO"));
    // setText is skipped when the box already shows the stored text.
    if (comment_->text() != stored) comment_->setText(stored);
}

void LegendPanel::onCommentEdited(const QString& text) {
    // The filter is given the cursor position so it can return where the cursor belongs after any
    // dropped characters.
    const kolv::FilteredText filtered =
        kolv::FilterFreeText(Utf16(text), comment_->cursorPosition());
    if (filtered.altered()) {
        comment_->setText(
            QString::fromUtf16(filtered.text.data(), static_cast<qsizetype>(filtered.text.size())));
        // After setText, the cursor is put back where the filter placed it.
        comment_->setCursorPosition(filtered.cursor);
    }
    // Every accepted edit is stored at once; filtered.stored is the value stored, which need not
    // be the text shown in the box.
    controller_.apply(kolv::StoreComment(controller_.workingText(), controller_.workingPointer(),
                                         filtered.stored));
    if (filtered.dropped) emit reservedCharacterTyped();
}
