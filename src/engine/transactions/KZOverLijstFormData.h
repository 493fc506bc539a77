// The transaction list window's settings between its openings: 300 words of its entry in the
// book's window-data table (window 11) after the placement, holding the column widths and
// choices of the three column sets, the sort state of each group of modes, the display switches
// and the code of a code list. Words this module does not interpret are carried unchanged.
#pragma once

#include <array>
#include <cstdint>

#include "engine/components/controls/KZFormData.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {

inline constexpr int kOverLijstFormTag = 11;
inline constexpr int kOverLijstWordCount = 300;

// The window's values beside the list's settings: every word as last read (carried), and the
// switches the window itself shows.
struct TOverLijstFormValues {
  std::array<uint16_t, kOverLijstWordCount> Words{};
  bool ShowDetails = true;
};

// Takes the settings from a used entry into the list (its Settings and CodeTekst) and `values`,
// widths multiplied by `ppiFactor`. An entry not in use gives the defaults. A sort word above
// 255 ends the load there with the report "LoadFormSetData": what was read before it stays, the
// later steps (width fix-ups, scaling, visible base columns) do not run; false then.
bool LoadOverLijstFormData(const TFormDataEntry& entry, TOverLijst& list, TOverLijstFormValues& values,
                           double ppiFactor);
// Writes the list's settings into the entry's words (widths divided by `ppiFactor`). A width
// that does not fit a word or a code of more than 59 characters ends the store with the report
// "StoreFormSetdata" and leaves the entry as it was; false then.
bool StoreOverLijstFormData(TFormDataEntry& entry, const TOverLijst& list, TOverLijstFormValues& values,
                            double ppiFactor);

}  // namespace kv
