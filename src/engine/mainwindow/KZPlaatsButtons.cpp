/*
 * Converts button positions between screen pixels and the design pixels kept in the book, and
 * picks spots for buttons on the worksheet. StoreButtonPlace writes through StoredCoordinate, and
 * StoredButtonPosition reads the same fields back through PlaatsButtonsScaled, so the two must
 * stay each other's inverse. The button's Kind chooses the record: sources and funds both use a
 * source record with a slot per year, while groups and formulas have one place. The functions hold
 * no state; PlaatsButton and StoreButtonPlace are the ones that change what is passed in, the rest
 * just compute.
 */
#include "engine/mainwindow/KZPlaatsButtons.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/KZGroepLines.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZSubPaginas.h"

namespace kv {

namespace {

// Halves go to the even neighbour in the default rounding mode: 10 x 1.25 = 12.5 gives 12, while
// 30 x 1.25 = 37.5 gives 38.
int PlaatsButtonsScaled(int design, float ppiFactor) {
  return static_cast<int>(std::nearbyint(static_cast<double>(design) * static_cast<double>(ppiFactor)));
}

// The step of a grid; a step of 0 or less has no grid.
int SnapDown(int v, int step) { return step > 0 ? v - v % step : v; }

}  // namespace

int TPlaatsGeometry::SheetWidth() const { return PlaatsButtonsScaled(Sheet.Breedte, PPIFactor); }
int TPlaatsGeometry::SheetHeight() const { return PlaatsButtonsScaled(Sheet.Hoogte, PPIFactor); }

TPoint VerplaatsPositie(int x, int y, int width, int height, bool snap, int xsnap, int ysnap,
                        const TPlaatsGeometry& g) {
  TPoint p{x - width, y - height};
  if (snap) {
    p.X = SnapDown(p.X, xsnap);
    p.Y = SnapDown(p.Y, ysnap);
  }
  // The limits come after the snapping and win over it. On a sheet 1010 wide with a grid of 20, a
  // button of 100 whose corner is at 1030 snaps to 920 and is then pulled back to 910, off the
  // grid.
  if (p.X < 0) p.X = 0;
  if (p.Y < 0) p.Y = 0;
  if (p.X + width > g.SheetWidth()) p.X = g.SheetWidth() - width;
  if (p.Y + height > g.SheetHeight()) p.Y = g.SheetHeight() - height;
  return p;
}

std::string VerplaatsStatusText(TPoint p) {
  return "STATUS: Verplaats buttons, x:=" + std::to_string(p.X) + ", y=" + std::to_string(p.Y);
}

int16_t StoredCoordinate(int screen, int scroll, float ppiFactor) {
  // The scroll is added before dividing because it is in screen pixels too: screen 130, scroll 20
  // and factor 1.5 give 100.
  const double v = std::nearbyint(static_cast<double>(screen + scroll) / static_cast<double>(ppiFactor));
  // The step through int64_t and uint16_t keeps the low 16 bits: 40000 is stored as -25536, and
  // StoredButtonPosition reads it back as 40000. A direct cast from double would be undefined for
  // a value outside the 16-bit range.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(v)));
}

TPoint StoreButtonPlace(Book& book, int year, const TWerkbladButtonFields& button, TPoint place, TSize size,
                        uint8_t subPagina, const TPlaatsGeometry& g) {
  // Done before the conversion, so that the stored position and the returned point describe the
  // same place.
  if (place.X + size.Width > g.SheetWidth()) place.X = g.SheetWidth() - size.Width;
  if (place.Y + size.Height > g.SheetHeight()) place.Y = g.SheetHeight() - size.Height;
  const int16_t x = StoredCoordinate(place.X, g.HScroll, g.PPIFactor);
  const int16_t y = StoredCoordinate(place.Y, g.VScroll, g.PPIFactor);
  // Groups and formulas keep one place for every year.
  const auto placeOwn = [&](auto& r) {
    r.ButtonX = x;
    r.ButtonY = y;
    r.SubPagina = subPagina;
  };
  switch (button.Kind) {
    case bkBron:
    case bkBelfonds:
      // The index and the year are both checked before the slot is used; when either fails the
      // book stays as it was, and the point is still returned.
      if (book.Bronnen.Valid(button.Index) && IsTableYear(year)) {
        WBronnen& b = book.Bronnen[button.Index];
        b.ButtonX[YearSlot(year)] = x;
        b.ButtonY[YearSlot(year)] = y;
        b.SubPagina[YearSlot(year)] = subPagina;
      }
      break;
    case bkGroep:
      if (book.Groepen.Valid(button.Index)) {
        placeOwn(book.Groepen[button.Index]);
        // Comes after placeOwn, since the members of a main group take over the sub-page just
        // written to the group.
        ApplyGroupYearActive(book, button.Index);
      }
      break;
    case bkFormule:
      if (book.Formules.Valid(button.Index)) placeOwn(book.Formules[button.Index]);
      break;
    default:
      break;
  }
  return place;
}

TPoint PlaatsButton(Book& book, Session& s, TWerkbladState& state, TWerkbladButtonFields& button, TPoint place,
                    TSize size, const TPlaatsGeometry& g) {
  s.SelVanBron = 0;
  s.SelGroep = 0;
  s.SelBelfonds = 0;
  s.SelFormule = 0;
  state.LastClickedButton = 0;
  // The checked sub-page is set on the button first and then passed on to the record, so both hold
  // the same number.
  button.SubPagina = CheckSubPagNr(state.SubPagTabs, s.DefaultSubPagina);
  return StoreButtonPlace(book, s.CurBoekjaar, button, place, size, button.SubPagina, g);
}

// Only X is tested. A record that does not exist, or a source in a year without a slot, counts as
// not waiting and gives false.
bool ButtonNeverPlaced(const Book& book, int year, const TWerkbladButtonFields& button) {
  constexpr int16_t kNeverPlaced = -1;
  switch (button.Kind) {
    case bkBron:
    case bkBelfonds:
      return book.Bronnen.Valid(button.Index) && IsTableYear(year) &&
             book.Bronnen[button.Index].ButtonX[YearSlot(year)] == kNeverPlaced;
    case bkGroep:
      return book.Groepen.Valid(button.Index) && book.Groepen[button.Index].ButtonX == kNeverPlaced;
    case bkFormule:
      return book.Formules.Valid(button.Index) && book.Formules[button.Index].ButtonX == kNeverPlaced;
    default:
      return false;
  }
}

TPoint FreeButtonSpot(const std::vector<TRect>& taken, TSize size, const TPlaatsGeometry& g, const TRect& prefer) {
  constexpr int kStep = 10;
  const TRect sheet{0, 0, g.SheetWidth(), g.SheetHeight()};
  const auto free = [&](int x, int y) {
    // The candidate is widened by the gap on all sides, and the strict comparisons below let edges
    // touch. A button 100 wide at x = 10 covers 0 to 120, so a taken rectangle starting at 120 is
    // exactly 10 pixels away and does not block it.
    const TRect r{x - kFreeSpotGap, y - kFreeSpotGap, x + size.Width + kFreeSpotGap, y + size.Height + kFreeSpotGap};
    return std::none_of(taken.begin(), taken.end(), [&](const TRect& t) {
      return t.Left < r.Right && r.Left < t.Right && t.Top < r.Bottom && r.Top < t.Bottom;
    });
  };
  // The first free spot of `area` (within the worksheet), row by row; nothing when none.
  const auto firstIn = [&](const TRect& area) -> std::optional<TPoint> {
    // An area that lies outside the worksheet, or is too small for the button and its gaps, leaves
    // the loops below without a single pass.
    const TRect a{std::max(area.Left, sheet.Left), std::max(area.Top, sheet.Top), std::min(area.Right, sheet.Right),
                  std::min(area.Bottom, sheet.Bottom)};
    // Positions are tried in steps of kStep from the area's corner, so a spot that fits only
    // between two steps is not found.
    for (int y = a.Top + kFreeSpotGap; y + size.Height + kFreeSpotGap <= a.Bottom; y += kStep)
      for (int x = a.Left + kFreeSpotGap; x + size.Width + kFreeSpotGap <= a.Right; x += kStep)
        if (free(x, y)) return TPoint{x, y};
    return std::nullopt;
  };
  if (const auto p = firstIn(prefer)) return *p;
  if (const auto p = firstIn(sheet)) return *p;
  // A full worksheet: below everything on it, where it grows to hold the button.
  int bottom = 0;
  // Starting from 0 puts the button at (10, 10) when nothing is taken and the sheet is simply too
  // small for it.
  for (const TRect& t : taken) bottom = std::max(bottom, t.Bottom);
  return {kFreeSpotGap, bottom + kFreeSpotGap};
}

TPoint NearestFreeButtonSpot(const std::vector<TRect>& taken, TSize size, const TPlaatsGeometry& g, TPoint want) {
  // The lower bound of 0 keeps std::clamp valid when the button is wider or higher than the sheet,
  // as its upper limit may not lie below its lower one.
  const int maxX = std::max(0, g.SheetWidth() - size.Width);
  const int maxY = std::max(0, g.SheetHeight() - size.Height);
  const auto overlaps = [&](int x, int y) {
    return std::any_of(taken.begin(), taken.end(), [&](const TRect& t) {
      // Touching edges do not overlap, and no gap is kept here, unlike in FreeButtonSpot: a
      // dropped button may stand right against another.
      return t.Left < x + size.Width && x < t.Right && t.Top < y + size.Height && y < t.Bottom;
    });
  };
  if (!overlaps(want.X, want.Y)) return want;
  // The nearest free spot has, on each axis, the wanted coordinate or one that puts the button
  // against an edge of a taken rectangle or of the worksheet: only those are tried.
  std::vector<int> xs{std::clamp(want.X, 0, maxX), 0, maxX};
  std::vector<int> ys{std::clamp(want.Y, 0, maxY), 0, maxY};
  for (const TRect& t : taken) {
    // A taken rectangle from 100 to 200 offers a button 50 wide the positions 200, just right of
    // it, and 50, just left of it. Positions that would leave the sheet are dropped.
    for (const int x : {t.Right, t.Left - size.Width})
      if (x >= 0 && x <= maxX) xs.push_back(x);
    for (const int y : {t.Bottom, t.Top - size.Height})
      if (y >= 0 && y <= maxY) ys.push_back(y);
  }
  // The ascending order also settles ties: rows are walked from the top and each from the left,
  // and a later spot at equal distance does not replace the first.
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::optional<TPoint> best;
  int64_t bestDistance = 0;
  for (const int y : ys)
    for (const int x : xs) {
      // Squared distances are enough for comparing, and 64 bits are needed for them: an offset of
      // 50000 squared is already beyond 32 bits.
      const int64_t dx = x - want.X;
      const int64_t dy = y - want.Y;
      const int64_t d = dx * dx + dy * dy;
      // The cheap test goes first, since overlaps may walk through all taken rectangles.
      if (best && d >= bestDistance) continue;
      if (overlaps(x, y)) continue;
      best = TPoint{x, y};
      bestDistance = d;
    }
  if (best) return *best;
  int bottom = 0;
  for (const TRect& t : taken) bottom = std::max(bottom, t.Bottom);
  return {std::clamp(want.X, 0, maxX), bottom};
}

std::vector<std::size_t> StackingOrder(const std::vector<TRect>& places) {
  std::vector<std::size_t> order(places.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The result holds indexes into `places`, not places. Tops 50, 20, 20 with lefts 0, 80, 10 give
  // the order 2, 1, 0; the stable sort keeps list order for identical corners.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (places[a].Top != places[b].Top) return places[a].Top < places[b].Top;
    return places[a].Left < places[b].Left;
  });
  return order;
}

bool DropdownAfterPlacing(const Book& book, const TWerkbladButtonFields& button, int year) {
  // A fund's flag is found by BelfondsNr, because Index of a fund button points at its source
  // record.
  if (button.Kind == bkBelfonds && book.Belfondsen.Valid(button.BelfondsNr) && IsTableYear(year))
    return book.Belfondsen[button.BelfondsNr].Dropdown[YearSlot(year)] != 0;
  if (button.Kind == bkGroep && book.Groepen.Valid(button.Index)) return book.Groepen[button.Index].Dropdown != 0;
  return false;
}

// A place of -1 is not filtered out: it reads as 65535 design pixels. ButtonNeverPlaced tells that
// case apart.
std::optional<TPoint> StoredButtonPosition(const Book& book, int year, const TWerkbladButtonFields& button,
                                           const TPlaatsGeometry& g) {
  int x = 0;
  int y = 0;
  switch (button.Kind) {
    case bkBron:
    case bkBelfonds:
      if (!book.Bronnen.Valid(button.Index) || !IsTableYear(year)) return std::nullopt;
      x = book.Bronnen[button.Index].ButtonX[YearSlot(year)];
      y = book.Bronnen[button.Index].ButtonY[YearSlot(year)];
      break;
    case bkGroep:
      if (!book.Groepen.Valid(button.Index)) return std::nullopt;
      x = book.Groepen[button.Index].ButtonX;
      y = book.Groepen[button.Index].ButtonY;
      break;
    case bkFormule:
      if (!book.Formules.Valid(button.Index)) return std::nullopt;
      x = book.Formules[button.Index].ButtonX;
      y = book.Formules[button.Index].ButtonY;
      break;
    default:
      return std::nullopt;
  }
  // Positions are unsigned on the worksheet.
  const int ux = static_cast<uint16_t>(x);
  const int uy = static_cast<uint16_t>(y);
  // Scaling comes before the scroll is taken off, the reverse of StoredCoordinate: 100 at factor
  // 1.5 with scroll 20 gives 130.
  return TPoint{PlaatsButtonsScaled(ux, g.PPIFactor) - g.HScroll, PlaatsButtonsScaled(uy, g.PPIFactor) - g.VScroll};
}

std::vector<TPoint> MarkedButtonTargets(const TMovedButtons& moved, int lead, TPoint p, bool snap, int xsnap,
                                        int ysnap) {
  std::vector<TPoint> targets(moved.size());
  // Without a marked button there is only the unused entry, or none at all, and moved[1] may not
  // be read.
  if (moved.size() < 2) return targets;
  const TMovedButton& first = moved[1];
  int dx = 0;
  int dy = 0;
  if (snap && lead >= 1 && static_cast<std::size_t>(lead) < moved.size()) {
    const TMovedButton& k = moved[static_cast<std::size_t>(lead)];
    // One shift is computed for the leading button and added to all, which keeps their distances.
    // With p.X = 203, the leader 40 to the right and a step of 20, 243 % 20 = 3 gives dx = -3: the
    // leader lands on 240 and the first on 200. The lower right corner is what meets the grid
    // here, whereas VerplaatsPositie snaps the top left.
    if (xsnap > 0) dx = -((p.X + k.X - first.X) % xsnap);
    if (ysnap > 0) dy = -((p.Y + k.Y - first.Y) % ysnap);
  }
  for (std::size_t i = 1; i < moved.size(); ++i)
    targets[i] = {p.X + moved[i].X - first.X + dx, p.Y + moved[i].Y - first.Y + dy};
  return targets;
}

}  // namespace kv
