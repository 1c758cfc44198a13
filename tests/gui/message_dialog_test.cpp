// The words of the entry rules' messages, written once in the widget layer, and how they are shown.

#include "entry/message_dialog.h"

#include <gtest/gtest.h>

#include "entry/user_message.h"
#include "tests/support/scripted_prompts.h"

namespace {

using kolv::EntryMessage;

TEST(MessageDialogTest, EveryMessageHasItsExactWords) {
    // Each case pairs a message kind with its argument and the exact text shown. The argument
    // fills the message's blank, and an empty argument is used where the text has none.
    const struct {
        EntryMessage kind;
        std::string argument;
        const char* text;
    } cases[] = {
        {EntryMessage::SampleNameEmpty, "", "Please input a Sample Name."},
        {EntryMessage::SpecificLocationEmpty, "", "Please input a Specific Location."},
        {EntryMessage::GeneralLocationEmpty, "", "Please input a General Location."},
        {EntryMessage::SampleNameNotAllowed, "",
         "Your Sample Name contains a character that is not allowed in user input.  KOLV-WARE "
         "reserves the following four characters: < > ; and ~.  Please reenter a Sample Name that "
         "does contain any of these characters."},
        {EntryMessage::GeneralLocationNotAllowed, "",
         "Your General Location contains a character that is not allowed in user input.  "
         "KOLV-WARE reserves the following four characters: < > ; and ~.  Please reenter a "
         "General Location that does contain any of these characters."},
        {EntryMessage::SpecificLocationCannotStore, "U+0009 (a control character)",
         "Your Specific Location contains a character that KOLV-WARE cannot store: U+0009 (a "
         "control character).  Please reenter a Specific Location without it."},
        {EntryMessage::SampleNameUsed, "",
         "You have already used this sample name.  Each sample name must be unique.  Please "
         "enter a new sample name."},
        {EntryMessage::PumpTimeTooLong, "1",
         "Pump time 1 has too many characters.  Pump times must consist of numeric characters "
         "only, be presented in minutes and in integer format, and must be four characters or "
         "less in length"},
        {EntryMessage::PumpTimeNotANumber, "2",
         "You have entered an invalid pump time for this ZIP file.  Pump times music be numeric "
         "entries (in minutes).  Please reenter the pump time in slot 2"},
        {EntryMessage::NoPumpTimes, "",
         "When creating a ZIP file, you must enter pump times.  A pump time is the time in "
         "minutes between when a well begins pumping and when the water sample is taken.  You "
         "must have between one and six pump times in your ZIP file.  Please enter them now."},
        {EntryMessage::TooFewSamplesToDelete, "",
         "There must be at least two samples in the sample list before one can be deleted."},
        // A name from the file, Windows-1252, arrives as the character it is.
        {EntryMessage::ConfirmSampleDelete, "Brunnen Z\xFCrich",
         "You have indicated that you wish to delete the sample named Brunnen Z\xC3\xBCrich. Is "
         "this correct? (This action cannot be undone.)"},
        {EntryMessage::NoTesterSelected, "",
         "Please select one of the currently displayed KOLVs to delete by clicking on the Select "
         "circle at the left of its row.  If the KOLV to be deleted is not displayed, scroll "
         "through the list until it is and select it then."},
        {EntryMessage::ConfirmTesterDelete, "HAB-02",
         "You have indicated that you wish to delete the KOLV labeled HAB-02. Is this correct? "
         "(This action cannot be undone.)"},
        {EntryMessage::TwoCodesPerDay, "",
         "You can only enter two Reaction Codes on any given day for an individual KOLV.  If you "
         "have entered a code in error, right-click the code and select 'Remove Reaction "
         "Code'.  You can then re-enter the Reaction Code(s) you just deleted."},
    };
    // Any change to the wording, spacing or punctuation of a message fails here, because every
    // text is pinned character for character.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // MakeMessage builds the message from the kind and argument, and UserMessageText turns it
        // into display text. The expected literal is read as UTF-8, so the single-byte argument in
        // the delete case must come out as the two-byte UTF-8 sequence in the expectation.
        EXPECT_EQ(UserMessageText(kolv::MakeMessage(c.kind, c.argument)),
                  QString::fromUtf8(c.text));
    }
}

TEST(MessageDialogTest, ShowsTheRulesIconTitleAndButtons) {
    ScriptedPrompts prompts;
    // The queued "Cancel" is what the prompt returns, and ShowUserMessage must hand that answer
    // straight back to its caller.
    prompts.answers = {PromptAnswer::Cancel};
    EXPECT_EQ(
        ShowUserMessage(prompts, kolv::MakeMessage(EntryMessage::ConfirmTesterDelete, "IRB-01")),
        PromptAnswer::Cancel);
    const auto shown = prompts.messages();
    ASSERT_EQ(shown.size(), 1u);
    // A delete confirmation is shown as a question with OK and Cancel under the title "KOLV-Ware
    // 2006", which differs from the interpretation help title.
    EXPECT_EQ(shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(shown[0].title, "KOLV-Ware 2006");
    EXPECT_EQ(shown[0].buttons, PromptButtons::OkCancel);
}

}  // namespace
