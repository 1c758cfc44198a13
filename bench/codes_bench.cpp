// Speed of the daily reading on a large data file: 10,000 samples with 8 testers each, generated
// once. Each benchmark is one user action without its widgets, on the first or on the last
// sample: a code chosen from a day cell's menu (menu state, the row written into its slots, the
// row's colours), a keystroke in the comment or a user note (filter and store), and Interpret
// with the risk estimate.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/large_file.h"
#include "entry/document_edits.h"
#include "entry/notes.h"
#include "entry/reaction_codes.h"
#include "entry/sample_rows.h"
#include "entry/tester_grid_model.h"
#include "entry/working_sample.h"
#include "interpret/aggressivity.h"
#include "interpret/panel_values.h"

namespace {

using bench::LargeDocument;

// The working sample of a benchmark: the first (argument 0) or the last sample of the file, with
// its header and its grid laid out as the page shows them.
struct Working {
    kolv::WorkingSampleState state;
    kolv::WorkingSampleView view;
    kolv::GridLayout grid;
};

Working WorkingFor(const std::string& document, benchmark::State& benchState) {
    const kolv::ListedSamples listed = kolv::ListSamples(document);
    const std::size_t row = benchState.range(0) == 0 ? 0 : listed.rows.size() - 1;
    Working working;
    working.view = kolv::WorkingSample(document, listed.rows[row].position, working.state);
    working.grid = kolv::RefreshList(document, working.state, 0, 0);
    if (!working.grid.rows[0].visible()) benchState.SkipWithError("no tester");
    return working;
}

// A right-click on a day cell of the first row and a choice from its menu: the first code the
// menu offers, or "Remove Reaction Code" when the cell holds one, so the row goes back and forth.
// Then the row is written into the record and recoloured.
void BM_CodeEntry(benchmark::State& state) {
    std::string document = LargeDocument();
    Working working = WorkingFor(document, state);
    kolv::GridRow& row = working.grid.rows[0];
    row.days = {};
    kolv::EnterRCodesIntoFile(document, working.state.workingPointer, *row.tester, row.days)
        .Apply(document);
    constexpr int kDay = 3;
    for (auto _ : state) {
        const kolv::CodeMenuState menu = kolv::CodeMenuFor(row.type, row.days, kDay);
        int entry = kolv::kRemoveEntry;
        if (!menu.removeEnabled) {
            entry = kolv::kFirstCodeEntry;
            while (entry < kolv::kCodeMenuEntries &&
                   !menu.codes[static_cast<std::size_t>(entry - kolv::kFirstCodeEntry)].enabled) {
                ++entry;
            }
        }
        std::string& cell = row.days[kDay - 1];
        if (auto caption = kolv::CellAfterChoice(menu, cell, entry)) cell = std::move(*caption);
        const kolv::TextEdit edit = kolv::EnterRCodesIntoFile(
            document, working.state.workingPointer, *row.tester, row.days);
        if (!edit.Apply(document) || edit.IsNoOp()) state.SkipWithError("nothing written");
        const auto colours = kolv::AggLineColours(row.type, working.view.temperature, row.days);
        benchmark::DoNotOptimize(colours.data());
    }
}
BENCHMARK(BM_CodeEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A comment of 60 characters with one more typed at its end, then taken back by Backspace: each
// iteration is one change of the box, filtered and stored whole.
void BM_CommentKeystroke(benchmark::State& state) {
    std::string document = LargeDocument();
    const Working working = WorkingFor(document, state);
    std::u16string box(60, u'a');
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            box.pop_back();
        } else {
            box.push_back(u';');  // a reserved character, dropped again
            box.push_back(u'x');
        }
        typed = !typed;
        const kolv::FilteredText shown = kolv::FilterFreeText(box, static_cast<int>(box.size()));
        box = shown.text;
        const kolv::TextEdit edit =
            kolv::StoreComment(document, working.state.workingPointer, shown.stored);
        if (!edit.Apply(document) || edit.IsNoOp()) state.SkipWithError("nothing stored");
    }
    state.counters["doc_MB"] = static_cast<double>(document.size()) / 1e6;
}
BENCHMARK(BM_CommentKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same for the user note of the first row, kept to ten characters.
void BM_NoteKeystroke(benchmark::State& state) {
    std::string document = LargeDocument();
    const Working working = WorkingFor(document, state);
    const kolv::TesterKey tester = *working.grid.rows[0].tester;
    std::u16string box = u"Tank 3 in";
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            box.pop_back();
        } else {
            box.append(u"lx");  // one character too many: the note keeps its first ten
        }
        typed = !typed;
        const kolv::FilteredText shown = kolv::FilterUserNote(box, static_cast<int>(box.size()));
        box = shown.text;
        const kolv::TextEdit edit =
            kolv::StoreUserNote(document, working.state.workingPointer, tester, shown.stored);
        if (!edit.Apply(document) || edit.IsNoOp()) state.SkipWithError("nothing stored");
    }
}
BENCHMARK(BM_NoteKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Interpret on the first row with the risk estimate of the whole sample.
void BM_InterpretWithRisks(benchmark::State& state) {
    const std::string& document = LargeDocument();
    const Working working = WorkingFor(document, state);
    const kolv::GridRow& row = working.grid.rows[0];
    for (auto _ : state) {
        const kolv::PanelValues values =
            kolv::InterpretPanelValues(row.type, row.days, working.view.temperature, true, document,
                                       working.state.workingPointer);
        benchmark::DoNotOptimize(values.health.data());
    }
}
BENCHMARK(BM_InterpretWithRisks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
