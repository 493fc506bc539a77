/*
 * Reads the look of one book year into a sample, gives access to its colours and fonts by item
 * number, and stores it back. LoadYearSample joins the year's table entry with two fonts from the
 * settings that do not depend on the year; StoreYearSample writes both back and may also move and
 * recolour existing buttons. Storing depends on its order, because the old style and the old
 * default fonts are compared with the sample before they are overwritten. The moving of buttons
 * rests on LinesPerSubPage and StyleButtonHeight, which give the heights before and after.
 */
#include "engine/mainwindow/KVOptiesButtons.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
namespace {

// The result indexes per-year arrays directly, so callers check IsTableYear first.
std::size_t SlotOf(int year) { return static_cast<std::size_t>(YearSlot(year)); }

int16_t ScaledY(int16_t y, double ratio) {
  // Rounding and clamping come before the cast, since converting a double outside the int16_t
  // range is undefined. With y 200 and ratio 1.048, 209.6 becomes 210.
  const double v = std::round(y * ratio);
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// Name, style and size: what makes a font another font; the colour alone does not.
bool SameFontFace(const FontRecord& a, const FontRecord& b) {
  return a.Name == b.Name && a.Style == b.Style && a.Size == b.Size;
}

// A font stored in a record takes `font` whole, or only its colour when the face is the same.
void ApplyFont(TFontBytes& bytes, const FontRecord& font, bool wholeFont) {
  if (wholeFont) {
    WriteFontRecord(bytes.data(), font);
    return;
  }
  // Reading the stored font first keeps its own name, style and size; the colour is the one field
  // replaced.
  FontRecord rec = ReadFontRecord(bytes.data());
  rec.Color = font.Color;
  WriteFontRecord(bytes.data(), rec);
}

// Moves the year's buttons when the sample's styles give a sub-page's buttons another height.
void MoveForNewHeights(Book& book, TBookTables& tables, const TYearButtonStyle& old, const TYearButtonStyle& neu,
                       int year) {
  const std::array<int, 11> lines = LinesPerSubPage(book, year);
  std::array<double, 11> ratio{};
  double largest = 0;
  bool differ = false;
  for (int sp = 1; sp <= 10; ++sp) {
    const int oldHeight = StyleButtonHeight(old.ButtonStyle, old.SubButtonStyle, lines[sp]);
    const int newHeight = StyleButtonHeight(neu.ButtonStyle, neu.SubButtonStyle, lines[sp]);
    if (oldHeight != newHeight) differ = true;
    // The divisor is at least 44, as the line counts are never negative. Going from button style 1
    // to 2 with sub-button style 3 and three lines gives 131 / 125, about 1.048.
    ratio[sp] = static_cast<double>(newHeight) / oldHeight;
    largest = std::max(largest, ratio[sp]);
  }
  // Equal heights on all ten sub-pages skip the question. A refusal leaves positions and sheet
  // height alone, but the caller still stores the new style.
  if (!differ || !AskConfirmation(kMoveButtonsQuestion)) return;
  // A button outside sub-pages 1 to 10 gets factor 1 and stays where it is.
  auto ratioOf = [&](int subPagina) { return subPagina >= 1 && subPagina <= 10 ? ratio[subPagina] : 1.0; };
  const std::size_t ys = SlotOf(year);
  for (WBronnen& b : book.Bronnen) b.ButtonY[ys] = ScaledY(b.ButtonY[ys], ratioOf(b.SubPagina[ys]));
  for (WGroepen& g : book.Groepen)
    if (g.Boekjaar == year) g.ButtonY = ScaledY(g.ButtonY, ratioOf(g.SubPagina));
  for (WFormula& f : book.Formules)
    if (f.Jaar == year) f.ButtonY = ScaledY(f.ButtonY, ratioOf(f.SubPagina));
  TYearSheetSize& sheet = tables.YearSheetSizes[ys];
  // StoreYearSample has already put the sample's sheet size in the table, so it is the new height
  // that is scaled here. The clamp keeps it within 16 bits.
  sheet.Hoogte = static_cast<uint16_t>(std::clamp(std::round(sheet.Hoogte * largest), 0.0, 65535.0));
}

// "Alle buttons in boekjaar": the year's sources and groups take the sample's colour and fonts
// where these differ from what the year's buttons had until now.
void ApplyToAllButtons(Book& book, const TYearSample& sample, int32_t oldButtonColor, int year) {
  const TOpties& o = book.Opties;
  const std::size_t ys = SlotOf(year);
  const bool newColor = oldButtonColor != sample.Style.ButtonColor;
  // The settings still hold the old default fonts at this point; StoreYearSample replaces them
  // after this call. If that happened earlier, no font would ever count as changed.
  const bool nameFontChanged = !(sample.NameFont == o.DefButFont);
  const bool nameWhole = !SameFontFace(sample.NameFont, o.DefButFont);
  const bool subFontChanged = !(sample.SubFont == o.DefSubFont);
  const bool subWhole = !SameFontFace(sample.SubFont, o.DefSubFont);
  // A source has one colour and font per year slot, so its other years keep theirs. A group
  // belongs to a single year and is filtered on it below.
  for (WBronnen& b : book.Bronnen) {
    if (newColor) b.AchtergrondKleur[ys] = sample.Style.ButtonColor;
    if (nameFontChanged) ApplyFont(b.ButtonFont[ys], sample.NameFont, nameWhole);
  }
  for (WGroepen& g : book.Groepen) {
    if (g.Boekjaar != year) continue;
    if (newColor) g.ButtonKleur = sample.Style.ButtonColor;
    if (nameFontChanged) ApplyFont(g.ButtonFont, sample.NameFont, nameWhole);
    if (subFontChanged) ApplyFont(g.SubFont, sample.SubFont, subWhole);
  }
}

}  // namespace
}  // namespace detail

TYearSample LoadYearSample(const TOpties& o, const TBookTables& tables, int year) {
  TYearSample s;
  s.Style = YearButtonStyleOf(tables, year);
  s.NameFont = o.DefButFont;
  s.SubFont = o.DefSubFont;
  // Slot 0 stands in for a year outside the tables, which also keeps the index in range.
  s.Sheet = tables.YearSheetSizes[IsTableYear(year) ? detail::SlotOf(year) : 0];
  return s;
}

// The reference points into the sample, so assigning to it edits the sample, and it must not
// outlive it. The case numbers follow the order of kYearColorItems and have to change along with
// it.
int32_t& YearSampleColor(TYearSample& s, int item) {
  switch (item) {
    case 0: return s.Style.PositiveSaldoColor;
    case 1: return s.Style.NegativeSaldoColor;
    case 2: return s.Style.AmountFont.Color;
    case 3: return s.Style.SunkenColor;
    case 4: return s.Style.ArrowColor;
    case 5: return s.Style.BackgroundColor;
    case 6: return s.Style.ButtonColor;
    case 7: return s.NameFont.Color;
    case 8: return s.SubFont.Color;
    case 9: return s.Style.EdgeColor;
    case 10: return s.Style.ShadowColor;
    default: throw std::out_of_range("colour item " + std::to_string(item));
  }
}

FontRecord& YearSampleFont(TYearSample& s, int item) {
  switch (item) {
    case 0: return s.NameFont;
    case 1: return s.Style.AmountFont;
    case 2: return s.SubFont;
    default: throw std::out_of_range("font item " + std::to_string(item));
  }
}

std::array<int, 11> LinesPerSubPage(const Book& book, int year) {
  std::array<int, 11> lines{};
  if (!IsTableYear(year)) return lines;
  const std::size_t ys = detail::SlotOf(year);
  // Keeps the highest count per sub-page: a fund's 3 lines and a group of 5 members on the same
  // sub-page give 5.
  auto note = [&](int subPagina, int count) {
    if (subPagina >= 1 && subPagina <= 10) lines[subPagina] = std::max(lines[subPagina], count);
  };
  for (const belegingsfondsen& f : book.Belfondsen)
    if (book.Bronnen.Valid(f.BronNr) && book.Bronnen[f.BronNr].ActiveIn(year))
      note(book.Bronnen[f.BronNr].SubPagina[ys], 3);
  for (const WGroepen& g : book.Groepen)
    if (g.Boekjaar == year && g.Hoofdgroep != 0 && g.Dropdown == 0) note(g.SubPagina, g.AantalLeden);
  return lines;
}

int StyleButtonHeight(int buttonStyle, int subButtonStyle, int lines) {
  int perLine = 27;
  if (subButtonStyle == 1 || subButtonStyle == 4)
    perLine = 19;
  else if (subButtonStyle == 2)
    perLine = 25;
  return (buttonStyle == 1 ? 44 : 50) + lines * perLine;
}

void StoreYearSample(Book& book, TBookTables& tables, const TYearSample& sample, int year, bool allButtons) {
  if (!IsTableYear(year)) return;
  const std::size_t ys = detail::SlotOf(year);
  TOpties& o = book.Opties;
  // The sheet size goes in first, because MoveForNewHeights scales the stored height.
  tables.YearSheetSizes[ys] = sample.Sheet;

  // Read before the entry is overwritten below; both the height comparison and the button colour
  // comparison need the old style.
  const TYearButtonStyle old = YearButtonStyleOf(tables, year);
  detail::MoveForNewHeights(book, tables, old, sample.Style, year);

  if (allButtons) detail::ApplyToAllButtons(book, sample, old.ButtonColor, year);

  // The entry takes the whole sample, the edge colour included: it is what the year's
  // buttons are drawn with, and the page edits it.
  WriteYearButtonStyle(sample.Style, tables.YearButtonStyles[ys]);

  // New buttons and new books follow the look of the last book year.
  if (IsTableYear(book.LastBoekjaar)) {
    // Read back after the entry was written, so when the stored year is itself the last book year,
    // the defaults take the new look.
    const TYearButtonStyle last = YearButtonStyleOf(tables, book.LastBoekjaar);
    o.ColorPosSaldo = last.PositiveSaldoColor;
    o.ColorNegSaldo = last.NegativeSaldoColor;
    o.ColorSaldoBackground = last.SunkenColor;
    o.ColorArrow = last.ArrowColor;
    o.ColorBackGround = last.BackgroundColor;
    o.ColorBron = last.ButtonColor;
    // The entry counts styles from 1 and the settings from 0. Style 3 becomes 2, and 0 is treated
    // as 1 and becomes 0, so the unsigned value cannot wrap.
    o.MainButStyle = static_cast<uint8_t>(std::max(1, static_cast<int>(last.ButtonStyle)) - 1);
    o.SubButStyle = static_cast<uint8_t>(std::max(1, static_cast<int>(last.SubButtonStyle)) - 1);
    o.SaldoSunken = last.Line2Sunken;
  }
  // These fonts apply to every year and are set even when the stored year is not the last one.
  o.DefButFont = sample.NameFont;
  o.DefSubFont = sample.SubFont;
}

// On false `ppi` keeps its value. Both bounds are exclusive: 50 and 500 are refused, 51 and 499
// accepted.
bool DesignPPIFromText(const std::string& text, uint16_t& ppi) {
  int32_t value = 0;
  if (!TryStrToInt(Trim(text), value) || value <= 50 || value >= 500) return false;
  ppi = static_cast<uint16_t>(value);
  return true;
}

}  // namespace kv
