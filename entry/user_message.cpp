/*
 * Builds the UserMessage for an entry message kind. Every message starts as an exclamation with Ok
 * and the default title, the switch then changes the icon, buttons or title by kind, and the
 * argument is attached as given.
 */
#include "entry/user_message.h"

#include <utility>

namespace kolv {

UserMessage MakeMessage(EntryMessage kind, std::string argument) {
    UserMessage m;
    m.kind = kind;
    m.icon = MessageIcon::Exclamation;
    m.title = kTitleKolvwareV5;
    // Kinds with no case here (the empty fields, the used name and the three pump-time messages)
    // keep the exclamation icon, Ok and the default title.
    switch (kind) {
        case EntryMessage::SampleNameNotAllowed:
        case EntryMessage::SpecificLocationNotAllowed:
        case EntryMessage::GeneralLocationNotAllowed:
        case EntryMessage::SampleNameCannotStore:
        case EntryMessage::SpecificLocationCannotStore:
        case EntryMessage::GeneralLocationCannotStore:
            m.icon = MessageIcon::Information;
            m.title = kTitleKolvWare;
            break;
        case EntryMessage::TooFewSamplesToDelete:
            m.icon = MessageIcon::Information;
            m.title = kTitleKolvWare2006;
            break;
        case EntryMessage::ConfirmSampleDelete:
        case EntryMessage::ConfirmTesterDelete:
            m.icon = MessageIcon::Question;
            m.buttons = MessageButtons::OkCancel;
            m.title = kTitleKolvWare2006;
            break;
        case EntryMessage::NoTesterSelected:
            m.icon = MessageIcon::Information;
            break;
        // Keeps the exclamation icon but takes a title constant whose spelling differs from the
        // default one.
        case EntryMessage::TwoCodesPerDay:
            m.title = kTitleKolvWareV5;
            break;
        default:
            break;
    }
    m.argument = std::move(argument);
    return m;
}

}  // namespace kolv
