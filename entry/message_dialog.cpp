/*
 * Turns a message of the entry rules into a call on the Prompts dialog seam. Its icon and buttons
 * are mapped onto the seam's own enums, and its words are chosen by its kind, with the message's
 * argument filled into the placeholders through the translation. Its title is picked by comparing
 * it with the known titles. ShowUserMessage puts these together and hands back whatever answer the
 * prompt returns.
 */
#include "entry/message_dialog.h"

#include <QCoreApplication>

#include "app/qt_text.h"

// Each of the three icons has its own case. The return after the switch catches any value outside
// them, which falls back to Information.
PromptIcon PromptIconOf(kolv::MessageIcon icon) {
    switch (icon) {
        case kolv::MessageIcon::Information:
            return PromptIcon::Information;
        case kolv::MessageIcon::Exclamation:
            return PromptIcon::Exclamation;
        case kolv::MessageIcon::Question:
            return PromptIcon::Question;
    }
    return PromptIcon::Information;
}

// Every value other than OkCancel gives a single Ok button.
PromptButtons PromptButtonsOf(kolv::MessageButtons buttons) {
    return buttons == kolv::MessageButtons::OkCancel ? PromptButtons::OkCancel : PromptButtons::Ok;
}

namespace {

// Names the field that fills %1 in the two field messages. Every kind besides the sample-name and
// specific-location ones gets General Location, and that includes the general-location kinds
// themselves.
QString FieldName(kolv::EntryMessage kind) {
    switch (kind) {
        case kolv::EntryMessage::SampleNameNotAllowed:
        case kolv::EntryMessage::SampleNameCannotStore:
            return QCoreApplication::translate("UserMessage", "Sample Name");
        case kolv::EntryMessage::SpecificLocationNotAllowed:
        case kolv::EntryMessage::SpecificLocationCannotStore:
            return QCoreApplication::translate("UserMessage", "Specific Location");
        default:
            return QCoreApplication::translate("UserMessage", "General Location");
    }
}

}  // namespace

// The argument is converted once, but only the kinds whose text has a placeholder use it; the
// others ignore it.
QString UserMessageText(const kolv::UserMessage& message) {
    using kolv::EntryMessage;
    const QString argument = toQt(message.argument);
    switch (message.kind) {
        case EntryMessage::SampleNameEmpty:
            return QCoreApplication::translate("UserMessage", "Please input a Sample Name.");
        case EntryMessage::SpecificLocationEmpty:
            return QCoreApplication::translate("UserMessage", "Please input a Specific Location.");
        case EntryMessage::GeneralLocationEmpty:
            return QCoreApplication::translate("UserMessage", "Please input a General Location.");
        case EntryMessage::SampleNameNotAllowed:
        case EntryMessage::SpecificLocationNotAllowed:
        case EntryMessage::GeneralLocationNotAllowed:
            // The text holds %1 twice. A single arg call fills both with the field name, for
            // example "Specific Location" for SpecificLocationNotAllowed.
            return QCoreApplication::translate(
                       "UserMessage",
                       "Your %1 contains a character that is not allowed in user input.  KOLV-WARE "
                       "reserves the following four characters: < > ; and ~.  Please reenter a %1 "
                       "that does contain any of these characters.")
                .arg(FieldName(message.kind));
        case EntryMessage::SampleNameCannotStore:
        case EntryMessage::SpecificLocationCannotStore:
        case EntryMessage::GeneralLocationCannotStore:
            // Here %1, which appears twice, takes the field name and %2 takes the argument, which
            // is the character that cannot be stored.
            return QCoreApplication::translate(
                       "UserMessage",
                       "Your %1 contains a character that KOLV-WARE cannot store: %2.  Please "
                       "reenter a %1 without it.")
                .arg(FieldName(message.kind), argument);
        case EntryMessage::SampleNameUsed:
            return QCoreApplication::translate(
                "UserMessage",
                "You have already used this sample name.  Each sample name must be unique.  "
                "Please enter a new sample name.");
        // The argument here is the pump time text that was entered.
        case EntryMessage::PumpTimeTooLong:
            return QCoreApplication::translate(
                       "UserMessage",
                       "Pump time %1 has too many characters.  Pump times must consist of numeric "
                       "characters only, be presented in minutes and in integer format, and must "
                       "be four characters or less in length")
                .arg(argument);
        // The argument here is the number of the slot that holds the bad entry.
        case EntryMessage::PumpTimeNotANumber:
            return QCoreApplication::translate(
                       "UserMessage",
                       "You have entered an invalid pump time for this ZIP file.  Pump times music "
                       "be numeric entries (in minutes).  Please reenter the pump time in slot %1")
                .arg(argument);
        case EntryMessage::NoPumpTimes:
            return QCoreApplication::translate(
                "UserMessage",
                "When creating a ZIP file, you must enter pump times.  A pump time is the "
                "time in minutes between when a well begins pumping and when the water "
                "sample is taken.  You must have between one and six pump times in your ZIP "
                "file.  Please enter them now.");
        case EntryMessage::TooFewSamplesToDelete:
            return QCoreApplication::translate(
                "UserMessage",
                "There must be at least two samples in the sample list before one can be "
                "deleted.");
        // The argument is the sample's name; the answer decides whether the delete goes ahead.
        case EntryMessage::ConfirmSampleDelete:
            return QCoreApplication::translate(
                       "UserMessage",
                       "You have indicated that you wish to delete the sample named %1. Is this "
                       "correct? (This action cannot be undone.)")
                .arg(argument);
        case EntryMessage::NoTesterSelected:
            return QCoreApplication::translate(
                "UserMessage",
                "Please select one of the currently displayed KOLVs to delete by clicking "
                "on the Select circle at the left of its row.  If the KOLV to be deleted is "
                "not displayed, scroll through the list until it is and select it then.");
        // The argument is the tester's label, shown as the KOLV to be deleted.
        case EntryMessage::ConfirmTesterDelete:
            return QCoreApplication::translate(
                       "UserMessage",
                       "You have indicated that you wish to delete the KOLV labeled %1. Is this "
                       "correct? (This action cannot be undone.)")
                .arg(argument);
        case EntryMessage::TwoCodesPerDay:
            return QCoreApplication::translate(
                "UserMessage",
                "You can only enter two Reaction Codes on any given day for an individual "
                "KOLV.  If you have entered a code in error, right-click the code and "
                "select 'Remove Reaction Code'.  You can then re-enter the Reaction Code(s) "
                "you just deleted.");
    }
    // Reached only for a kind the switch does not name, giving empty text.
    return QString();
}

// The title is tested against the three known titles in turn. Any other value gets the "KOLVWARE
// v5" caption.
QString UserMessageTitle(const kolv::UserMessage& message) {
    if (message.title == kolv::kTitleKolvWare)
        return QCoreApplication::translate("UserMessage", "KOLV-WARE");
    if (message.title == kolv::kTitleKolvWareV5)
        return QCoreApplication::translate("UserMessage", "KOLV-WARE v5");
    if (message.title == kolv::kTitleKolvWare2006)
        return QCoreApplication::translate("UserMessage", "KOLV-Ware 2006");
    return QCoreApplication::translate("UserMessage", "KOLVWARE v5");
}

// Returns the prompt's answer unchanged, so a caller of an OK/Cancel message can compare it with
// PromptAnswer::Ok.
PromptAnswer ShowUserMessage(Prompts& prompts, const kolv::UserMessage& message) {
    return prompts.message(PromptIconOf(message.icon), UserMessageTitle(message),
                           UserMessageText(message), PromptButtonsOf(message.buttons));
}
