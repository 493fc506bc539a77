/*
 * Keeps two remembered searches apart, one over descriptions and one over remarks, each with a
 * text and a first and last year in its own part of a window-data block. Show reads both slots
 * into stored_ and fills the visible fields from the one SearchRemarks selects. The year handlers
 * then keep the range in order, and Close writes both slots back. PrepareZoekOpdracht turns the
 * visible fields into the search order for the caller.
 */
#include "engine/tools/search/KVZoekOmschr.h"

#include <algorithm>

#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

// Offsets within the block of window 33.
constexpr std::size_t kOmschrText = 17;
// A text of 140 UTF-16 characters takes 280 bytes, so one from 17 ends before 317 and one from 317
// ends before the years at 609.
constexpr std::size_t kOpmText = 317;
// In each pair the last year stands before the first, the reverse of the argument order of
// ReadSlot and WriteSlot.
constexpr std::size_t kOpmLastYear = 609;
constexpr std::size_t kOpmFirstYear = 611;
constexpr std::size_t kOmschrLastYear = 613;
constexpr std::size_t kOmschrFirstYear = 615;

TZoekSlot ReadSlot(const TFormDataBlock& block, std::size_t text, std::size_t first, std::size_t last) {
  TZoekSlot slot;
  if (!GetFormText(block, text, kZoekTextMax, slot.Text)) slot.Text.clear();
  slot.FirstYear = GetFormWord(block, first);
  slot.LastYear = GetFormWord(block, last);
  return slot;
}

void WriteSlot(TFormDataBlock& block, const TZoekSlot& slot, std::size_t text, std::size_t first, std::size_t last) {
  std::u16string units = Utf8ToUtf16(slot.Text);
  // The limit counts UTF-16 units, not UTF-8 bytes: an "é" is two bytes but one unit. Cutting here
  // matters because reading drops an overlong text entirely.
  if (units.size() > static_cast<std::size_t>(kZoekTextMax)) units.resize(kZoekTextMax);
  PutFormText(block, text, kZoekTextMax, Utf16ToUtf8(units));
  PutFormWord(block, first, static_cast<uint16_t>(slot.FirstYear));
  PutFormWord(block, last, static_cast<uint16_t>(slot.LastYear));
}

}  // namespace detail

TZoekOmschrData ReadZoekOmschrBlock(const TFormDataBlock& block) {
  TZoekOmschrData data;
  data.Omschrijving =
      detail::ReadSlot(block, detail::kOmschrText, detail::kOmschrFirstYear, detail::kOmschrLastYear);
  data.Opmerking = detail::ReadSlot(block, detail::kOpmText, detail::kOpmFirstYear, detail::kOpmLastYear);
  return data;
}

void WriteZoekOmschrBlock(TFormDataBlock& block, const TZoekOmschrData& data) {
  detail::WriteSlot(block, data.Omschrijving, detail::kOmschrText, detail::kOmschrFirstYear,
                    detail::kOmschrLastYear);
  detail::WriteSlot(block, data.Opmerking, detail::kOpmText, detail::kOpmFirstYear, detail::kOpmLastYear);
}

void TZoekOmschr::Show(const TFormDataBlock& block, int bookFirstYear, int bookLastYear, int startYear) {
  MinYear = bookFirstYear;
  // std::clamp needs its lower bound not above its upper one, so a last year before the first is
  // raised to it.
  MaxYear = std::max(bookFirstYear, bookLastYear);
  FirstYear = LastYear = std::clamp(startYear, MinYear, MaxYear);
  stored_ = ReadZoekOmschrBlock(block);
  if (SearchRemarks) {
    Caption = "Opmerking zoeken";
    Prompt = "In opmerking zoeken op: ";
  } else {
    Caption = "Omschrijving zoeken";
    Prompt = "In omschrijving zoeken op: ";
  }
  const TZoekSlot& slot = SearchRemarks ? stored_.Opmerking : stored_.Omschrijving;
  Text = slot.Text;
  // Each year is tested on its own. With a book of 2018 to 2022 and startYear 2025 both begin at
  // 2022; a stored 2019 to 2023 then gives 2019 to 2022.
  if (slot.FirstYear >= MinYear && slot.FirstYear <= MaxYear) FirstYear = slot.FirstYear;
  if (slot.LastYear >= MinYear && slot.LastYear <= MaxYear) LastYear = slot.LastYear;
}

// Only the year just chosen is corrected, the other never moves: with 2019 to 2021, choosing 2023
// as first year gives 2021.
void TZoekOmschr::FirstYearChosen(int year) {
  FirstYear = year;
  if (LastYear < FirstYear) FirstYear = LastYear;
}

void TZoekOmschr::LastYearChosen(int year) {
  LastYear = year;
  if (LastYear < FirstYear) LastYear = FirstYear;
}

void TZoekOmschr::Close(TFormDataBlock& block) const {
  // Starting from the copy Show made preserves the other kind of search, so Show has to run before
  // Close.
  TZoekOmschrData data = stored_;
  TZoekSlot& slot = SearchRemarks ? data.Opmerking : data.Omschrijving;
  slot.Text = Text;
  slot.FirstYear = FirstYear;
  slot.LastYear = LastYear;
  WriteZoekOmschrBlock(block, data);
}

bool PrepareZoekOpdracht(const TZoekOmschr& dialog, TZoekOpdracht& opdracht) {
  // Only a text without characters is refused, and `opdracht` is then left untouched.
  if (dialog.Text.empty()) {
    ShowInformation("Geen zoekopdracht ingevoerd!");
    return false;
  }
  opdracht.Zoek = ConvertZoekString(dialog.Text);
  opdracht.AppState = dialog.SearchRemarks ? 31 : 14;
  opdracht.Van = EncodeDate(dialog.FirstYear, 1, 1);
  opdracht.Tot = EncodeDate(dialog.LastYear, 12, 31);
  return true;
}

}  // namespace kv
