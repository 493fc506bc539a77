// The ribbon's arithmetic without any widget: heights from the font, caption widths, the order
// of panels and of the controls in a panel, laying out a panel's columns and rows, folding
// panels when the width runs short, keyboard marks, the hidden-items indicator, the captions
// of menus and of two-line actions, the options-menu tags and the toolbar editor's list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KVColors.h"

namespace kv {

// Measures a text in the ribbon's font (pixels).
using TTextWidth = std::function<int(const std::string&)>;

// ---- Heights ----------------------------------------------------------------------------------

struct TRibHeights {
  int PanelHeight = 0;        // 3h + 59
  int LargeButtonHeight = 0;  // 2h + 47
  int CaptionHeight = 0;      // h + 6, the caption strip at a panel's bottom
  bool operator==(const TRibHeights&) const = default;
};
// h: the text height of "fgK" in the ribbon's font.
TRibHeights RibHeights(int textHeight);

// The ribbon's own height: folded, only the tab row; with hidden tabs, the panel + 8; else
// the tab row + the panel + 8.
int RibbonHeight(bool folded, bool hideTabs, int tabRowBottom, int panelHeight);

// ---- Caption widths ---------------------------------------------------------------------------

// Width a caption needs: with `twoLine` and a CR, the wider of the parts before and after it
// (line feeds removed); otherwise the whole text; plus the font size in points; never below
// 42 (also for an empty text).
int RibCaptionWidth(const std::string& text, bool twoLine, int fontSizePt, const TTextWidth& width);
inline constexpr int kRibMinCaptionWidth = 42;

// A two-line caption (with a CR) as CenterActionCaptions leaves it. Dark: the shorter line is
// prefixed with blanks when the two differ by more than two blanks' width; light: runs of
// blanks become one (a lone blank becomes empty). Captions without a CR stay as they are.
std::string CenteredActionCaption(const std::string& caption, bool dark, const TTextWidth& width);

// Menu captions: a folded panel's items lose their line feeds and turn CRs into blanks, except
// where a word was broken at a hyphen ("Herbe-" over "rekenen" is "Herberekenen"); the styled
// menu turns each CR LF pair into a blank; the toolbar editor also drops "&".
std::string RibMenuCaption(const std::string& caption);
std::string StyledMenuCaption(const std::string& caption);
std::string ToolbarEditCaption(const std::string& caption);

// ---- Order of panels and controls -------------------------------------------------------------

// Order numbers 1, 2, ... of the panels of one page by increasing left edge (panels at the
// same left keep their child order).
std::vector<int> PanelOrderByLeft(const std::vector<int>& lefts);

struct TRibPlacedControl {
  int Left = 0;
  int Top = 0;
  bool ColumnZero = false;  // the fold button always belongs to column 0
};
struct TRibControlOrder {
  std::vector<int> Sorted;  // child indexes by Left x 1000 + Top
  std::vector<int> Column;  // per child index
};
TRibControlOrder SortControlLeft(const std::vector<TRibPlacedControl>& controls);

// ---- Laying out a panel -----------------------------------------------------------------------

enum class TRibCtlKind : uint8_t {
  Other,           // check boxes, combo boxes, small or side-glyph buttons: keep their size
  RibButtonLarge,  // a push button with its image above the caption
  RibSpeedLarge,   // a speed button with its glyph above the caption, not small
  RibSpeedOther,   // any other speed button
};

struct TRibLayoutControl {
  bool Visible = true;
  bool Aligned = false;   // the caption label
  bool Launcher = false;  // the panel's launcher button
  TRibCtlKind Kind = TRibCtlKind::Other;
  int Column = 0;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int AutoWidth = 0;  // the width the large kinds take
  int Spacing = 3;    // a speed button's gap after its column
};

struct TRibPanelMetrics {
  int PanelHeight = 0;
  int CaptionHeight = 0;
  int LargeButtonHeight = 70;
  int FixedRows = -1;     // RibFixedNrOfRows
  bool Folded = false;
  int CaptionWidth = 0;   // width of the group name without line breaks
};

// Places the controls (given in sorted order) column by column and returns the panel's width:
// at least the caption + 12 unless the panel is folded.
int ScalePanelLayout(std::vector<TRibLayoutControl>& controls, const TRibPanelMetrics& m);

// ---- Fitting the panels of a page to the width ------------------------------------------------

class TRibPanelFitter {
public:
  virtual ~TRibPanelFitter() = default;
  virtual int UsedWidth() const = 0;       // sum of the visible panels' widths
  virtual void Fold(int order) = 0;        // a panel that may not fold stays as it is
  virtual void Restore(int order) = 0;
};

// Unfolds panels from the left while there is room, or folds them from the right until the
// page fits; `unfolded` is the page's count of unfolded panels and is kept up to date.
void FitPanelsToWidth(TRibPanelFitter& fitter, int availableWidth, int panelCount, int& unfolded);

// ---- Keyboard navigation ----------------------------------------------------------------------

// The panel a key chooses (1..9), 0 for none: main-keyboard 1..8 only while no panel is
// preselected, keypad 1..9 at any time. Keys are the character codes of digits.
int PanelNumberFromKey(int key, bool keypad, bool panelPreselected);
// The sorted position a letter A..Z starts (1..26), 0 for other keys.
int LetterPositionFromKey(int key);

inline constexpr TColor kRibMarkPanelColor = clLime;
// The background of the letter of a key control in row `row` (0-based) of its column.
TColor RibLetterMarkColor(int row);

struct TRibMarkControl {
  int Left = 0;
  int Width = 0;
  bool Visible = true;
  bool Enabled = true;
  bool KeyControl = false;
};
struct TRibLetterMark {
  int X = 0;
  char Letter = 'A';
  TColor Color = clYellow;
  bool operator==(const TRibLetterMark&) const = default;
};
// The letter marks of a panel's children in sorted order (position j is letter 64 + j);
// `mWidth` is the width of "M".
std::vector<TRibLetterMark> RibLetterMarks(const std::vector<TRibMarkControl>& sorted, int mWidth);

// ---- Hidden-items indicator -------------------------------------------------------------------

// " ,Groep: " + name for every hidden panel, then (unless the tabs are hidden) " ,Tab: " +
// caption for every hidden tab.
std::string HiddenItemsText(const std::vector<std::string>& hiddenPanels, const std::vector<std::string>& hiddenTabs,
                            bool hideTabs);
// "Verborgen: " + the text without its first two characters.
std::string HiddenItemsHint(const std::string& text);

// ---- Options menu -----------------------------------------------------------------------------

inline constexpr int kRibTagTabBase = 100000;  // + page index: hide that tab
inline constexpr int kRibTagMinimize = 100100;
inline constexpr int kRibTagToolbarShow = 100101;
inline constexpr int kRibTagLargeImages = 100102;
inline constexpr int kRibTagHiddenPanels = 100103;
inline constexpr int kRibTagAllowCollapse = 100104;
inline constexpr int kRibTagHints = 100105;
inline constexpr int kRibTagLocationBase = 100200;     // + location 0..4
inline constexpr int kRibTagHiddenPanelBase = 100300;  // + item 0..9
inline constexpr int kRibHiddenPanelItems = 10;
inline constexpr int kRibbonHelpContext = 3201;

// ---- Toolbar editor ---------------------------------------------------------------------------

struct TTBEditItem {
  std::string Caption;  // "------" for a separator
  int ImageIndex = -1;
  int Position = 0;     // the toolbar button the item stands for; kNewSeparator for a new one
  bool operator==(const TTBEditItem&) const = default;
};

class TTBEditList {
public:
  static constexpr int kNewSeparator = 1000;
  static constexpr const char* kSeparatorCaption = "------";

  std::vector<TTBEditItem> Items;
  int Selected = -1;

  void MoveUp();
  void MoveDown();
  bool Delete();  // false (a beep) when nothing is selected
  // A new separator at the selected place (the selected item and those after it move down);
  // at the end when nothing is selected.
  void AddSeparator();
  // What "OK" builds, left to right: the toolbar position of an action button to keep, or -1
  // for a separator. `isAction(position)` tells whether the old button there had an action.
  std::vector<int> Result(const std::function<bool(int position)>& isAction) const;

private:
  void Swap(int a, int b);
};

}  // namespace kv
