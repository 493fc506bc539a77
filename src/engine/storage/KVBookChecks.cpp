/*
 * Brings a freshly read book into a usable state by deriving its year range and repairing
 * positions, sheet sizes and sub-page numbers in place. The per-year data is indexed by slot, slot
 * 0 being kFirstTableYear. CheckSheetSizes can change the very sizes that CheckGroupPositions
 * compares against without asking, so sources go before groups. ResetYearButtonStyles stands apart
 * and overwrites the style records from the settings.
 */
#include "engine/storage/KVBookChecks.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/KZGroepLines.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"

namespace kv {

namespace {

constexpr int kMinSheetWidth = 500;
constexpr int kMinSheetHeight = 300;
constexpr int kMaxSheetSize = 2500;
constexpr int16_t kRepairedPos = 10;

// Asks for a sheet size; the answer is taken when it is a number, kept within 500..2500 as the
// question says. Cancel or no number leaves the size as it was.
bool AskSheetSize(uint16_t& size, const std::string& prompt, int minimum) {
  std::string text = "1800";
  if (!InputText("Werkblad breedte?", prompt, text, 4)) return false;
  const std::string t = Trim(text);
  int v = 0;
  // The whole trimmed text must be a number: "12a" stops before the end and leaves the size
  // unchanged.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  // The lower bound is the caller's, 500 for a width and 300 for a height: 200 typed for a height
  // becomes 300, and 9000 becomes 2500, so the result fits 16 bits.
  size = static_cast<uint16_t>(std::clamp(v, minimum, kMaxSheetSize));
  return true;
}

// Sub-pages count from 1 but their names are stored from 0. The range test comes first because it
// guards the index.
bool SubPageNamed(const Book& book, int slot, int subPage) {
  return subPage >= 1 && subPage <= 10 && !book.SubPagNames[static_cast<std::size_t>(slot)][subPage - 1].empty();
}

}  // namespace

bool CalcFirstLastYear(Book& book, int selBoekjaar) {
  std::array<bool, kYearSlots> active{};
  for (const WBronnen& b : book.Bronnen)
    for (int s = 0; s < kYearSlots; ++s)
      if (b.SubPagina[static_cast<std::size_t>(s)] != 0) active[static_cast<std::size_t>(s)] = true;
  // 0 means no active year found yet. Gaps between years do not matter: active slots 2 and 5 give
  // kFirstTableYear + 2 and kFirstTableYear + 5.
  int first = 0, last = 0;
  for (int s = 0; s < kYearSlots; ++s) {
    if (!active[static_cast<std::size_t>(s)]) continue;
    if (first == 0) first = kFirstTableYear + s;
    last = kFirstTableYear + s;
  }
  if (first == 0) first = last = selBoekjaar;
  // Stored before the check below, so the fields are changed even when the result is false.
  book.FirstBoekjaar = first;
  book.LastBoekjaar = last;
  if (last < first || last - first > 80) {
    ShowError("Fatale fout: LastYear is kleiner dan FirstYear, of de file bevat meer dan de mogelijke 80 jaargangen!");
    return false;
  }
  return true;
}

bool CheckSheetSizes(Book& book) {
  TBookTables& tables = book.Tables;
  bool typed = false;
  for (WBronnen& b : book.Bronnen) {
    for (int s = 0; s < kYearSlots; ++s) {
      const auto slot = static_cast<std::size_t>(s);
      // Stands before the skip of inactive years, so an X of -1 (0xFFFF unsigned) is repaired in
      // those too.
      if (static_cast<uint16_t>(b.ButtonX[slot]) == 0xFFFF) b.ButtonX[slot] = kRepairedPos;
      if (b.SubPagina[slot] == 0) continue;
      TYearSheetSize& sheet = tables.YearSheetSizes[slot];
      const std::string year = std::to_string(kFirstTableYear + s);
      // The size belongs to the year, not to the source: once a valid one is typed, later sources
      // active in that year raise no question.
      if (sheet.Breedte < kMinSheetWidth)
        typed |= AskSheetSize(sheet.Breedte,
                     "De werkblad-breedte van boekjaar " + year + " is kleiner dan 500. Dit zou niet mogen voorkomen!" +
                         "Geef de juiste breedte op (500-2500):",
                     kMinSheetWidth);
      if (sheet.Hoogte < kMinSheetHeight)
        typed |= AskSheetSize(sheet.Hoogte,
                     "De werkblad-hoogte van boekjaar " + year + " is kleiner dan 300. Dit zou niet mogen voorkomen!" +
                         "Geef de juiste hoogte op (300-2500):",
                     kMinSheetHeight);
      // Follows the questions so that it uses the size just typed. Read as unsigned, a negative
      // position such as -5 becomes 65531 and also counts as beyond an 1800 wide sheet.
      if (static_cast<uint16_t>(b.ButtonX[slot]) > sheet.Breedte) b.ButtonX[slot] = kRepairedPos;
      if (static_cast<uint16_t>(b.ButtonY[slot]) > sheet.Hoogte) b.ButtonY[slot] = kRepairedPos;
      if (!SubPageNamed(book, s, b.SubPagina[slot])) b.SubPagina[slot] = 1;
    }
  }
  return typed;
}

void CheckGroupPositions(Book& book) {
  const TBookTables& tables = book.Tables;
  for (int g = 1; g <= book.Groepen.Count(); ++g) {
    WGroepen& grp = book.Groepen[g];
    // Guards the slot index: a group outside the table years keeps its positions and sub-page.
    if (IsTableYear(grp.Boekjaar)) {
      const int s = YearSlot(grp.Boekjaar);
      const TYearSheetSize& sheet = tables.YearSheetSizes[static_cast<std::size_t>(s)];
      if ((grp.Hoofdgroep || grp.WeergevenAlsButton) && static_cast<uint16_t>(grp.ButtonX) > sheet.Breedte)
        grp.ButtonX = kRepairedPos;
      if (static_cast<uint16_t>(grp.ButtonY) > sheet.Hoogte) grp.ButtonY = kRepairedPos;
      if (!SubPageNamed(book, s, grp.SubPagina)) grp.SubPagina = 1;
    }
    // Comes after the sub-page repair, so a main group's members take the corrected number.
    ApplyGroupYearActive(book, g);
  }
}

void ResetYearButtonStyles(TBookTables& tables, const TOpties& o) {
  for (auto& e : tables.YearButtonStyles) {
    // Zeroing first leaves bytes 27 to 30, which nothing below writes, at 0. The colours are
    // packed four bytes each from offset 3, without alignment.
    e.fill(0);
    e[0] = 1;  // button style
    e[1] = 1;  // sub-button style
    e[2] = 1;  // amounts in a sunken panel
    PutInt32(e.data() + 3, o.ColorPosSaldo);
    PutInt32(e.data() + 7, o.ColorNegSaldo);
    PutInt32(e.data() + 11, o.ColorBackGround);
    PutInt32(e.data() + 15, o.ColorSaldoBackground);
    PutInt32(e.data() + 19, o.ColorButtonShadow);
    PutInt32(e.data() + 23, o.ColorArrow);
    PutInt32(e.data() + 31, o.ColorBron);
    WriteFontRecord(e.data() + 35, o.DefLine2Font_old);
  }
}

}  // namespace kv
