// The transaction list window's words in its window-data entry.
#include "engine/transactions/KZOverLijstFormData.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Converts between the 300 words of the window's entry and the list's settings. The load first
// copies the words into the window's values and then interprets part of them; the store starts
// from that copy, so words without a meaning here survive the round trip if the same values were
// loaded before. Both directions walk the same tables for sort states and column flags, so a
// changed table row moves reading and writing together. Widths are kept unscaled in the entry and
// scaled in memory. Values that do not fit raise an exception, which each direction reports and
// turns into false.
constexpr const char* kOverLijstFormDataModule = "KZOverLijst";
constexpr int kCodeWords = 12;  // the characters of a code kept (words 241..252)

// Word i starts 2 * i bytes into the entry's own area, so word 240 is at byte 480 of it. The index
// is not checked here; callers stay below kOverLijstWordCount.
uint16_t WordAt(const TFormDataEntry& e, int i) {
  return GetUInt16(e.data() + kFdOwnArea + static_cast<std::size_t>(i) * 2);
}
void SetWordAt(TFormDataEntry& e, int i, uint16_t v) {
  PutUInt16(e.data() + kFdOwnArea + static_cast<std::size_t>(i) * 2, v);
}

// The optional-column flags of a set and the words that hold them: {first set index, first
// word, count}.
struct TFlagRun {
  int set;  // 0 source, 1 group, 2 selection
  int firstIndex;
  int firstWord;
  int count;
};
// The first row puts items 5..8 of the source set in words 62..65; its items 9..14 follow in words
// 81..86. A set's flags are spread over several runs, so a new column needs a run of its own in
// words that nothing else uses.
constexpr TFlagRun kFlagRuns[] = {{0, 5, 62, 4},  {1, 7, 70, 3},    {2, 5, 73, 3},  {0, 9, 81, 6},
                                  {1, 10, 100, 6}, {1, 6, 109, 1}, {2, 8, 110, 8}};

// The words of each sort slot: mode word, column word.
struct TSortWords {
  TOverLijstSortSlot slot;
  int modeWord, columnWord;
};
// The order within a pair varies: for ssAlles, ssImport and ssCode the column word comes before
// the mode word. The pairs therefore have to be listed and cannot be computed from a base.
constexpr TSortWords kSortWords[] = {{ssBron, 40, 41},    {ssGroep, 42, 43},   {ssSelectie, 44, 45},
                                     {ssZoekOmschr, 46, 47}, {ssZoeken, 48, 49}, {ssAlles, 58, 57},
                                     {ssImport, 61, 60},  {ssRelatie, 77, 78}, {ssCode, 254, 253}};

SelItemsRecord& SetOf(TOverLijstSettings& s, int set) {
  return set == 0 ? s.BronKolommen : set == 1 ? s.GroepKolommen : s.SelectieKolommen;
}
const SelItemsRecord& SetOf(const TOverLijstSettings& s, int set) {
  return set == 0 ? s.BronKolommen : set == 1 ? s.GroepKolommen : s.SelectieKolommen;
}

// Extra width k (0..9) is word 66..69 for 0..3, 90..95 for 4..9.
int ExtraWidthWord(int k) { return k < 4 ? 66 + k : 90 + (k - 4); }

// Throws instead of cutting off the high byte, which would turn 256 into a plausible 0.
uint8_t SortByte(uint16_t w) {
  if (w > 255) throw std::out_of_range("sorteerwaarde " + std::to_string(w));
  return static_cast<uint8_t>(w);
}

// Rounds before testing the range, so 65535.4 still fits as 65535 while 65535.5 becomes 65536 and
// throws.
uint16_t ToWord(double v) {
  const double r = std::round(v);
  if (r < 0 || r > 65535) throw std::out_of_range("breedte " + std::to_string(r));
  return static_cast<uint16_t>(r);
}

// The date of three period words; -1 when they name no date.
TDateTime PeriodWordsDate(uint16_t y, uint16_t m, uint16_t d) {
  TDateTime date = 0;
  return TryEncodeDate(y, m, d, date) ? date : -1;
}

}  // namespace

// Call this once on fresh settings: an unused entry overwrites nothing, yet the scaling at the end
// multiplies the widths in place, so a second call would scale them twice.
bool LoadOverLijstFormData(const TFormDataEntry& entry, TOverLijst& list, TOverLijstFormValues& values,
                           double ppiFactor) {
  TOverLijstSettings& s = list.Settings;
  try {
    if (entry[kFdInUse] == 1) {
      // Copied before anything can throw, so even a load that ends early hands the complete words
      // to a later store.
      for (int i = 0; i < kOverLijstWordCount; ++i) values.Words[static_cast<std::size_t>(i)] = WordAt(entry, i);
      // A switch is on for exactly 1; any other value reads as off and is stored back as 0.
      const auto on = [&](int i) { return values.Words[static_cast<std::size_t>(i)] == 1; };
      const auto word = [&](int i) { return values.Words[static_cast<std::size_t>(i)]; };
      for (std::size_t i = 0; i < s.KolomBreedtes.size(); ++i) {
        const uint16_t w = word(static_cast<int>(i));
        // Column 0 may keep width 0; for the others a stored 0 gives 80, before scaling.
        s.KolomBreedtes[i] = i >= 1 && w == 0 ? 80 : w;
      }
      s.ShowGroepNeutraal = on(30);
      values.ShowDetails = on(31);
      for (const TSortWords& sw : kSortWords) {
        TOverLijstSortState& st = s.SortStates[sw.slot];
        st.Mode = SortByte(word(sw.modeWord));
        st.Column = SortByte(word(sw.columnWord));
      }
      s.ShowToekOS = on(53);
      s.ShowDagSaldo = on(56);
      for (const TFlagRun& run : kFlagRuns)
        for (int k = 0; k < run.count; ++k)
          SetOf(s, run.set).ItemChecked[static_cast<std::size_t>(run.firstIndex + k)] = on(run.firstWord + k);
      for (int k = 0; k < kColumnTagCount; ++k) s.ExtraKolomBreedtes[static_cast<std::size_t>(k)] = word(ExtraWidthWord(k));
      s.AlleenBoekjaar = on(80);
      s.OudeRelaties = on(255);
      // A kind the window does not know opens on the book year.
      const auto kind = [&](int i) { return word(i) >= 1 && word(i) <= 8 ? word(i) : 1; };
      s.StdPeriodeSoort = kind(52);
      s.AllePeriodeSoort = kind(59);
      // A height outside 17..400 gives 50. Unlike the widths, the height is not scaled in either
      // direction.
      s.ToekPanelHoogte = word(54) < 17 || word(54) > 400 ? 50 : word(54);
      s.ToekPanelAutoHoogte = on(55);
      s.ColorSorted = on(118);
      s.DitBoekjaar = on(125);
      // The user's own period; a date that is none becomes the current book year.
      const TDateTime start = PeriodWordsDate(word(119), word(120), word(121));
      const TDateTime end = PeriodWordsDate(word(122), word(123), word(124));
      // One invalid date replaces both ends, so a stored start is never paired with a default end.
      if (start < 0 || end < 0) {
        s.VariabelStart = EncodeDate(list.session.CurBoekjaar, 1, 1);
        s.VariabelEind = EncodeDate(list.session.CurBoekjaar, 12, 31);
      } else {
        s.VariabelStart = start;
        s.VariabelEind = end;
      }
      // Cleared before the length is tested, so a stored length above 12 leaves the code empty.
      list.CodeTekst.clear();
      const int n = word(240);
      if (n <= kCodeWords) {
        std::u16string code;
        for (int k = 0; k < n; ++k) code += static_cast<char16_t>(word(241 + k));
        list.CodeTekst = Utf16ToUtf8(code);
      }
    }
    // Both cases: the widths' lower limits, the base columns visible, the screen's scale.
    for (std::size_t k = 0; k < s.ExtraKolomBreedtes.size(); ++k)
      if (s.ExtraKolomBreedtes[k] < 10) s.ExtraKolomBreedtes[k] = k == 0 ? 90 : 130;
    // These columns are forced on after the flag runs, which overrules word 73, the flag of item 5
    // in the selection set.
    for (int i = 0; i <= 4; ++i) s.BronKolommen.ItemChecked[static_cast<std::size_t>(i)] = true;
    for (int i = 0; i <= 5; ++i) {
      s.GroepKolommen.ItemChecked[static_cast<std::size_t>(i)] = true;
      s.SelectieKolommen.ItemChecked[static_cast<std::size_t>(i)] = true;
    }
    // The cap keeps a scaled width within its word: 50000 at factor 2 becomes 65535 and does not
    // wrap around.
    for (uint16_t& w : s.KolomBreedtes) w = static_cast<uint16_t>(std::lround(std::min(65535.0, w * ppiFactor)));
    for (int32_t& w : s.ExtraKolomBreedtes) w = static_cast<int32_t>(std::lround(w * ppiFactor));
    return true;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstFormDataModule, "LoadFormSetData", e.what());
    return false;
  }
}

// The in-use byte that the load tests is not set here; until it is 1, the stored words are not
// read back. `ppiFactor` must be above zero.
bool StoreOverLijstFormData(TFormDataEntry& entry, const TOverLijst& list, TOverLijstFormValues& values,
                            double ppiFactor) {
  const TOverLijstSettings& s = list.Settings;
  try {
    // The work is done on a copy. Every conversion that can throw comes before the copy goes back,
    // so a failure leaves both `values` and the entry untouched.
    std::array<uint16_t, kOverLijstWordCount> w = values.Words;
    // Reverses the load's scaling: 80 shown at factor 1.25 is 100, and 100 / 1.25 stores 80 again.
    for (std::size_t i = 0; i < s.KolomBreedtes.size(); ++i) w[i] = ToWord(s.KolomBreedtes[i] / ppiFactor);
    for (int k = 0; k < kColumnTagCount; ++k)
      w[static_cast<std::size_t>(ExtraWidthWord(k))] = ToWord(s.ExtraKolomBreedtes[static_cast<std::size_t>(k)] / ppiFactor);
    w[30] = s.ShowGroepNeutraal ? 1 : 0;
    w[31] = values.ShowDetails ? 1 : 0;
    for (const TSortWords& sw : kSortWords) {
      w[static_cast<std::size_t>(sw.modeWord)] = s.SortStates[sw.slot].Mode;
      w[static_cast<std::size_t>(sw.columnWord)] = s.SortStates[sw.slot].Column;
    }
    w[53] = s.ShowToekOS ? 1 : 0;
    w[56] = s.ShowDagSaldo ? 1 : 0;
    for (const TFlagRun& run : kFlagRuns)
      for (int k = 0; k < run.count; ++k)
        w[static_cast<std::size_t>(run.firstWord + k)] =
            SetOf(s, run.set).ItemChecked[static_cast<std::size_t>(run.firstIndex + k)] ? 1 : 0;
    w[80] = s.AlleenBoekjaar ? 1 : 0;
    w[255] = s.OudeRelaties ? 1 : 0;
    // A kind that does not fit a word is stored as 0 instead of ending the store; the load reads 0
    // as kind 1.
    const auto kindWord = [](int32_t kind) { return static_cast<uint16_t>(kind < 0 || kind > 65535 ? 0 : kind); };
    w[52] = kindWord(s.StdPeriodeSoort);
    w[59] = kindWord(s.AllePeriodeSoort);
    w[54] = ToWord(s.ToekPanelHoogte);
    w[55] = s.ToekPanelAutoHoogte ? 1 : 0;
    w[118] = s.ColorSorted ? 1 : 0;
    w[125] = s.DitBoekjaar ? 1 : 0;
    // The start goes to words 119..121 and the end to 122..124, as year, month, day.
    for (int k = 0; k < 2; ++k) {
      int y = 0, m = 0, d = 0;
      DecodeDate(k == 0 ? s.VariabelStart : s.VariabelEind, y, m, d);
      w[static_cast<std::size_t>(119 + 3 * k)] = ToWord(y);
      w[static_cast<std::size_t>(120 + 3 * k)] = ToWord(m);
      w[static_cast<std::size_t>(121 + 3 * k)] = ToWord(d);
    }
    const std::u16string code = Utf8ToUtf16(list.CodeTekst);
    // Words 241..299 are the 59 left after the length word. The length counts UTF-16 units, so a
    // character outside the basic plane takes two.
    if (code.size() > 59) throw std::length_error("code van " + std::to_string(code.size()) + " tekens");
    w[240] = static_cast<uint16_t>(code.size());
    // A longer code would run into the sort words from 253 on; it is not read back anyway.
    if (code.size() <= static_cast<std::size_t>(kCodeWords))
      for (std::size_t k = 0; k < code.size(); ++k) w[241 + k] = code[k];
    values.Words = w;
    for (int i = 0; i < kOverLijstWordCount; ++i) SetWordAt(entry, i, w[static_cast<std::size_t>(i)]);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstFormDataModule, "StoreFormSetdata", e.what());
    return false;
  }
}

}  // namespace kv
