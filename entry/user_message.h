#pragma once
// A message box that an entry rule asks the page to show: which message it is, what it names, its
// icon, buttons and title. The words are the widget layer's (entry/message_dialog), where they are
// translated; the rules never show anything themselves.

#include <string>
#include <string_view>

namespace kolv {

// The titles of the entry messages, character for character.
inline constexpr std::string_view kTitleKolvwareV5 = "KOLVWARE v5";
inline constexpr std::string_view kTitleKolvWare = "KOLV-WARE";
inline constexpr std::string_view kTitleKolvWareV5 = "KOLV-WARE v5";
inline constexpr std::string_view kTitleKolvWare2006 = "KOLV-Ware 2006";

enum class MessageIcon { Information, Exclamation, Question };
enum class MessageButtons { Ok, OkCancel };

enum class EntryMessage {
    // Set Up Sample
    SampleNameEmpty,
    SampleNameNotAllowed,
    SpecificLocationEmpty,
    SpecificLocationNotAllowed,
    GeneralLocationEmpty,
    GeneralLocationNotAllowed,
    SampleNameCannotStore,        // argument: the character, as DescribeCharacter gives it
    SpecificLocationCannotStore,  // argument: the character
    GeneralLocationCannotStore,   // argument: the character
    SampleNameUsed,
    PumpTimeTooLong,     // argument: the slot, 1 to 6
    PumpTimeNotANumber,  // argument: the slot, 1 to 6
    NoPumpTimes,
    // Navigate
    TooFewSamplesToDelete,
    ConfirmSampleDelete,  // argument: the sample name
    // Tester grid
    NoTesterSelected,
    ConfirmTesterDelete,  // argument: the tester's label, "IRB-03"
    // Reaction codes
    TwoCodesPerDay,
};

struct UserMessage {
    EntryMessage kind{};
    std::string argument;  // what the message names (Windows-1252), see EntryMessage
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    std::string_view title;
};

// The message of `kind` naming `argument`.
UserMessage MakeMessage(EntryMessage kind, std::string argument = {});

}  // namespace kolv
