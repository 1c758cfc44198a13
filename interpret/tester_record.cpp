/*
 * Turns a tester record's day fields into whole day numbers and gathers each slot's reaction code
 * into the caption of its day's cell, stopping at the first slot without a positive day.
 */
#include "interpret/tester_record.h"

#include <cmath>

#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

int DayValue(std::string_view text) {
    const double day = std::trunc(NumericValue(text));
    // The negated test also sends a NaN value to 0, so 0, negative values and NaN all mean no
    // reaction; a value of 3.7 gives day 3.
    if (!(day > 0)) return 0;
    return day >= kDayValueLimit ? kDayValueLimit : static_cast<int>(day);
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
