/*
 * Works out where the ribbon's panels and controls go, how wide and high they are, and which texts
 * and key marks they show, from plain numbers and strings. Text widths come from the caller's
 * callback and folding goes through TRibPanelFitter, so nothing here touches a widget.
 * SortControlLeft gives the order and the column numbers that ScalePanelLayout expects, and
 * RibLetterMarks needs its controls in sorted order too. The letter it gives to position j is the
 * one LetterPositionFromKey turns back into j. The functions keep no state between calls; only
 * TTBEditList holds data, its items and the selected index.
 */
#include "engine/components/ribbon/RibLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace detail {
namespace {

std::string WithoutChars(std::string text, const std::string& chars) {
  text.erase(std::remove_if(text.begin(), text.end(), [&](char c) { return chars.find(c) != std::string::npos; }),
             text.end());
  return text;
}

std::string CrToBlank(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

}  // namespace
}  // namespace detail

TRibHeights RibHeights(int textHeight) {
  return {3 * textHeight + 59, 2 * textHeight + 47, textHeight + 6};
}

int RibbonHeight(bool folded, bool hideTabs, int tabRowBottom, int panelHeight) {
  if (folded) return tabRowBottom;
  if (hideTabs) return panelHeight + 8;
  return tabRowBottom + panelHeight + 8;
}

// The parts are measured without line feeds, because after a CR LF break the second part would
// otherwise start with one. A text 30 wide at 9 points comes to 39 and is raised to 42; one 50
// wide gives 59.
int RibCaptionWidth(const std::string& text, bool twoLine, int fontSizePt, const TTextWidth& width) {
  if (text.empty()) return kRibMinCaptionWidth;
  int w = 0;
  const std::size_t cr = text.find('\r');
  if (twoLine && cr != std::string::npos) {
    const std::string first = detail::WithoutChars(text.substr(0, cr), "\n");
    const std::string second = detail::WithoutChars(text.substr(cr + 1), "\n");
    w = std::max(width(first), width(second));
  } else {
    w = width(text);
  }
  return std::max(w + fontSizePt, kRibMinCaptionWidth);
}

// Centres the shorter line by blanks in front of it, about half the difference in width. With
// lines of 100 and 40 and a blank of 4, the difference of 60 exceeds 8, so 60 / 8 = 7 blanks (28
// pixels) are added. In the dark case the break comes back as CR LF, even when the caption held a
// lone CR.
std::string CenteredActionCaption(const std::string& caption, bool dark, const TTextWidth& width) {
  const std::size_t cr = caption.find('\r');
  if (cr == std::string::npos) return caption;
  if (!dark) return CollapseSpaces(caption);
  std::string first = caption.substr(0, cr);
  std::size_t after = cr + 1;
  if (after < caption.size() && caption[after] == '\n') ++after;
  std::string second = caption.substr(after);
  const int w1 = width(first);
  const int w2 = width(second);
  // At least 1, since the blank's width is a divisor below.
  const int blank = std::max(1, width(" "));
  const int diff = std::abs(w1 - w2);
  if (diff > 2 * blank) {
    const std::string pad(static_cast<std::size_t>(diff / (2 * blank)), ' ');
    if (w1 < w2)
      first = pad + first;
    else
      second = pad + second;
  }
  return first + "\r\n" + second;
}

std::string RibMenuCaption(const std::string& caption) {
  const std::string lines = detail::WithoutChars(caption, "\n");
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != '\r') {
      out += lines[i];
      continue;
    }
    // A word broken at a hyphen ("Herbe-" over "rekenen") is one word on one line: before a
    // small letter the hyphen was only the break's, before a capital it stays.
    const std::size_t n = out.size();
    // The hyphen must follow a letter to count as a word break; after a blank it is a dash and the
    // CR becomes a blank. The cast to unsigned char is needed because isalpha is undefined for
    // negative char values.
    const bool broken = n >= 2 && out[n - 1] == '-' && std::isalpha(static_cast<unsigned char>(out[n - 2]));
    std::size_t next = i + 1;
    // An accelerator mark may stand before the letter that decides, so it is looked past here but
    // still copied: "Herbe-", CR, "&rekenen" becomes "Herbe&rekenen".
    if (next < lines.size() && lines[next] == '&') ++next;
    if (!broken) {
      out += ' ';
    } else if (next < lines.size() && std::islower(static_cast<unsigned char>(lines[next]))) {
      out.pop_back();
    }
  }
  return out;
}

// Only a complete CR LF pair is replaced; a lone CR or a lone LF is copied as it is.
std::string StyledMenuCaption(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n') {
      out += ' ';
      ++i;
    } else {
      out += caption[i];
    }
  }
  return out;
}

std::string ToolbarEditCaption(const std::string& caption) {
  return detail::CrToBlank(detail::WithoutChars(caption, "\n&"));
}

// Sorts the indexes and then inverts the result, so that order[i] is the number of child i. Left
// edges 50, 10, 30 sort as children 1, 2, 0 and give 3, 1, 2.
std::vector<int> PanelOrderByLeft(const std::vector<int>& lefts) {
  std::vector<int> idx(lefts.size());
  std::iota(idx.begin(), idx.end(), 0);
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return lefts[a] < lefts[b]; });
  std::vector<int> order(lefts.size());
  for (std::size_t k = 0; k < idx.size(); ++k) order[idx[k]] = static_cast<int>(k) + 1;
  return order;
}

TRibControlOrder SortControlLeft(const std::vector<TRibPlacedControl>& controls) {
  TRibControlOrder out;
  out.Sorted.resize(controls.size());
  std::iota(out.Sorted.begin(), out.Sorted.end(), 0);
  // Left weighs over Top only while Top stays within 0..999. The 64-bit product keeps a large Left
  // from overflowing.
  auto key = [&](int i) { return static_cast<int64_t>(controls[i].Left) * 1000 + controls[i].Top; };
  std::stable_sort(out.Sorted.begin(), out.Sorted.end(), [&](int a, int b) { return key(a) < key(b); });
  out.Column.assign(controls.size(), 0);
  int column = 0;
  for (std::size_t k = 0; k < out.Sorted.size(); ++k) {
    const int i = out.Sorted[k];
    // A new column starts only where the left edge grows, so lefts 6, 6, 80 give columns 0, 0, 1.
    // A ColumnZero control reports 0 but still takes part in this comparison.
    if (k > 0 && controls[i].Left > controls[out.Sorted[k - 1]].Left) ++column;
    out.Column[i] = controls[i].ColumnZero ? 0 : column;
  }
  return out;
}

// Goes through the controls once, with x as the left edge of the next new column. The variables
// rows, row, rowHeight and topMargin describe the column opened last, so the controls of one
// column must follow each other.
int ScalePanelLayout(std::vector<TRibLayoutControl>& controls, const TRibPanelMetrics& m) {
  int x = 6;
  std::vector<int> columnX;
  auto colX = [&](int col) -> int& {
    // -1 marks a column that has no place yet; x starts at 6, so a placed column is never
    // negative. The reference is valid only until the next resize, which is why colX is called
    // anew each time.
    if (col >= static_cast<int>(columnX.size())) columnX.resize(static_cast<std::size_t>(col) + 1, -1);
    return columnX[static_cast<std::size_t>(col)];
  };
  int rows = 1;
  int row = 1;
  int rowHeight = 0;
  int topMargin = 3;
  for (std::size_t k = 0; k < controls.size(); ++k) {
    TRibLayoutControl& c = controls[k];
    if (!c.Visible || c.Aligned || c.Launcher) continue;
    if (colX(c.Column) >= 0) {
      c.Left = colX(c.Column);
      // In a column of one row a further control gets the column's left edge but keeps its own
      // Top.
      if (rows >= 2) {
        c.Top = (rowHeight - c.Height) / 2 + (row - 1) * rowHeight + topMargin;
        ++row;
      }
      continue;
    }
    // The first control of a column fixes its rows (itself and up to two more below it) and
    // its width.
    c.Left = x;
    colX(c.Column) = x;
    rows = 1;
    int columnWidth = c.Width;
    for (std::size_t n = k + 1; n < controls.size() && n <= k + 2; ++n) {
      if (controls[n].Column != c.Column) continue;
      ++rows;
      columnWidth = std::max(columnWidth, controls[n].Width);
    }
    // A fixed row count does not apply to a lone control higher than 40, so a large button keeps
    // the full height of the panel.
    if (m.FixedRows > 0 && (rows > 1 || c.Height <= 40)) rows = m.FixedRows;
    topMargin = rows == 2 ? 8 : 3;
    // With the sizes of RibHeights one row is exactly as high as a large button: for a text height
    // of 13 that is 98 - 19 - 6 = 73. Two rows get (98 - 19 - 16) / 2 = 31 each, three rows 73 / 3
    // = 24.
    rowHeight = (m.PanelHeight - m.CaptionHeight - 2 * topMargin) / rows;
    row = 1;
    if (c.Kind == TRibCtlKind::RibButtonLarge || c.Kind == TRibCtlKind::RibSpeedLarge) {
      c.Width = c.AutoWidth;
      c.Height = m.LargeButtonHeight;
      columnWidth = c.Width;
    }
    c.Top = (rowHeight - c.Height) / 2 + (row - 1) * rowHeight + topMargin;
    ++row;
    const bool speed = c.Kind == TRibCtlKind::RibSpeedLarge || c.Kind == TRibCtlKind::RibSpeedOther;
    x += speed ? c.Spacing + columnWidth : columnWidth + 6;
  }
  return m.Folded ? x : std::max(x, m.CaptionWidth + 12);
}

// Panels 1..unfolded count as open and the later ones as folded. The count is clamped first
// because the number of panels may have changed since the last call.
void FitPanelsToWidth(TRibPanelFitter& fitter, int availableWidth, int panelCount, int& unfolded) {
  unfolded = std::clamp(unfolded, 0, panelCount);
  if (fitter.UsedWidth() < availableWidth) {
    while (unfolded < panelCount) {
      ++unfolded;
      fitter.Restore(unfolded);
      // The width of an unfolded panel is known only after Restore, so each panel is tried and
      // folded again when the page has become too wide.
      if (fitter.UsedWidth() > availableWidth) {
        fitter.Fold(unfolded);
        --unfolded;
        break;
      }
    }
    return;
  }
  while (fitter.UsedWidth() >= availableWidth && unfolded > 0) {
    --unfolded;
    // Folds every panel after the new count, not just the next one, so that panels still open
    // beyond it are folded as well. The loop also ends when a panel refuses to fold, since
    // unfolded drops each round.
    for (int order = unfolded + 1; order <= panelCount; ++order) fitter.Fold(order);
  }
}

int PanelNumberFromKey(int key, bool keypad, bool panelPreselected) {
  if (key < '1' || key > '9') return 0;
  const int n = key - '0';
  if (keypad) return n;
  if (panelPreselected || n > 8) return 0;
  return n;
}

// 'A' is code 65, so A gives 1 and Z gives 26; small letters give 0.
int LetterPositionFromKey(int key) { return (key >= 'A' && key <= 'Z') ? key - 64 : 0; }

TColor RibLetterMarkColor(int row) {
  switch (row) {
    case 0: return clYellow;
    case 1: return clBtnFace;
    default: return clWhite;  // the third row, and any further one
  }
}

// Position 0 gets no mark, as letters start at position 1, and 26 is the last position with a
// letter. Hidden and disabled controls get no mark either, yet they use up their letter and their
// row, so the other letters do not shift.
std::vector<TRibLetterMark> RibLetterMarks(const std::vector<TRibMarkControl>& sorted, int mWidth) {
  std::vector<TRibLetterMark> marks;
  int row = 0;
  int previousLeft = -1;
  bool previousWasKey = false;
  for (std::size_t j = 0; j < sorted.size() && j <= 26; ++j) {
    const TRibMarkControl& c = sorted[j];
    if (!c.KeyControl) {
      previousWasKey = false;
      continue;
    }
    // Rows of a column: consecutive key controls with the same left edge.
    row = (previousWasKey && c.Left == previousLeft) ? row + 1 : 0;
    previousLeft = c.Left;
    previousWasKey = true;
    if (!c.Visible || !c.Enabled || j == 0) continue;
    // Each further row shifts its mark by one and a half "M", so marks in one column do not cover
    // each other. With Left 10, Width 60 and an "M" of 12 the rows start at 22, 40 and 58.
    const double x = c.Left + c.Width / 2.0 - 1.5 * mWidth + row * 1.5 * mWidth;
    marks.push_back({std::max(1, static_cast<int>(std::lround(x))), static_cast<char>(64 + j), RibLetterMarkColor(row)});
  }
  return marks;
}

std::string HiddenItemsText(const std::vector<std::string>& hiddenPanels, const std::vector<std::string>& hiddenTabs,
                            bool hideTabs) {
  std::string text;
  for (const std::string& p : hiddenPanels) text += " ,Groep: " + p;
  if (!hideTabs)
    for (const std::string& t : hiddenTabs) text += " ,Tab: " + t;
  return text;
}

// The two characters dropped are the " ," in front of the first entry; the later ones remain as
// separators.
std::string HiddenItemsHint(const std::string& text) {
  return "Verborgen: " + (text.size() > 2 ? text.substr(2) : std::string());
}

void TTBEditList::Swap(int a, int b) {
  std::swap(Items[static_cast<std::size_t>(a)], Items[static_cast<std::size_t>(b)]);
}

void TTBEditList::MoveUp() {
  if (Selected <= 0 || Selected >= static_cast<int>(Items.size())) return;
  Swap(Selected, Selected - 1);
  --Selected;
}

void TTBEditList::MoveDown() {
  if (Selected < 0 || Selected + 1 >= static_cast<int>(Items.size())) return;
  Swap(Selected, Selected + 1);
  ++Selected;
}

// The selection keeps its index and so moves to the item that followed; after deleting the last
// item nothing is selected.
bool TTBEditList::Delete() {
  if (Selected < 0 || Selected >= static_cast<int>(Items.size())) return false;
  Items.erase(Items.begin() + Selected);
  if (Selected >= static_cast<int>(Items.size())) Selected = -1;
  return true;
}

// Appends the separator and swaps it forward, which keeps the order of the others. With four items
// and index 1 selected it goes from 4 to 1 and is then the selected item.
void TTBEditList::AddSeparator() {
  Items.push_back({kSeparatorCaption, -1, kNewSeparator});
  int at = static_cast<int>(Items.size()) - 1;
  const int target = (Selected >= 0 && Selected < at) ? Selected : at;
  while (at > target) {
    Swap(at, at - 1);
    --at;
  }
  Selected = at;
}

std::vector<int> TTBEditList::Result(const std::function<bool(int position)>& isAction) const {
  std::vector<int> out;
  // The test for a new separator comes first, so isAction is never asked about kNewSeparator,
  // which is no toolbar position.
  for (const TTBEditItem& item : Items)
    out.push_back(item.Position != kNewSeparator && isAction(item.Position) ? item.Position : -1);
  return out;
}

}  // namespace kv
