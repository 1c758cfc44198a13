/*
 * Implements the scripted Prompts fake. Each prompt first appends a record of the call, then takes
 * its answer from the front of the matching queue through Take. A queue that has run dry adds a
 * gtest failure and leaves the default answer (Cancel, no file name, a refused printer setup or no
 * popup choice), so the code under test goes on as after a cancel. Progress objects write their
 * values into progressCalls by index, and allUsed lets a test check afterwards that every scripted
 * answer was consumed.
 */
#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

// Moves the next prepared answer into `out`; an empty queue fails the test and leaves `out`.
template <typename T>
void Take(std::deque<T>& queue, const QString& what, T& out) {
    if (queue.empty()) {
        // ADD_FAILURE is non-fatal, so the test keeps running with the default answer and may
        // report further failures.
        ADD_FAILURE() << "Unexpected " << what.toStdString() << ": no scripted answer left";
        return;
    }
    // The answer is moved out before pop_front destroys the front element.
    out = std::move(queue.front());
    queue.pop_front();
}

// Records the values in the prompts' list (which may grow meanwhile, so by index) and cancels
// once the scripted value is reached.
class ScriptedProgress final : public Progress {
  public:
    ScriptedProgress(std::vector<RecordedProgress>& calls, std::size_t index,
                     std::optional<int> cancelAt)
        : calls_(calls), index_(index), cancelAt_(cancelAt) {}
    void setValue(int value) override {
        // The element is looked up on every call rather than held, since progressCalls may have
        // been resized since this object was made.
        calls_[index_].values.push_back(value);
        // Once reached, a cancel sticks: any value at or above the scripted one sets the flag and
        // nothing clears it. With cancelAt 3 and values 1, 2, 3, 4, all four are recorded and the
        // work sees a cancel from 3 on.
        if (cancelAt_ && value >= *cancelAt_) calls_[index_].canceled = true;
    }
    // The flag lives in the shared record, so a test reading progressCalls sees the same cancel
    // the work saw.
    bool wasCanceled() const override { return calls_[index_].canceled; }

  private:
    std::vector<RecordedProgress>& calls_;
    std::size_t index_;
    std::optional<int> cancelAt_;
};

}  // namespace

PromptAnswer ScriptedPrompts::message(PromptIcon icon, const QString& title, const QString& text,
                                      PromptButtons buttons) {
    calls.push_back({RecordedPrompt::Kind::Message, icon, title, text, buttons, {}, {}});
    // A plain Ok box answers Ok without a script, so informational messages need no queued
    // answers. Once answers holds anything, even an Ok box takes from it.
    if (buttons == PromptButtons::Ok && answers.empty()) return PromptAnswer::Ok;
    PromptAnswer answer = PromptAnswer::Cancel;
    Take(answers, "message box \"" + text + "\"", answer);
    return answer;
}

std::optional<QString> ScriptedPrompts::openFileName(FileKind kind, const QString& title,
                                                     const QString& filter) {
    // File dialogs store their filter in the text field and their kind in fileKind, the last field
    // of the record.
    calls.push_back({RecordedPrompt::Kind::OpenFile,
                     PromptIcon::None,
                     title,
                     filter,
                     PromptButtons::Ok,
                     {},
                     kind});
    std::optional<QString> name;
    // fileNames holds optionals, so a test can script a cancelled dialog as well as a chosen name.
    Take(fileNames, "open dialog", name);
    return name;
}

std::optional<QString> ScriptedPrompts::saveFileName(FileKind kind, const QString& title,
                                                     const QString& filter) {
    calls.push_back({RecordedPrompt::Kind::SaveFile,
                     PromptIcon::None,
                     title,
                     filter,
                     PromptButtons::Ok,
                     {},
                     kind});
    std::optional<QString> name;
    Take(fileNames, "save dialog", name);
    return name;
}

bool ScriptedPrompts::printerSetup(QPrinter&, const QString& title) {
    calls.push_back(
        {RecordedPrompt::Kind::Printer, PromptIcon::None, title, {}, PromptButtons::Ok, {}, {}});
    bool accepted = false;
    // The printer itself is left as given; only the accept or refuse answer is scripted.
    Take(printerAnswers, "printer dialog", accepted);
    return accepted;
}

std::optional<int> ScriptedPrompts::popupMenu(const std::vector<PopupItem>& items, const QPoint&) {
    // The menu items are kept in the record so a test can check what was offered. The position is
    // ignored.
    calls.push_back(
        {RecordedPrompt::Kind::Popup, PromptIcon::None, {}, {}, PromptButtons::Ok, items, {}});
    std::optional<int> choice;
    Take(popupChoices, "popup menu", choice);
    return choice;
}

std::unique_ptr<Progress> ScriptedPrompts::progress(const QString& title, const QString& label,
                                                    int maximum) {
    // The record is pushed before the progress object is made, so size() − 1 is its index.
    progressCalls.push_back({title, label, maximum, {}, false});
    std::optional<int> cancel;
    // An empty cancelAt queue is no failure; the progress simply never cancels.
    if (!cancelAt.empty()) {
        cancel = cancelAt.front();
        cancelAt.pop_front();
    }
    return std::make_unique<ScriptedProgress>(progressCalls, progressCalls.size() - 1, cancel);
}

std::vector<RecordedPrompt> ScriptedPrompts::messages() const {
    std::vector<RecordedPrompt> out;
    for (const auto& c : calls) {
        if (c.kind == RecordedPrompt::Kind::Message) out.push_back(c);
    }
    return out;
}

bool ScriptedPrompts::allUsed() const {
    // Only the answer queues are checked; calls and progressCalls are records, not answers.
    return answers.empty() && fileNames.empty() && printerAnswers.empty() && popupChoices.empty() &&
           cancelAt.empty();
}
