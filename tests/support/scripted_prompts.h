#pragma once
// A Prompts fake for widget tests: answers come from prepared queues and every call is recorded.
// A prompt that finds its queue empty fails the running test and answers as a cancel would.

#include <deque>
#include <optional>
#include <vector>

#include "app/prompts.h"

struct RecordedPrompt {
    enum class Kind { Message, OpenFile, SaveFile, Printer, Popup } kind;
    PromptIcon icon = PromptIcon::None;
    QString title;
    QString text;  // message text, or the dialog's filter
    PromptButtons buttons = PromptButtons::Ok;
    std::vector<PopupItem> items;
    FileKind fileKind = FileKind::OpenDataFile;  // a file dialog's kind
};

// One progress dialog asked for, with every value it was given.
struct RecordedProgress {
    QString title;
    QString label;
    int maximum = 0;
    std::vector<int> values;
    bool canceled = false;
};

class ScriptedPrompts final : public Prompts {
  public:
    // For each progress dialog in turn, the value at which the user presses Cancel (the work
    // then sees wasCanceled() from that setValue on), or nothing for work left to finish. Progress
    // past the end of the queue is never cancelled: progress is no failure when unscripted.
    std::deque<std::optional<int>> cancelAt;
    std::vector<RecordedProgress> progressCalls;

    std::deque<PromptAnswer> answers;
    std::deque<std::optional<QString>> fileNames;
    std::deque<bool> printerAnswers;
    std::deque<std::optional<int>> popupChoices;
    std::vector<RecordedPrompt> calls;

    PromptAnswer message(PromptIcon icon, const QString& title, const QString& text,
                         PromptButtons buttons) override;
    std::optional<QString> openFileName(FileKind kind, const QString& title,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(FileKind kind, const QString& title,
                                        const QString& filter) override;
    bool printerSetup(QPrinter& printer, const QString& title) override;
    std::optional<int> popupMenu(const std::vector<PopupItem>& items,
                                 const QPoint& globalPos) override;
    std::unique_ptr<Progress> progress(const QString& title, const QString& label,
                                       int maximum) override;

    // The recorded message boxes only, in order.
    std::vector<RecordedPrompt> messages() const;
    // True when every prepared answer was used (cancels included).
    bool allUsed() const;
};
