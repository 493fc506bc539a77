/*
 * Keeps the worksheet size within its limits, finds the buttons that connection ends stand on, and
 * deletes and draws connections. An end is a single number: above kGroepVerbinding it means a
 * group, whose index is what remains after subtracting that constant. Lookups go from an end to a
 * button index, with 0 for none, and from there to the button's group or sub-page. Drawing gets
 * the rectangles from the caller, picks two anchor points and passes them to the arrow routine.
 */
#include "engine/mainwindow/KZVerbindingen.h"

#include <algorithm>
#include <array>

#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/ODialog.h"
#include "engine/core/KZAppState.h"

namespace kv {

namespace detail {

constexpr uint8_t kArrowHead = 13;
constexpr int kVerticalBonus = 15000;

bool IsGroep(int end) { return end > kGroepVerbinding; }

std::vector<int> Leden(const Book& book, int end) {
  const int g = end - kGroepVerbinding;
  if (!book.Groepen.Valid(g)) return {};
  const WGroepen& grp = book.Groepen[g];
  // The stored member count is clamped to the size of the array, so a wrong count in the book
  // cannot make the copy below run past it.
  const int n = std::clamp(grp.AantalLeden, 0, WGroepen::kMaxLeden);
  return std::vector<int>(grp.Bronnr.begin(), grp.Bronnr.begin() + n);
}

}  // namespace detail

TYearSheetSize CheckSheetSize(TBookTables& tables, int year) {
  if (!IsTableYear(year)) return TYearSheetSize{};
  TYearSheetSize& size = tables.YearSheetSizes[static_cast<std::size_t>(YearSlot(year))];
  if (size.Breedte > kMaxSheetWidth || size.Hoogte > kMaxSheetHeight) {
    ShowWarning("Het veldgrootte is groter dan de toegestane afmeting (5000x3000). "
                "Afmetingen teruggezet naar de standaard: 1800x1000. U kunt de waarden "
                "herstellen in het instellingen menu onder uiterlijk.");
    // Written through the reference into the table itself, so the next call finds the corrected
    // size and does not warn again.
    size = TYearSheetSize{};
  }
  return size;
}

int FindVerbindingButton(const TWerkbladState& state, const std::vector<const TWerkbladButtonFields*>& buttons,
                         int end) {
  if (end < 1) return 0;
  if (!detail::IsGroep(end)) {
    const int i = state.ButtonOf(end);
    // An index beyond the list counts as no button, as the state and the list passed in may differ
    // in length.
    return i < static_cast<int>(buttons.size()) ? i : 0;
  }
  const int g = end - kGroepVerbinding;
  // Starts at 1 because index 0 is the answer for no button. Entries may be null and are skipped.
  for (std::size_t i = 1; i < buttons.size(); ++i)
    if (buttons[i] && buttons[i]->Kind == bkGroep && buttons[i]->Index == g) return static_cast<int>(i);
  return 0;
}

int VerbindingButtonEnd(const TWerkbladState& state, const std::vector<const TWerkbladButtonFields*>& buttons,
                        int end) {
  if (end > kGroepVerbinding) return end;
  const int i = FindVerbindingButton(state, buttons, end);
  const TWerkbladButtonFields* b = i > 0 && i < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(i)] : nullptr;
  // If source 5 is found on the button of group 2, the result is kGroepVerbinding + 2; without a
  // button the end comes back unchanged.
  return b && b->Kind == bkGroep ? kGroepVerbinding + b->Index : end;
}

int VerbindingSubPagina(const TWerkbladState& state, const std::vector<const TWerkbladButtonFields*>& buttons,
                        int end) {
  const int i = FindVerbindingButton(state, buttons, end);
  const TWerkbladButtonFields* b = i > 0 && i < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(i)] : nullptr;
  return b ? b->SubPagina : 0;
}

bool DeleteVerbinding(Book& book, int from, int to, int year, int curBoekjaar, TVerbindingSheet& sheet) {
  sheet.Release(from);
  sheet.Release(to);
  for (int i = 1; i <= book.Verbindingen.Count(); ++i) {
    const WVerbindingen& v = book.Verbindingen[i];
    if (v.VanBron != from || v.NaarBron != to || v.Jaar != year) continue;
    // The reference v must not be used after this, and the loop may not go on with it; hence the
    // return right after the redraw.
    book.Verbindingen.Delete(i);
    if (year == curBoekjaar) sheet.RedrawVerbindingen();
    return true;
  }
  return false;
}

void DeleteVerbindingen(Book& book, int from, int to, int year, int curBoekjaar, TVerbindingSheet& sheet) {
  auto del = [&](int a, int b) { DeleteVerbinding(book, a, b, year, curBoekjaar, sheet); };
  const bool fromGroep = detail::IsGroep(from), toGroep = detail::IsGroep(to);
  if (fromGroep && toGroep) {
    // For group A with members 3 and 4 and group B with member 7 the deletes run 3 to B, 4 to B, A
    // to 7, 3 to 7, 4 to 7 and last, below, A to B. Pairs without a connection do no harm:
    // DeleteVerbinding returns false.
    const std::vector<int> first = detail::Leden(book, from), second = detail::Leden(book, to);
    for (int m : first) del(m, to);
    for (int m : second) del(from, m);
    for (int a : first)
      for (int b : second) del(a, b);
  } else if (fromGroep) {
    for (int m : detail::Leden(book, from)) del(m, to);
  } else if (toGroep) {
    for (int m : detail::Leden(book, to)) del(from, m);
  }
  del(from, to);
}

TVerbindingLijn VerbindingAnchors(const TRect& from, const TRect& to) {
  auto anchors = [](const TRect& r) {
    const int w = r.Width() / 2, h = r.Height() / 2;
    return std::array<TPoint, 4>{TPoint{r.Left + w, r.Top}, TPoint{r.Left + w, r.Bottom},
                                 TPoint{r.Left, r.Top + h}, TPoint{r.Right, r.Top + h}};
  };
  // The order top, bottom, left, right matters: the bonus below goes to indexes 0 and 1.
  const auto a = anchors(from), b = anchors(to);
  TVerbindingLijn best{a[0], b[0]};
  long long bestDistance = 0;
  bool first = true;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const long long dx = a[static_cast<std::size_t>(i)].X - b[static_cast<std::size_t>(j)].X;
      const long long dy = a[static_cast<std::size_t>(i)].Y - b[static_cast<std::size_t>(j)].Y;
      long long d = dx * dx + dy * dy;
      // Distances are squared, so the bonus is too. From a button at (0,0)-(100,40) to one at
      // (150,100)-(250,140), bottom to top measures 26100 and right to left 12500; with the bonus
      // the first drops to 11100 and wins.
      if (i < 2 && j < 2) d -= detail::kVerticalBonus;
      // The flag is needed because the bonus can make distances negative, so no start value such
      // as 0 would do. On a tie the earlier pair stays.
      if (first || d < bestDistance) {
        best = {a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(j)]};
        bestDistance = d;
        first = false;
      }
    }
  return best;
}

void DrawVerbinding(TCanvas& canvas, const TRect& from, const TRect& to, TColor color) {
  const TVerbindingLijn line = VerbindingAnchors(from, to);
  DrawArrowHead(canvas, line.From.X, line.From.Y, line.To.X, line.To.Y, detail::kArrowHead, color);
}

void DrawVerbindingen(TCanvas& canvas, const Book& book, int year, TColor color,
                      const std::function<std::optional<TRect>(int end)>& buttonRect) {
  if (!book.Opties.ShowArrows) return;
  for (const WVerbindingen& v : book.Verbindingen) {
    if (v.Jaar != year || v.VanBron == 0 || v.NaarBron == 0) continue;
    const std::optional<TRect> from = buttonRect(v.VanBron);
    const std::optional<TRect> to = buttonRect(v.NaarBron);
    // Both rectangles are needed; a connection with one hidden end is left out as a whole.
    if (!from || !to) continue;
    DrawVerbinding(canvas, *from, *to, color);
  }
}

}  // namespace kv
