#include "interpret/tester_record.h"

#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

namespace {

// "D3", "R3": the field code of a day/code slot 1 to 6.
std::string SlotTag(char kind, int slot) { return {kind, static_cast<char>('0' + slot)}; }

std::string RecordOpen(std::string_view type, int number) {
    return "~<S" + std::string(type) + "~" + TwoDigits(number) + ">";
}

std::string RecordClose(std::string_view type, int number) {
    return "~<N" + std::string(type) + "~" + TwoDigits(number) + ">";
}

}  // namespace

int DayValue(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t') continue;
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > kDayValueLimit) value = kDayValueLimit;
    }
    return value;
}

bool HasTester(std::string_view records, std::string_view type, int number) {
    return Contains(records, RecordOpen(type, number));
}

std::string_view TesterRecord(std::string_view records, std::string_view type, int number) {
    return GetTextView(records, 0, RecordOpen(type, number), RecordClose(type, number));
}

DayCells DayCellCaptions(std::string_view record) {
    DayCells cells;
    for (int slot = 1; slot <= 6; ++slot) {
        const std::string day = SlotTag('D', slot);
        const std::string code = SlotTag('R', slot);
        const int d = DayValue(GetTextView(record, 0, OpenTag(day), CloseTag(day)));
        if (d <= 0) break;
        if (d > static_cast<int>(cells.size())) continue;
        std::string& cell = cells[d - 1];
        const std::string joined =
            cell + " " +
            std::string(Trimmed(GetTextView(record, 0, OpenTag(code), CloseTag(code))));
        cell = std::string(Trimmed(joined));
    }
    return cells;
}

}  // namespace kolv
