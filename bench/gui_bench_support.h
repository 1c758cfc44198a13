#pragma once
// What the benchmarks of the windows share: dialogs that answer at once, and a main that runs the
// benchmarks inside a QApplication on the offscreen platform unless another one is asked for.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <optional>
#include <vector>

#include "app/prompts.h"

// Answers every dialog with a cancel; the benchmarks open and save without dialogs.
class SilentPrompts final : public Prompts {
  public:
    PromptAnswer message(PromptIcon, const QString&, const QString&, PromptButtons) override {
        return PromptAnswer::Cancel;
    }
    std::optional<QString> openFileName(FileKind, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> saveFileName(FileKind, const QString&, const QString&) override {
        return {};
    }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    std::optional<int> popupMenu(const std::vector<PopupItem>&, const QPoint&) override {
        return {};
    }
};

inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
