#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
std::optional<T> Take(std::deque<T>& queue, const char* what) {
    if (queue.empty()) {
        ADD_FAILURE() << "Unexpected " << what << ": no scripted answer left";
        return std::nullopt;
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

}  // namespace

PromptAnswer ScriptedPrompts::message(PromptIcon icon, const QString& title, const QString& text,
                                      PromptButtons buttons) {
    calls.push_back({RecordedPrompt::Kind::Message, icon, title, text, buttons, {}});
    if (buttons == PromptButtons::Ok && answers.empty()) return PromptAnswer::Ok;
    const auto answer = Take(answers, qPrintable("message box \"" + text + "\""));
    return answer.value_or(PromptAnswer::Cancel);
}

std::optional<QString> ScriptedPrompts::openFileName(const QString& title, const QString& filter) {
    calls.push_back(
        {RecordedPrompt::Kind::OpenFile, PromptIcon::None, title, filter, PromptButtons::Ok, {}});
    return Take(fileNames, "open dialog").value_or(std::nullopt);
}

std::optional<QString> ScriptedPrompts::saveFileName(const QString& title, const QString& filter) {
    calls.push_back(
        {RecordedPrompt::Kind::SaveFile, PromptIcon::None, title, filter, PromptButtons::Ok, {}});
    return Take(fileNames, "save dialog").value_or(std::nullopt);
}

bool ScriptedPrompts::printerSetup(QPrinter&) {
    calls.push_back(
        {RecordedPrompt::Kind::Printer, PromptIcon::None, {}, {}, PromptButtons::Ok, {}});
    return Take(printerAnswers, "printer dialog").value_or(false);
}

std::optional<int> ScriptedPrompts::popupMenu(const std::vector<PopupItem>& items, const QPoint&) {
    calls.push_back(
        {RecordedPrompt::Kind::Popup, PromptIcon::None, {}, {}, PromptButtons::Ok, items});
    return Take(popupChoices, "popup menu").value_or(std::nullopt);
}

std::vector<RecordedPrompt> ScriptedPrompts::messages() const {
    std::vector<RecordedPrompt> out;
    for (const auto& c : calls) {
        if (c.kind == RecordedPrompt::Kind::Message) out.push_back(c);
    }
    return out;
}

bool ScriptedPrompts::allUsed() const {
    return answers.empty() && fileNames.empty() && printerAnswers.empty() && popupChoices.empty();
}
