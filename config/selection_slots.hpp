#pragma once
// Reading and writing single selection records for the editor. A record that the file does
// not hold yet starts blank with its letter, and writing past the end fills the gap with
// blank records, so no NUL bytes from beyond the end ever reach a record the menu reads.
#include "platform/dos_files.hpp"
#include "shared/selection.hpp"

namespace brindle::editor {

// The letter of record n (1 for A).
char slotLetter(long n);
SelectionRecord readSlot(RecordFile& file, long n);
void writeSlot(RecordFile& file, long n, const SelectionRecord& record);

}  // namespace brindle::editor
