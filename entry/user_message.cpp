#include "entry/user_message.h"

#include <utility>

namespace kolv {
namespace {

std::string NotAllowedText(std::string_view field) {
    std::string text = "Your ";
    text.append(field);
    text.append(
        " contains a character that is not allowed in user input.  KOLV-WARE reserves the "
        "following four characters: < > ; and ~.  Please reenter a ");
    text.append(field);
    text.append(" that does contain any of these characters.");
    return text;
}

std::string CannotStoreText(std::string_view field, std::string_view character) {
    std::string text = "Your ";
    text.append(field);
    text.append(" contains a character that KOLV-WARE cannot store: ");
    text.append(character);
    text.append(".  Please reenter a ");
    text.append(field);
    text.append(" without it.");
    return text;
}

std::string_view FieldName(EntryMessage kind) {
    switch (kind) {
        case EntryMessage::SampleNameNotAllowed:
        case EntryMessage::SampleNameCannotStore:
            return "Sample Name";
        case EntryMessage::SpecificLocationNotAllowed:
        case EntryMessage::SpecificLocationCannotStore:
            return "Specific Location";
        default:
            return "General Location";
    }
}

}  // namespace

UserMessage MakeMessage(EntryMessage kind, std::string argument) {
    UserMessage m;
    m.kind = kind;
    m.icon = MessageIcon::Exclamation;
    m.title = kTitleKolvwareV5;
    switch (kind) {
        case EntryMessage::SampleNameEmpty:
            m.text = "Please input a Sample Name.";
            break;
        case EntryMessage::SpecificLocationEmpty:
            m.text = "Please input a Specific Location.";
            break;
        case EntryMessage::GeneralLocationEmpty:
            m.text = "Please input a General Location.";
            break;
        case EntryMessage::SampleNameNotAllowed:
        case EntryMessage::SpecificLocationNotAllowed:
        case EntryMessage::GeneralLocationNotAllowed:
            m.icon = MessageIcon::Information;
            m.title = kTitleKolvWare;
            m.text = NotAllowedText(FieldName(kind));
            break;
        case EntryMessage::SampleNameCannotStore:
        case EntryMessage::SpecificLocationCannotStore:
        case EntryMessage::GeneralLocationCannotStore:
            m.icon = MessageIcon::Information;
            m.title = kTitleKolvWare;
            m.text = CannotStoreText(FieldName(kind), argument);
            break;
        case EntryMessage::SampleNameUsed:
            m.text =
                "You have already used this sample name.  Each sample name must be unique.  "
                "Please enter a new sample name.";
            break;
        case EntryMessage::PumpTimeTooLong:
            m.text = "Pump time " + argument +
                     " has too many characters.  Pump times must consist of numeric characters "
                     "only, be presented in minutes and in integer format, and must be four "
                     "characters or less in length";
            break;
        case EntryMessage::PumpTimeNotANumber:
            m.text =
                "You have entered an invalid pump time for this ZIP file.  Pump times music be "
                "numeric entries (in minutes).  Please reenter the pump time in slot " +
                argument;
            break;
        case EntryMessage::NoPumpTimes:
            m.text =
                "When creating a ZIP file, you must enter pump times.  A pump time is the time in "
                "minutes between when a well begins pumping and when the water sample is taken.  "
                "You must have between one and six pump times in your ZIP file.  Please enter "
                "them now.";
            break;
        case EntryMessage::TooFewSamplesToDelete:
            m.icon = MessageIcon::Information;
            m.title = kTitleKolvWare2006;
            m.text =
                "There must be at least two samples in the sample list before one can be "
                "deleted.";
            break;
        case EntryMessage::ConfirmSampleDelete:
            m.icon = MessageIcon::Question;
            m.buttons = MessageButtons::OkCancel;
            m.title = kTitleKolvWare2006;
            m.text = "You have indicated that you wish to delete the sample named " + argument +
                     ". Is this correct? (This action cannot be undone.)";
            break;
        case EntryMessage::NoTesterSelected:
            m.icon = MessageIcon::Information;
            m.text =
                "Please select one of the currently displayed KOLVs to delete by clicking on the "
                "Select circle at the left of its row.  If the KOLV to be deleted is not "
                "displayed, scroll through the list until it is and select it then.";
            break;
        case EntryMessage::ConfirmTesterDelete:
            m.icon = MessageIcon::Question;
            m.buttons = MessageButtons::OkCancel;
            m.title = kTitleKolvWare2006;
            m.text = "You have indicated that you wish to delete the KOLV labeled " + argument +
                     ". Is this correct? (This action cannot be undone.)";
            break;
        case EntryMessage::TwoCodesPerDay:
            m.title = kTitleKolvWareV5;
            m.text =
                "You can only enter two Reaction Codes on any given day for an individual KOLV.  "
                "If you have entered a code in error, right-click the code and select 'Remove "
                "Reaction Code'.  You can then re-enter the Reaction Code(s) you just deleted.";
            break;
    }
    m.argument = std::move(argument);
    return m;
}

}  // namespace kolv
