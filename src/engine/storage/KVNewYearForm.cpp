/*
 * Turns the book's first and last year, its options and the session's selected year into captions,
 * limits and start positions, and the user's choices back into a range of years or stored options.
 */
#include "engine/storage/KVNewYearForm.h"

#include <algorithm>

#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
namespace {

// The running calendar year cannot be closed while the book has a year after the first.
bool LastYearIsRunning(const Book& book, const Session& session) {
  return book.LastBoekjaar >= session.SelBoekjaar && book.LastBoekjaar > book.FirstBoekjaar;
}

}  // namespace
}  // namespace detail

TNewYearView NewYearView(const Book& book, const Session& session) {
  const TOpties& o = book.Opties;
  const int first = book.FirstBoekjaar;
  const int last = book.LastBoekjaar;
  TNewYearView v;
  v.RadioButton1Caption = std::to_string(first - 1);
  v.RadioButton2Caption = std::to_string(last + 1);
  // 1981 is thus the earliest year that can be added in front.
  v.RadioButton1Enabled = first >= 1982;
  v.RadioButton2Enabled = last != 2050;

  v.RadioButton3Caption = "van " + std::to_string(first) + " t/m";
  v.TotMin = first;
  // In a book of one year last - 1 lies before first; max keeps the upper limit from dropping
  // below TotMin.
  v.TotMax = std::max(first, last - 1);
  v.TotPos = first;
  v.TotlabelCaption = "t/m " + std::to_string(last);
  v.VanMin = std::min(first + 1, last);
  v.VanMax = last;
  v.VanPos = last;

  v.AutoNewYear = o.AskForNewYear;
  v.CloseYears = o.LastClosedYear > 1900;
  v.Label6Caption = std::to_string(first);
  const bool running = detail::LastYearIsRunning(book, session);
  v.SelectorStart = first;
  // With years 2020 to 2024 and 2024 selected, the selector ends at 2023.
  v.SelectorEnd = running ? session.SelBoekjaar - 1 : last;
  if (o.LastClosedYear > 1900)
    v.SelectorYear = o.LastClosedYear;
  else
    v.SelectorYear = running ? session.SelBoekjaar - 1 : last;
  v.ShowLockedIcon = o.ShowLockedIcon;
  return v;
}

std::string CopyLayoutCaption(const Book& book, bool beforeFirst) {
  return "Layout kopieren van " + std::to_string(beforeFirst ? book.FirstBoekjaar : book.LastBoekjaar);
}

TNewYearButtons NewYearPageButtons(int page) { return {page == 0, page == 1, page == 2}; }

bool DeleteRange(const Book& book, bool fromFirst, int totPos, int vanPos, int& delFromYear, int& delToYear) {
  // This test must precede the clamps: with one year their lower bound would exceed the upper,
  // which std::clamp does not allow. The output years stay untouched.
  if (book.FirstBoekjaar >= book.LastBoekjaar) {
    ShowInformation(kKeepOneYear);
    return false;
  }
  // The fields keep within their ranges, so that one year always stays.
  if (fromFirst) {
    delFromYear = book.FirstBoekjaar;
    // For 2020 to 2024 a totPos of 2030 gives 2020 to 2023, so 2024 stays.
    delToYear = std::clamp(totPos, book.FirstBoekjaar, book.LastBoekjaar - 1);
  } else {
    delFromYear = std::clamp(vanPos, book.FirstBoekjaar + 1, book.LastBoekjaar);
    delToYear = book.LastBoekjaar;
  }
  return true;
}

void StoreClosedYears(TOpties& o, bool closeYears, int year, bool showLockedIcon) {
  // 1900 stands for no closed year: NewYearView ticks CloseYears only above it.
  o.LastClosedYear = static_cast<uint16_t>(closeYears ? year : 1900);
  o.ShowLockedIcon = showLockedIcon;
}

}  // namespace kv
