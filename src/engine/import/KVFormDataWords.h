// A window's switches and dates as its window-data words keep them (the words themselves are
// FormDataWord and SetFormDataWord): a switch is on only when its word is 1, a date takes three
// words from its first (year, month, day).
#pragma once

#include <cstdint>

#include "engine/components/controls/KZFormData.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

inline bool FormDataWordOn(const TFormDataEntry& entry, int index) { return FormDataWord(entry, index) == 1; }

inline void SetFormDataWordOn(TFormDataEntry& entry, int index, bool on) {
  SetFormDataWord(entry, index, on ? 1 : 0);
}

// False when the three words form no date (`date` is then left as it was).
inline bool FormDataWordDate(const TFormDataEntry& entry, int index, TDateTime& date) {
  return TryEncodeDate(FormDataWord(entry, index), FormDataWord(entry, index + 1), FormDataWord(entry, index + 2),
                       date);
}

inline void SetFormDataWordDate(TFormDataEntry& entry, int index, TDateTime date) {
  SetFormDataWord(entry, index, static_cast<uint16_t>(YearOf(date)));
  SetFormDataWord(entry, index + 1, static_cast<uint16_t>(MonthOf(date)));
  SetFormDataWord(entry, index + 2, static_cast<uint16_t>(DayOf(date)));
}

}  // namespace kv
