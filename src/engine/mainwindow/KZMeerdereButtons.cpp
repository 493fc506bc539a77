/*
 * Computes new places, fonts, colours and widths for a set of marked worksheet buttons and writes
 * each result into the source, group or formula record behind the button. BewerkMeerdereButtons
 * first changes the TMultiButton copies and then stores them, nearly always through StoreOnButton,
 * which picks the record by the button's kind. Sources keep such values per book year, while
 * groups and formulas keep a single value. For undo, FillMultiButtonUndo has to run before the
 * command, because UndoMultiButtons can only put back the values captured there, using the same
 * store helpers.
 */
#include "engine/mainwindow/KZMeerdereButtons.h"

#include <limits>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "engine/core/KVBookEvents.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The source whose year values a button keeps: a source's own, a fund's own source.
WBronnen* YearBron(Book& book, const TWerkbladButtonFields& f, int year) {
  if ((f.Kind == bkBron || f.Kind == bkBelfonds) && book.Bronnen.Valid(f.Index) && IsTableYear(year))
    return &book.Bronnen[f.Index];
  // Null for another kind, an invalid index or a year outside the table. StoreOnButton then has no
  // source to write to, and the later branches do not match a source or fund either.
  return nullptr;
}

// The book's channel told which kind of records a button's store changes.
void TellStored(const Book& book, const TWerkbladButtonFields& f) {
  switch (f.Kind) {
    case bkBron:
    case bkBelfonds: NotifyRecordsChanged(book, TRecordKind::Sources); break;
    case bkGroep: NotifyRecordsChanged(book, TRecordKind::Groups); break;
    case bkFormule: NotifyRecordsChanged(book, TRecordKind::Formulas); break;
    default: break;
  }
}

// A button's value stored where its kind keeps it: in the year slot of the source (a fund's own
// source), or in the group's or the formula's own field; the book's channel told first.
template <class V, class BronField, class GroepField, class FormuleField>
void StoreOnButton(Book& book, int year, const TMultiButton& b, BronField WBronnen::*bron, GroepField WGroepen::*groep,
                   FormuleField WFormula::*formule, const V& value) {
  TellStored(book, b.Fields);
  // The year only selects a slot for sources and funds. A group's or formula's field is
  // overwritten for all years at once.
  if (WBronnen* s = YearBron(book, b.Fields, year)) (s->*bron)[YearSlot(year)] = value;
  else if (b.Fields.Kind == bkGroep && book.Groepen.Valid(b.Fields.Index)) book.Groepen[b.Fields.Index].*groep = value;
  else if (b.Fields.Kind == bkFormule && book.Formules.Valid(b.Fields.Index))
    book.Formules[b.Fields.Index].*formule = value;
}

void StoreX(Book& book, int year, const TMultiButton& b, const TPlaatsGeometry& g) {
  // The button's place is relative to the visible part of the worksheet, so the scroll offset and
  // the scale factor go along in the conversion to the stored value.
  const int16_t x = StoredCoordinate(b.Left, g.HScroll, g.PPIFactor);
  StoreOnButton(book, year, b, &WBronnen::ButtonX, &WGroepen::ButtonX, &WFormula::ButtonX, x);
}

void StoreY(Book& book, int year, const TMultiButton& b, const TPlaatsGeometry& g) {
  const int16_t y = StoredCoordinate(b.Top, g.VScroll, g.PPIFactor);
  StoreOnButton(book, year, b, &WBronnen::ButtonY, &WGroepen::ButtonY, &WFormula::ButtonY, y);
}

void StoreFont(Book& book, int year, const TMultiButton& b) {
  StoreOnButton(book, year, b, &WBronnen::ButtonFont, &WGroepen::ButtonFont, &WFormula::ButtonFont, b.Font);
}

// The sub-line font is kept by funds (in the year font of their price source) and groups only.
void StoreSubFont(Book& book, int year, const TMultiButton& b) {
  TellStored(book, b.Fields);
  if (b.Fields.Kind == bkBelfonds && book.Belfondsen.Valid(b.Fields.BelfondsNr) && IsTableYear(year)) {
    // A fund's sub-line font lives with its price source, which is reached through the fund
    // number. Fields.Index leads to the fund's own source, whose year font is the main font.
    const int koersBron = book.Belfondsen[b.Fields.BelfondsNr].KoersBronNr;
    if (book.Bronnen.Valid(koersBron)) book.Bronnen[koersBron].ButtonFont[YearSlot(year)] = b.SubFont;
  } else if (b.Fields.Kind == bkGroep && book.Groepen.Valid(b.Fields.Index)) {
    book.Groepen[b.Fields.Index].SubFont = b.SubFont;
  }
}

void StoreKleur(Book& book, int year, const TMultiButton& b) {
  StoreOnButton(book, year, b, &WBronnen::AchtergrondKleur, &WGroepen::ButtonKleur, &WFormula::Achtergrondkleur,
                b.Kleur);
}

void StoreWidth(Book& book, int year, const TMultiButton& b) {
  // An automatic width is stored as 0, whatever width the button has on the screen at the moment.
  const auto w = static_cast<uint16_t>(b.AutoSize ? 0 : b.Width);
  StoreOnButton(book, year, b, &WBronnen::ButtonBreedte, &WGroepen::ButtonBreedte, &WFormula::ButtonBreedte, w);
}

// Equal gaps between neighbours, the outermost buttons staying: `pos` and `size` pick the
// coordinate (left/width or top/height).
template <class Pos, class Size>
void Distribute(std::vector<TMultiButton>& buttons, Pos pos, Size size) {
  const std::size_t n = buttons.size();
  // A single button has no neighbour, and the division by n - 1 below needs at least two.
  if (n < 2) return;
  int first = INT_MAX;
  int last = INT_MIN;
  double sum = 0;
  for (TMultiButton& b : buttons) {
    first = std::min(first, pos(b));
    last = std::max(last, pos(b) + size(b));
    sum += size(b);
  }
  // Three buttons 100 wide at 0, 150 and 400 span 0 to 500. That leaves 500 - 300 = 200 for two
  // gaps, so the gap is 100 and the buttons land at 0, 200 and 400. The gap turns negative when
  // the sizes add up to more than the span, and the buttons then overlap evenly.
  const double gap = (last - first - sum) / static_cast<double>(n - 1);
  std::vector<TMultiButton*> order;
  for (TMultiButton& b : buttons) order.push_back(&b);
  // Pointers are sorted instead of the buttons, so the caller's list order stays intact. Buttons
  // at the same position keep their list order.
  std::stable_sort(order.begin(), order.end(), [&](TMultiButton* a, TMultiButton* b) { return pos(*a) < pos(*b); });
  double running = first;
  for (TMultiButton* b : order) {
    // Only the assigned position is rounded. The running sum keeps its fraction, so rounding
    // errors do not pile up over many buttons.
    pos(*b) = static_cast<int>(std::nearbyint(running));
    running += size(*b) + gap;
  }
}

// The centres on one line: the truncated mean of the centres, raised where a button would
// otherwise start before 0.
template <class Pos, class Size>
void Centre(std::vector<TMultiButton>& buttons, Pos pos, Size size) {
  if (buttons.empty()) return;
  long sum = 0;
  for (TMultiButton& b : buttons) sum += pos(b) + size(b) / 2;
  // Tops 10 and 60 with heights 40 and 21 have centres 30 and 70, since half of 21 is cut to 10.
  // The mean is 50, and the new tops are 30 and 40.
  int centre = static_cast<int>(sum / static_cast<long>(buttons.size()));
  for (TMultiButton& b : buttons) {
    if (centre - size(b) / 2 < 0) centre = size(b) / 2;
    pos(b) = centre - size(b) / 2;
  }
}

// Every button starts where the first one starts.
template <class Pos>
void AlignStarts(std::vector<TMultiButton>& buttons, Pos pos) {
  int start = INT_MAX;
  for (TMultiButton& b : buttons) start = std::min(start, pos(b));
  for (TMultiButton& b : buttons) pos(b) = start;
}

// Every button ends where the last one ends.
template <class Pos, class Size>
void AlignEnds(std::vector<TMultiButton>& buttons, Pos pos, Size size) {
  int end = INT_MIN;
  // Buttons ending at 150 and 220 with widths 100 and 80 both end at 220 afterwards, so they start
  // at 120 and 140.
  for (TMultiButton& b : buttons) end = std::max(end, pos(b) + size(b));
  for (TMultiButton& b : buttons) pos(b) = end - size(b);
}

int& LeftOf(TMultiButton& b) { return b.Left; }
int& TopOf(TMultiButton& b) { return b.Top; }
int WidthOf(const TMultiButton& b) { return b.Width; }
int HeightOf(const TMultiButton& b) { return b.Height; }

}  // namespace

// Relies on the numbering of the codes: 0 up to mbCenterHorz (7) all move buttons, and
// mbMoveTogether (11) stands apart from them.
bool IsPositionCommand(uint8_t code) { return code <= mbCenterHorz || code == mbMoveTogether; }

bool BewerkMeerdereButtons(Book& book, int year, const TPlaatsGeometry& g, std::vector<TMultiButton>& buttons,
                           uint8_t code, const TMultiButtonValues& values) {
  if (buttons.empty()) return false;
  TBookEventBatch batch(book);
  if (IsPositionCommand(code)) {
    // Checked before anything is changed, so a refused command leaves both buttons and records as
    // they were. Move together passes through this check too.
    const uint8_t sub = buttons.front().Fields.SubPagina;
    for (const TMultiButton& b : buttons)
      if (b.Fields.SubPagina != sub) {
        ShowWarning(kMixedSubPagesText);
        return false;
      }
  }
  switch (code) {
    case mbAlignLeft: AlignStarts(buttons, LeftOf); break;
    case mbAlignRight: AlignEnds(buttons, LeftOf, WidthOf); break;
    case mbAlignTop: AlignStarts(buttons, TopOf); break;
    case mbAlignBottom: AlignEnds(buttons, TopOf, HeightOf); break;
    case mbSpaceVert: Distribute(buttons, TopOf, HeightOf); break;
    case mbSpaceHorz: Distribute(buttons, LeftOf, WidthOf); break;
    case mbCenterVert: Centre(buttons, LeftOf, WidthOf); break;
    case mbCenterHorz: Centre(buttons, TopOf, HeightOf); break;
    // The look commands store their value inside the loop and return, so they never reach the
    // storing of coordinates after the switch.
    case mbFont:
      for (TMultiButton& b : buttons) {
        b.Font = values.Font;
        StoreFont(book, year, b);
      }
      return true;
    case mbFontSub:
      for (TMultiButton& b : buttons) {
        b.SubFont = values.Font;
        StoreSubFont(book, year, b);
      }
      return true;
    case mbColor:
      for (TMultiButton& b : buttons) {
        b.Kleur = values.Kleur;
        StoreKleur(book, year, b);
      }
      return true;
    case mbWidth:
      for (TMultiButton& b : buttons) {
        // Must be cleared, otherwise StoreWidth would write 0 instead of the new width.
        b.AutoSize = false;
        b.Width = values.Width;
        StoreWidth(book, year, b);
      }
      return true;
    default:
      // Move together gets true as the sign that the drag may start; an unknown code gives false.
      return code == mbMoveTogether;
  }
  // Centring on a vertical line shifts buttons sideways, so mbCenterVert belongs with the commands
  // that change Left. Only the coordinate that the command changed is stored.
  const bool horizontal = code == mbAlignLeft || code == mbAlignRight || code == mbSpaceHorz || code == mbCenterVert;
  for (const TMultiButton& b : buttons) {
    if (horizontal)
      StoreX(book, year, b, g);
    else
      StoreY(book, year, b, g);
  }
  return true;
}

int CheckButtonWidth(const std::string& text) {
  int width = 0;
  try {
    std::size_t used = 0;
    width = std::stoi(text, &used);
    // stoi stops at the first character that is not part of the number, so "250px" uses 3 of 5
    // characters and is refused. Text without a number, or a number too large for an int, throws
    // and also ends in 0 without a warning.
    if (used != text.size()) return 0;
  } catch (...) {
    return 0;
  }
  if (width < kMinButtonWidth || width > kMaxButtonWidth) {
    ShowWarning(kButtonWidthRangeText);
    return 0;
  }
  return width;
}

void FillMultiButtonUndo(TMultiButtonUndo& undo, uint8_t code, const std::vector<TMultiButton>& marked,
                         const TPlaatsGeometry& g) {
  undo.Code = code;
  undo.Entries = marked;
  for (TMultiButton& e : undo.Entries) {
    // Adding the scroll offset makes the position independent of later scrolling. Left 40 at
    // offset 200 is kept as 240, and an undo at offset 50 puts the button at 190 on the screen.
    e.Left += g.HScroll;
    e.Top += g.VScroll;
  }
}

std::vector<int32_t> UndoMultiButtons(Book& book, int year, const TPlaatsGeometry& g, TMultiButtonUndo& undo,
                                      std::vector<TMultiButton>& buttons) {
  TBookEventBatch batch(book);
  std::vector<int32_t> restored;
  for (const TMultiButton& saved : undo.Entries) {
    auto it = std::find_if(buttons.begin(), buttons.end(),
                           [&](const TMultiButton& b) { return b.Fields.ListIndex == saved.Fields.ListIndex; });
    // A button that is no longer in the worksheet's list is skipped and is missing from the
    // returned indices.
    if (it == buttons.end()) continue;
    TMultiButton& b = *it;
    switch (undo.Code) {
      case mbFont:
        b.Font = saved.Font;
        StoreFont(book, year, b);
        break;
      case mbFontSub:
        b.SubFont = saved.SubFont;
        StoreSubFont(book, year, b);
        break;
      case mbColor:
        b.Kleur = saved.Kleur;
        StoreKleur(book, year, b);
        break;
      case mbWidth:
        b.AutoSize = saved.AutoSize;
        b.Width = saved.Width;
        StoreWidth(book, year, b);
        break;
      // Every position command, move together included, ends here. Both coordinates are put back
      // and stored, whichever of them the command had changed.
      default:
        b.Left = saved.Left - g.HScroll;
        b.Top = saved.Top - g.VScroll;
        StoreX(book, year, b, g);
        StoreY(book, year, b, g);
        break;
    }
    restored.push_back(b.Fields.ListIndex);
  }
  undo.Entries.clear();
  return restored;
}

TMovedButtons MoveTogetherList(const std::vector<TMultiButton>& marked, int32_t& anchor) {
  // Starts with the unused entry 0, so the first marked button gets index 1. With no marked
  // buttons the list holds just that entry and the anchor stays 0.
  TMovedButtons moved(1);
  anchor = 0;
  int left = std::numeric_limits<int>::max();
  int top = std::numeric_limits<int>::max();
  for (const TMultiButton& b : marked) {
    moved.push_back({b.Left + b.Width, b.Top + b.Height, b.Fields.ListIndex});
    if (b.Left <= left || b.Top <= top) {
      anchor = b.Fields.ListIndex;
      left = b.Left;
      top = b.Top;
    }
  }
  return moved;
}

void RecordFonts(const Book& book, int year, const TWerkbladButtonFields& f, TFontBytes& font, TFontBytes& subFont) {
  // Cleared first, so an invalid index or a year outside the table yields zero bytes instead of
  // the caller's old values. A fund passes through two of the blocks below: its own source gives
  // the main font, its price source the sub-line font.
  font = {};
  subFont = {};
  if ((f.Kind == bkBron || f.Kind == bkBelfonds) && book.Bronnen.Valid(f.Index) && IsTableYear(year))
    font = book.Bronnen[f.Index].ButtonFont[YearSlot(year)];
  if (f.Kind == bkBelfonds && book.Belfondsen.Valid(f.BelfondsNr) && IsTableYear(year)) {
    const int koersBron = book.Belfondsen[f.BelfondsNr].KoersBronNr;
    if (book.Bronnen.Valid(koersBron)) subFont = book.Bronnen[koersBron].ButtonFont[YearSlot(year)];
  } else if (f.Kind == bkGroep && book.Groepen.Valid(f.Index)) {
    font = book.Groepen[f.Index].ButtonFont;
    subFont = book.Groepen[f.Index].SubFont;
  } else if (f.Kind == bkFormule && book.Formules.Valid(f.Index)) {
    font = book.Formules[f.Index].ButtonFont;
  }
}

}  // namespace kv
