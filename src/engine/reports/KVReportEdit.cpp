/*
 * Carries out the edits on the report worksheet. A cell is kept in two places: its text in the
 * sheet (calc_.Sheet()) and its flags and decimals in the view (calc_.View()). Edits that touch
 * texts write to the sheet and then have the whole report calculated, except a plain text that
 * Commit can show directly; the format commands change only the view. CutCopy remembers no more
 * than a mode and a range, which PasteCells reads when it runs, so the source cells must still be
 * intact at that moment. Most format commands therefore drop a pending cut or copy first.
 */
#include "engine/reports/KVReportEdit.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/reports/KVReportSheet.h"

namespace kv {

namespace {

constexpr const char* kReportEditModule = "KVRapport";

// Cells of the selection, clipped to the worksheet.
template <class F>
void ForReportSelection(const TGridRect& sel, F&& visit) {
  // The limits are the full worksheet, not the used RowCount and ColCount, so cells outside the
  // used part get formats too. A selection that starts at row 0 is visited from row 1, and one
  // that lies wholly outside visits nothing.
  for (int c = std::max(1, sel.Left); c <= std::min(kReportColumns, sel.Right); ++c)
    for (int r = std::max(1, sel.Top); r <= std::min(kReportRows, sel.Bottom); ++r) visit(c, r);
}

// For code that addresses a single cell directly, such as a selection's top-left one, and so does
// without the clipping of ForReportSelection.
bool ReportCellInSheet(int column, int row) {
  return column >= 1 && column <= kReportColumns && row >= 1 && row <= kReportRows;
}

// Copies the text piece by piece and goes on searching behind each match, so the replacement is
// not searched itself: "A" by "AA" in "BAB" gives "BAAB". `search` must not be empty, because
// `from` would then stay where it is and the loop would not end; SearchAndReplace skips its loop
// for an empty one.
std::string ReplaceAllExact(const std::string& text, const std::string& search, const std::string& replacement) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
    out.append(text, from, at - from);
    out += replacement;
    from = at + search.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace

bool TReportEditor::IsCellReferenced(const std::string& address) const {
  const TReportSheet& sheet = calc_.Sheet();
  const std::string wanted = AnsiUpperCase(address);
  for (int c = 1; c <= sheet.ColCount; ++c)
    for (int r = 1; r <= sheet.RowCount; ++r) {
      const ReportEntry& e = sheet.Cell(c, r);
      if (e.Text.empty()) continue;
      std::string up = AnsiUpperCase(e.Text);
      // A plain text may happen to hold an address without using it, so only formulas and #LIJST(
      // lists count.
      if (!e.IsFormula && !up.starts_with("#LIJST(")) continue;
      // Absolute and relative addresses must compare equal: "$A$1" becomes "A1".
      RemoveChar(up, '$');
      if (up.find(wanted) != std::string::npos) return true;
    }
  return false;
}

// Stores the text and then picks between a full calculation and showing the one cell. An emptied
// cell goes straight to the calculation, since formulas may have counted it.
bool TReportEditor::Commit(int column, int row, const std::string& text) {
  ReportChanged = true;
  ReportEntry& e = calc_.Sheet().Cell(column, row);
  // A number or formula that the text replaces may count in a range (SOM(A1,A5) does not name
  // A3): the sheet is calculated again, or such a total would keep the old figure.
  const bool wasPlainText = e.Text.empty() || (!e.IsNumber && !e.IsFormula && e.Text[0] != '#' && e.Text[0] != '$');
  e.Text = text;
  if (!text.empty()) {
    double number = 0;
    // The tests run from cheap to costly: IsCellReferenced walks the whole used sheet and is
    // reached only when the others fail. `number` is needed only for the call; the value itself
    // comes from the calculation.
    const bool calculate = text[0] == '#' || text[0] == '$' || text[0] == '=' ||
                           ParseNumber(text, number, false, calc_.Context().fs) || !wasPlainText ||
                           IsCellReferenced(CellAddress(column, row));
    if (!calculate) {
      PutReportText(calc_, column, row, text);
      // Nothing calculates this cell now, so its flags are set here: a leftover cfFloat would
      // still mark it as a number.
      uint32_t& flags = Flags(column, row);
      flags = (flags & ~cfFloat) | cfText;
      return false;
    }
    if (AnsiUpperCase(text).starts_with("#LIJST("))
      calc_.View().Cell(column, row).Text = calc_.Functions().FillList(column, row, true, calc_);
  }
  calc_.CalculateReport();
  return true;
}

void TReportEditor::ClearCells(const TGridRect& sel) {
  ReportChanged = true;
  // The sheet is calculated once after the loop, not once per cell.
  ForReportSelection(sel, [this](int c, int r) { calc_.Sheet().Cell(c, r).Text.clear(); });
  calc_.CalculateReport();
}

// ---- Formats --------------------------------------------------------------------------------------

void TReportEditor::ToggleCellFlag(const TGridRect& sel, uint32_t flag) {
  // PasteCells reads flags at the moment of pasting, so a copy left pending would pick up the
  // formats changed here.
  CancelCutCopy();
  ReportChanged = true;
  if (!ReportCellInSheet(sel.Left, sel.Top)) return;
  // Decided once, before the loop: the top-left cell is the first one changed, and asking it again
  // would give the opposite answer for the cells after it.
  const bool remove = (Flags(sel.Left, sel.Top) & flag) != 0;
  ForReportSelection(sel, [this, flag, remove](int c, int r) {
    uint32_t& f = Flags(c, r);
    f = remove ? f & ~flag : f | flag;
  });
}

void TReportEditor::Align(const TGridRect& sel, TReportAlign how) {
  CancelCutCopy();
  ReportChanged = true;
  ForReportSelection(sel, [this, how](int c, int r) {
    uint32_t& f = Flags(c, r);
    // Both flags go first, so a cell cannot end up centred and right-aligned at once. Left is the
    // absence of both.
    f &= ~(cfRightAlign | cfCentre);
    if (how == raMiddle) f |= cfCentre;
    if (how == raRight) f |= cfRightAlign;
  });
}

void TReportEditor::Outline(const TGridRect& sel, bool doubleLines) {
  CancelCutCopy();
  ReportChanged = true;
  const uint32_t left = doubleLines ? cfThickLeft : cfLineLeft;
  const uint32_t right = doubleLines ? cfThickRight : cfLineRight;
  const uint32_t top = doubleLines ? cfThickTop : cfLineTop;
  const uint32_t bottom = doubleLines ? cfThickBottom : cfLineBottom;
  // The edges are compared with the selection as given, while the visit is clipped: with Top at 0
  // no visited row equals it and no top line is drawn. Flags are only added here, so lines that
  // were there stay.
  ForReportSelection(sel, [&](int c, int r) {
    uint32_t& f = Flags(c, r);
    if (r == sel.Top) f |= top;
    if (r == sel.Bottom) f |= bottom;
    if (c == sel.Left) f |= left;
    if (c == sel.Right) f |= right;
  });
}

void TReportEditor::RemoveLines(const TGridRect& sel) {
  CancelCutCopy();
  ReportChanged = true;
  ForReportSelection(sel, [this](int c, int r) { Flags(c, r) &= ~kReportLineFlags; });
}

void TReportEditor::SetBackgroundColor(const TGridRect& sel, int colour) {
  CancelCutCopy();
  ReportChanged = true;
  // A colour outside 2 to 4 gives no flag. The mask in the loop clears the other colours first, so
  // a cell holds at most one.
  const uint32_t flag = colour == 2 ? cfBackground1 : colour == 3 ? cfBackground2 : colour == 4 ? cfBackground3 : 0;
  ForReportSelection(sel, [this, flag](int c, int r) {
    uint32_t& f = Flags(c, r);
    f = (f & ~kReportColourFlags) | flag;
  });
}

void TReportEditor::SetCellFont(const TGridRect& sel, int font) {
  // The flags run one behind the font number: font 2 is cfAltFont1 and font 3 is cfAltFont2.
  const uint32_t flag = font == 2 ? cfAltFont1 : font == 3 ? cfAltFont2 : 0;
  ForReportSelection(sel, [this, flag](int c, int r) {
    uint32_t& f = Flags(c, r);
    f = (f & ~kReportFontFlags) | flag;
  });
}

bool TReportEditor::AskDecimals(const TGridRect& sel) {
  if (!ReportCellInSheet(sel.Left, sel.Top)) return false;
  // The question opens with the top-left cell's count, whatever the other selected cells hold.
  std::string text = std::to_string(calc_.View().Cell(sel.Left, sel.Top).Decimals);
  if (!InputText("Aantal decimalen veranderen", "Geef het aantal decimalen voor de geselecteerde kolommen", text, 2))
    return false;
  int32_t decimals = -1;
  // 255 is the most the uint8_t Decimals can hold; 256 would become 0 in the cast below.
  if (!TryStrToInt(Trim(text), decimals) || decimals < 0 || decimals > 255) {
    ShowWarning(kReportWholeNumber);
    return false;
  }
  ForReportSelection(sel, [this, decimals](int c, int r) {
    TReportShown& shown = calc_.View().Cell(c, r);
    shown.Decimals = static_cast<uint8_t>(decimals);
    shown.Flags |= cfFixedDecimals;
  });
  return true;
}

void TReportEditor::Merge(const TGridRect& sel) {
  CancelCutCopy();
  ReportChanged = true;
  if (!ReportCellInSheet(sel.Left, sel.Top)) return;
  const bool split = (Flags(sel.Left, sel.Top) & (cfMerged | cfMergeEnd)) != 0;
  if (!split) {
    // Every row is a merge of its own. Over columns 2 to 4, cells 2 and 3 get cfMerged and 4 gets
    // cfMergeEnd.
    ForReportSelection(sel, [this, &sel](int c, int r) { Flags(c, r) |= c < sel.Right ? cfMerged : cfMergeEnd; });
    return;
  }
  // Only the selected cells lose their flags here. Splitting columns 4 and 5 of a merge over 2 to
  // 5 leaves 2 and 3 marked without an end, and the loop below clears 3 and then 2.
  ForReportSelection(sel, [this](int c, int r) { Flags(c, r) &= ~(cfMerged | cfMergeEnd); });
  // A merge that lost its end is dissolved, all of it: from right to left, so that a cell whose
  // neighbour has just lost its flag loses its own too.
  for (int r = std::max(1, sel.Top); r <= std::min(kReportRows, sel.Bottom); ++r)
    for (int c = kReportColumns - 1; c >= 1; --c)
      if ((Flags(c, r) & cfMerged) && !(Flags(c + 1, r) & (cfMerged | cfMergeEnd))) Flags(c, r) &= ~cfMerged;
}

// ---- Clipboard ----------------------------------------------------------------------------------

void TReportEditor::CutCopy(const TGridRect& sel, bool cut) {
  CutCopyMode = cut ? ccCut : ccCopy;
  // Clipped when stored, because PasteCells uses this range to address cells without testing it
  // again.
  CutCopyRange = TGridRect{std::max(1, sel.Left), std::max(1, sel.Top), std::min(kReportColumns, sel.Right),
                           std::min(kReportRows, sel.Bottom)};
}

void TReportEditor::CancelCutCopy() {
  CutCopyMode = ccNone;
  CutCopyRange = TGridRect{0, 0, 0, 0};
}

std::string TReportEditor::ShownText(int column, int row) const {
  const TReportShown& shown = calc_.View().Cell(column, row);
  // A number is written out from its value, not as rounded for display, so the cell's Decimals
  // play no part.
  return shown.HasValue ? FloatToStr(shown.Value, calc_.Context().fs) : shown.Text;
}

// Works in three steps: copy the source cells aside, empty them after a cut, then place the
// copies. That order lets the target overlap the source.
bool TReportEditor::PasteCells(const TGridRect& target, bool formulas, bool formats, bool values) {
  if (CutCopyMode == ccNone) return false;
  ReportChanged = true;
  const TGridRect src = CutCopyRange;
  struct TSourceCell {
    std::string Text;
    uint32_t Flags = 0;
    uint8_t Decimals = 0;
  };
  const int width = src.Right - src.Left + 1;
  const int height = src.Bottom - src.Top + 1;
  std::vector<TSourceCell> cells(static_cast<std::size_t>(width * height));
  const auto at = [&](int c, int r) -> TSourceCell& {
    // Column by column, as the loops run. For columns 2..3 and rows 5..7 the height is 3, and cell
    // (3, 6) has index 1 * 3 + 1 = 4.
    return cells[static_cast<std::size_t>((c - src.Left) * height + (r - src.Top))];
  };
  TReportSheet& sheet = calc_.Sheet();
  TReportView& view = calc_.View();
  for (int c = src.Left; c <= src.Right; ++c)
    for (int r = src.Top; r <= src.Bottom; ++r) {
      TSourceCell& s = at(c, r);
      if (values) s.Text = ShownText(c, r);
      // Comes after the values, so the formula wins when both are asked for.
      if (formulas) s.Text = sheet.Cell(c, r).Text;
      s.Flags = view.Cell(c, r).Flags;
      s.Decimals = view.Cell(c, r).Decimals;
    }
  if (CutCopyMode == ccCut)
    for (int c = src.Left; c <= src.Right; ++c)
      for (int r = src.Top; r <= src.Bottom; ++r) {
        sheet.Cell(c, r).Text.clear();
        view.Cell(c, r).Flags = 0;
      }
  const auto place = [&](int c, int r, const TSourceCell& s, int columnShift, int rowShift) {
    // Cells that would fall outside the worksheet are left out and the rest is still pasted.
    if (!ReportCellInSheet(c, r)) return;
    if (formulas || values) {
      std::string text = s.Text;
      // Only formulas have addresses to move; a pasted value goes in as it is.
      if (formulas && !text.empty())
        AdjustFormulaAddresses(text, columnShift, 0, rowShift, 0, sheet.ColCount, sheet.RowCount);
      sheet.Cell(c, r).Text = text;
    }
    if (formats) {
      view.Cell(c, r).Flags = s.Flags;
      view.Cell(c, r).Decimals = s.Decimals;
    }
  };
  // One source row on several selected rows fills down, each row with its own shift: row 3 pasted
  // on rows 5 to 7 moves the addresses by 2, 3 and 4.
  if (src.Top == src.Bottom && target.Top != target.Bottom) {
    for (int c = src.Left; c <= src.Right; ++c)
      for (int i = target.Top; i <= target.Bottom; ++i)
        place(target.Left + c - src.Left, i, at(c, src.Top), target.Left - src.Left, i - src.Top);
  } else if (src.Left == src.Right && target.Left != target.Right) {
    // One source column on several selected columns fills right, in the same way with a shift per
    // column.
    for (int i = src.Top; i <= src.Bottom; ++i)
      for (int p = target.Left; p <= target.Right; ++p)
        place(p, target.Top + i - src.Top, at(src.Left, i), p - src.Left, target.Top - src.Top);
  } else {
    // For a block only the target's top-left corner counts; the size is that of the source.
    for (int c = src.Left; c <= src.Right; ++c)
      for (int r = src.Top; r <= src.Bottom; ++r)
        place(target.Left + c - src.Left, target.Top + r - src.Top, at(c, r), target.Left - src.Left,
              target.Top - src.Top);
  }
  // A cut can be pasted once, since its source is empty now. A copy stays pending and can be
  // pasted again.
  if (CutCopyMode == ccCut) CancelCutCopy();
  calc_.CalculateReport();
  return true;
}

// Row comes before column here, the other way round from the other methods. From row 2, column 3,
// the text "a TAB b CR LF c" puts a in C2, b in D2 and c in C3.
void TReportEditor::PasteClipboardText(int row, int column, const std::string& text) {
  TReportSheet& sheet = calc_.Sheet();
  const auto put = [&sheet](int c, int r, const std::string& field) {
    // The limit is the used sheet, which does not grow; fields beyond it are dropped. An empty
    // field empties its cell.
    if (c >= 1 && r >= 1 && c <= sheet.ColCount && r <= sheet.RowCount) sheet.Cell(c, r).Text = field;
  };
  int c = column;
  int r = row;
  std::size_t pos = 0;
  bool rowsLeft = true;
  while (true) {
    const std::size_t next = text.find_first_of("\t\r\n", pos);
    if (next == std::string::npos) break;
    put(c, r, text.substr(pos, next - pos));
    if (text[next] == '\t') {
      ++c;
      pos = next + 1;
      continue;
    }
    // A line ends in CR LF, or in a CR or an LF alone as other programs write it.
    pos = next + 1;
    if (text[next] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    ++r;
    c = column;
    if (r > sheet.RowCount) {
      rowsLeft = false;
      break;
    }
  }
  // The rest is the last field; a text ending in a line break has none.
  if (rowsLeft && pos < text.size()) put(c, r, text.substr(pos));
  calc_.CalculateReport();
  ReportChanged = true;
}

// ---- Search and replace -----------------------------------------------------------------------------

int TReportEditor::SearchAndReplace(const std::string& search, const std::string& replacement, bool caseSensitive,
                                    bool confirm) {
  int count = 0;
  try {
    TReportSheet& sheet = calc_.Sheet();
    const std::string wanted = AnsiUpperCase(search);
    bool stop = false;
    // `stop` is tested here because the break below leaves only the column loop. An empty search
    // text skips the loop and ends in the "niet gevonden" message.
    for (int r = 1; r <= sheet.RowCount && !stop && !search.empty(); ++r)
      for (int c = 1; c <= sheet.ColCount; ++c) {
        ReportEntry& e = sheet.Cell(c, r);
        const bool hit = caseSensitive ? e.Text.find(search) != std::string::npos
                                       : AnsiUpperCase(e.Text).find(wanted) != std::string::npos;
        if (!hit) continue;
        if (confirm) {
          const int answer = AskYesNoCancel(search + " vervangen door " + replacement + " in cel " + CellAddress(c, r) +
                                            "-formule: " + e.Text + "?");
          if (answer == mrCancel) {
            // Cells replaced before the cancel stay replaced and are counted.
            stop = true;
            break;
          }
          if (answer != mrYes) continue;
        }
        e.Text = caseSensitive ? ReplaceAllExact(e.Text, search, replacement)
                               : ReplaceTextNoCase(e.Text, search, replacement);
        // Counts cells, not occurrences: a text holding the search text twice counts once.
        ++count;
      }
    if (count > 0) ReportChanged = true;
    calc_.CalculateReport();
    if (count > 0)
      ShowInformation(std::to_string(count) + " x \"" + search + "\" vervangen door \"" + replacement + "\"");
    else
      ShowInformation("\"" + search + "\" niet gevonden!");
  } catch (const std::exception& ex) {
    ReportError(ekProcedure, kReportEditModule, "SenRRapport", ex.what(), "", "Zoek en Vervang");
  }
  return count;
}

}  // namespace kv
