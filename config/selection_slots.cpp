/*
 * Maps slot numbers to letters and hides the end of the record file from callers.
 */
#include "config/selection_slots.hpp"

namespace brindle::editor {

char slotLetter(long n) {
    return static_cast<char>('A' + n - 1);
}

SelectionRecord readSlot(RecordFile& file, long n) {
    if (n > selectionCount(file)) return blankSelection(slotLetter(n));
    return readSelection(file, n);
}

void writeSlot(RecordFile& file, long n, const SelectionRecord& record) {
    // With 3 records and n = 6, slots 4 and 5 are written blank first.
    for (long gap = selectionCount(file) + 1; gap < n; ++gap)
        writeSelection(file, gap, blankSelection(slotLetter(gap)));
    writeSelection(file, n, record);
}

}  // namespace brindle::editor
