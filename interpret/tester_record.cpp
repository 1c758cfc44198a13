#include "interpret/tester_record.h"

#include "store/data_file.h"
#include "store/document.h"

namespace kolv {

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
    return Contains(records, RecordStartMarker(type, number));
}

std::string_view TesterRecord(std::string_view records, std::string_view type, int number) {
    return GetTextView(records, 0, RecordStartMarker(type, number), CountMarker(type, number));
}

bool HasTester(std::string_view records, TesterType type, int number) {
    return HasTester(records, TypeName(type), number);
}

std::string_view TesterRecord(std::string_view records, TesterType type, int number) {
    return TesterRecord(records, TypeName(type), number);
}

DayCells DayCellCaptions(std::string_view record) {
    DayCells cells;
    for (int slot = 1; slot <= kReadingSlots; ++slot) {
        const SlotTags& tags = SlotTagsOf(slot);
        const int d = DayValue(GetTextView(record, 0, tags.dayOpen, tags.dayClose));
        if (d <= 0) break;
        if (d > static_cast<int>(cells.size())) continue;
        std::string& cell = cells[static_cast<std::size_t>(d - 1)];
        const std::string joined =
            cell + " " +
            std::string(Trimmed(GetTextView(record, 0, tags.codeOpen, tags.codeClose)));
        cell = std::string(Trimmed(joined));
    }
    return cells;
}

}  // namespace kolv
