// The grid model's column filters: testing rows against each column's filter, hiding and
// showing rows, and what the filter dialog shows of a column (statistics, value list, header
// text) and takes over from it.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/core/Zoekstr.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
namespace {

// A number compared with a minimum, a maximum or an equal value; texts compare the same way.
template <class T>
bool PassesBounds(const TKVDGFilterRec& rec, const T& value, const T& minimum, const T& maximum, bool equal) {
  // A given equal test overrules the bounds: MinGiven and MaxGiven are not looked at then. The
  // caller works out equal itself, since texts and numbers are matched in different ways.
  if (rec.IsGiven) return rec.IsEqual ? equal : !equal;
  // With a minimum of 10, the value 10 passes by default and fails when MinExclusive is set. A
  // bound that was not given lets every value through.
  if (rec.MinGiven && !(rec.MinExclusive ? value > minimum : value >= minimum)) return false;
  if (rec.MaxGiven && !(rec.MaxExclusive ? value < maximum : value <= maximum)) return false;
  return true;
}

}  // namespace
}  // namespace detail

// ---- Applying -----------------------------------------------------------------------------------

void TKVGridModel::ApplyFilters() {
  try {
    // The old count is kept because switching off the last filter also needs work: the new count
    // is then 0, yet rows still carry a hidden height that has to be restored.
    const int previous = ActiveFilterCount;
    ActiveFilterCount = 0;
    // Every data row starts visible, because FilterColumn can only take rows away. Without this
    // reset a row hidden by an earlier run would stay hidden after its filter was loosened.
    for (int r = std::max(FirstDataRow, 0); r <= LastDataRow; ++r) RowVisible.at(static_cast<std::size_t>(r)) = true;
    // The columns run one after the other over the same RowVisible, which gives the AND between
    // them. A column counts as active only when its test ran through to the last row.
    for (int c = 0; c <= LastFilterColumn && c < static_cast<int>(FilterRecs.size()); ++c)
      if (FilterRecs[static_cast<std::size_t>(c)].Active && FilterColumn(c)) ++ActiveFilterCount;
    if (ActiveFilterCount > 0 || previous > 0) {
      SetFilterRowHeights();
      CountMarkedRows();
      // The current row may just have been hidden, so the selection moves to a row that is still
      // shown, looked for from below the fixed rows. With a negative result the current row stays
      // as it is.
      if (!RowShown(Row)) {
        const int first = NextShownRow(fixedRows_ - 1, true);
        if (first >= 0) SetCurrentRow(first);
      }
    }
    if (OnAfterFilter) OnAfterFilter();
    Repaint();
  } catch (const std::exception& e) {
    ShowError(std::string("Fout tijdens toepassen van het filteren! Interne foutmelding: ") + e.what());
  }
}

// Tests the rows still visible against one column and clears RowVisible for those that fail. It
// relies on ApplyFilters having reset RowVisible first, and leaves the heights to
// SetFilterRowHeights. False means that an exception stopped it.
bool TKVGridModel::FilterColumn(int col) {
  // Declared outside the try block so that the error message can name the row that failed.
  int r = FirstDataRow;
  try {
    const TKVDGFilterRec& rec = FilterRecs.at(static_cast<std::size_t>(col));
    const TFormatSettings& fs = FormatSettings;
    std::unordered_set<std::string> items;
    std::string isTextUpper;
    TZoekString search;
    if (rec.Page == fpSearch) {
      // Whatever depends on the filter alone is prepared here once: the parsed search, the set of
      // chosen values or the text to equal. The loop below then does only the work of each row.
      search = ConvertZoekString(BuildFilterSearchText(col));
    } else if (rec.Page == fpUnique) {
      for (const std::string& item : rec.Items) items.insert(AnsiUpperCase(item));
    } else if (rec.DataType == fdtText) {
      isTextUpper = KeptUpperCase(rec.IsText);
    }
    for (r = std::max(FirstDataRow, 0); r <= LastDataRow; ++r) {
      // A row rejected by an earlier column is not tested again, as its result would otherwise
      // overwrite that rejection.
      if (!RowVisible.at(static_cast<std::size_t>(r))) continue;
      const TCellValue& v = CellData(col, r);
      bool pass = true;
      if (rec.Page == fpSearch) {
        pass = CheckZoekString(search, VarToStr(v, fs));
      } else if (rec.Page == fpUnique) {
        // The screen text is compared, not the stored value, because FillFilterValueList offers
        // the screen texts as choices. Both places swap an empty text for kFilterEmptyText and
        // upper-case the result, so the two must change together.
        std::string text = GetCellText(ctmScreen, r, col);
        if (text.empty()) text = kFilterEmptyText;
        pass = items.count(AnsiUpperCase(text)) > 0;
      } else if (rec.Page == fpMinMax && rec.DataType == fdtText) {
        const std::string text = VarToStr(v, fs);
        pass = detail::PassesBounds(rec, text, rec.MinText, rec.MaxText, KeptUpperCase(text) == isTextUpper);
      } else if (rec.Page == fpMinMax) {
        const uint32_t f = CellFlags(col, r);
        // An empty cell fails every number or date test, also "<>": a filter on "not 5" does not
        // show rows without a value. A cell that is neither numeric nor flagged as a date fails as
        // well.
        if ((f & cfEmpty) || (!v.IsNumeric() && !(f & cfDate))) {
          pass = false;
        } else {
          double x = 0;
          // A cell flagged as a date can still hold something that does not convert. The exception
          // ends the test of this column, and ApplyFilters then does not count it as active.
          if (!VarToNumber(v, fs, x))
            throw std::runtime_error("Could not convert '" + VarToStr(v, fs) + "' into a number");
          pass = detail::PassesBounds(rec, x, rec.MinValue, rec.MaxValue, x == rec.IsValue);
        }
      }
      RowVisible[static_cast<std::size_t>(r)] = pass;
    }
    return true;
  } catch (const std::exception& e) {
    ShowInternalError("Fout tijdens filteren van kolom " + std::to_string(col) + ", row " + std::to_string(r) + "!",
                      e.what());
    return false;
  }
}

// Carries RowVisible over into the row heights, where -1 marks a hidden row and SavedRowHeights
// holds the height to return to. It also recounts VisibleRowCount.
void TKVGridModel::SetFilterRowHeights() {
  try {
    VisibleRowCount = 0;
    for (int i = std::max(FirstDataRow, 0); i <= LastDataRow; ++i) {
      const std::size_t s = static_cast<std::size_t>(i);
      // RowVisible and the marks go by the stored data row, the heights by the position in the
      // grid. GetDataRow links the two, so i and stored must not be swapped.
      const int stored = GetDataRow(i);
      if (RowVisible.at(static_cast<std::size_t>(stored))) {
        ++VisibleRowCount;
        // Only a height of -1 is replaced, so a row that was already shown keeps its present
        // height even if that differs from the saved one.
        if (RowHeights.at(s) == -1) RowHeights[s] = SavedRowHeights.at(s);
      } else {
        RowHeights.at(s) = -1;
        if (HasMarkColumn()) SetMark(stored, false);  // a hidden row is never acted on
      }
    }
    // Rows after the last data row are not subject to filters, so one that still carries -1 gets
    // its height back.
    for (int i = std::max(LastDataRow + 1, 0); i < rowCount_; ++i) {
      const std::size_t s = static_cast<std::size_t>(i);
      if (RowHeights[s] == -1) RowHeights[s] = SavedRowHeights[s];
    }
  } catch (const std::exception& e) {
    ShowInternalError("Fout in de SetFilterRowHeights functie!", e.what());
  }
}

void TKVGridModel::ClearFilters() {
  // Only the Active flag goes; the bounds, search terms and chosen values stay in the record.
  for (TKVDGFilterRec& rec : FilterRecs) rec.Active = false;
  ActiveFilterCount = 0;
  // Heights are restored here directly, because with the count already at 0 a later ApplyFilters
  // without active filters skips SetFilterRowHeights.
  std::fill(RowVisible.begin(), RowVisible.end(), true);
  for (int i = std::max(FirstDataRow, 0); i <= LastDataRow && i < rowCount_; ++i)
    RowHeights[static_cast<std::size_t>(i)] = SavedRowHeights[static_cast<std::size_t>(i)];
  if (OnAfterFilter) OnAfterFilter();
}

// Derives the filter type of each column from the flags of one cell: the first one from startRow
// down that is not empty. With startRow past the last row each column becomes text.
void TKVGridModel::GetFilterColTypes(int startRow) {
  try {
    for (int c = 0; c < colCount_; ++c) {
      int32_t type = fdtText;
      if (startRow < rowCount_) {
        // The search stops at the last row even if that is empty too, so r stays a valid row and
        // the flags of that last cell then decide.
        int r = startRow;
        while (r < rowCount_ - 1 && (CellFlags(c, r) & cfEmpty)) ++r;
        const uint32_t f = CellFlags(c, r);
        // Number flags win over the date flag when a cell has both. Yes/no and boolean cells are
        // not in cfFilterNumberTypes, so without another number or date flag they count as text.
        if (f & cfFilterNumberTypes) type = fdtNumbers;
        else if (f & cfDate) type = fdtDates;
      }
      FilterColTypes.at(static_cast<std::size_t>(c)) = type;
    }
  } catch (const std::exception& e) {
    ShowInternalError("Fout in de GetFilterColTypes functie!", e.what());
  }
}

// ---- For the filter dialog ------------------------------------------------------------------------

std::string TKVGridModel::BuildFilterSearchText(int col) const {
  // Writes the three terms as one search expression for ConvertZoekString. Not1 with "a", And1 off
  // and "b" gives "NOT a OR b". The third term counts only when the second is filled in.
  const TKVDGFilterRec& rec = FilterRecs.at(static_cast<std::size_t>(col));
  std::string s = (rec.Not1 ? "NOT " : "") + rec.SearchText1;
  if (!rec.SearchText2.empty()) {
    s += rec.And1 ? " AND " : " OR ";
    s += (rec.Not2 ? "NOT " : "") + rec.SearchText2;
    if (!rec.SearchText3.empty()) {
      s += rec.And2 ? " AND " : " OR ";
      s += (rec.Not3 ? "NOT " : "") + rec.SearchText3;
    }
  }
  return s;
}

std::string TKVGridModel::GetColumnHeaderText(int col) const {
  std::string s;
  // Only row 0 is treated as merged. The search walks left from col to the first cell with a value
  // and stops before column 0; the other fixed rows are added from col itself.
  if (CellFlags(col, 0) & (cfMerged | cfMergeEnd)) {
    // A merged header is named by the text at the start of its run.
    for (int c = col; c >= 1; --c) {
      const TCellValue& v = CellData(c, 0);
      if (!v.IsUnassigned() && !v.IsNull() && !(v.IsString() && v.AsString().empty())) {
        s = GetCellText(ctmScreen, 0, c);
        break;
      }
    }
  } else {
    s = GetCellText(ctmScreen, 0, col);
  }
  for (int r = 1; r < fixedRows_; ++r) s += " " + GetCellText(ctmScreen, r, col);
  return s;
}

// Works on the rows that are visible now, so the figures follow the filters in force. In both
// branches n counts the cells used and m the visible cells passed over.
TFilterColumnStats TKVGridModel::AnalyseColumn(int col, int dataType) const {
  TFilterColumnStats st;
  try {
    const TFormatSettings& fs = FormatSettings;
    const int first = std::max(FirstDataRow, 0);
    const int last = LastDataRow;
    int n = 0;
    int m = 0;
    if (dataType == fdtText) {
      // The start values are meant to lie above and below ordinary texts, so that the first text
      // replaces both. A minimum that was never replaced is cleared after the loop.
      std::string minText = "~~~~~~";
      std::string maxText = "      ";
      std::string minUpper = minText;
      std::string maxUpper = maxText;
      for (int r = first; r <= last; ++r) {
        if (!RowVisible.at(static_cast<std::size_t>(r))) continue;
        const std::string text = VarToStr(CellData(col, r), fs);
        if ((CellFlags(col, r) & cfEmpty) || text.empty()) {
          ++m;
          continue;
        }
        ++n;
        const std::string up = AnsiUpperCase(text);
        // The upper-cased form decides and the original spelling is shown. As the comparison is
        // strict, of "Appel" and "appel" the one met first is kept.
        if (up < minUpper) {
          minText = text;
          minUpper = up;
        }
        if (up > maxUpper) {
          maxText = text;
          maxUpper = up;
        }
      }
      if (minText == "~~~~~~") minText.clear();
      st.MinLab = st.MinHint = minText;
      st.MaxLab = st.MaxHint = maxText;
      st.TotLab.clear();
    } else {
      const bool dates = dataType == fdtDates;
      double minimum = dates ? 0 : 1e300;
      double maximum = dates ? EncodeDate(3000, 1, 1) : -1e300;
      // A numeric value in the first visible, filled cell becomes both minimum and maximum, and
      // the next loop widens them. For 5, 3 and 9 both start at 5 and end at 3 and 9.
      for (int r = first; r <= last; ++r) {
        if (!RowVisible.at(static_cast<std::size_t>(r)) || (CellFlags(col, r) & cfEmpty)) continue;
        const TCellValue& v = CellData(col, r);
        if (v.IsNumeric()) {
          VarToNumber(v, fs, minimum);
          maximum = minimum;
        }
        break;
      }
      double sum = 0;
      std::vector<double> values;
      for (int r = first; r <= last; ++r) {
        if (!RowVisible.at(static_cast<std::size_t>(r))) continue;
        const TCellValue& v = CellData(col, r);
        if ((CellFlags(col, r) & (cfEmpty | cfText)) || !v.IsNumeric()) {
          ++m;
          continue;
        }
        double x = 0;
        VarToNumber(v, fs, x);
        minimum = std::min(minimum, x);
        maximum = std::max(maximum, x);
        sum += x;
        // The values are kept because the deviation needs the average, which is known only after
        // the whole column has been read.
        values.push_back(x);
        ++n;
      }
      st.MinValue = minimum;
      st.MaxValue = maximum;
      if (dates) {
        st.MinLab = FormatDateTime(fs.ShortDateFormat, minimum, fs);
        st.MaxLab = FormatDateTime(fs.ShortDateFormat, maximum, fs);
        // The average of dates is rounded to a whole day, as a date is a day number with the time
        // as its fraction.
        if (n > 0) st.AvgLab = FormatDateTime(fs.ShortDateFormat, std::round(sum / n), fs);
      } else {
        st.MinLab = FormatGeneral(minimum, 10, 0, fs);
        st.MaxLab = FormatGeneral(maximum, 10, 0, fs);
        st.TotLab = FormatGeneral(sum, 10, 0, fs);
        if (n > 0) {
          const double average = sum / n;
          double squares = 0;
          for (const double x : values) squares += (x - average) * (x - average);
          // Divides by n, not n - 1: the rows are taken as the whole set, not a sample. For 2 and
          // 4 the average is 3, the squares add up to 2 and the deviation is 1, shown with 33.3
          // percent of the average.
          const double deviation = std::sqrt(squares / n);
          st.AvgLab = FormatGeneral(average, 10, 0, fs);
          st.StdDevLab = FormatGeneral(deviation, 10, 0, fs);
          // The percentage is left out for an average of 0, which would be a division by zero.
          if (average != 0) st.StdDevLab += " (" + FormatFloat("0.0", deviation / average * 100, fs) + "%)";
        }
      }
    }
    // With 5 values used and 3 cells passed over this reads "5 van de 8"; hidden rows are in
    // neither number.
    st.CntLab = std::to_string(n) + " van de " + std::to_string(n + m);
  } catch (const std::exception& e) {
    ShowError("Fout tijdens het analyseren van de data in kolom " + std::to_string(col) +
              "! Interne foutmelding: " + e.what());
  }
  return st;
}

// Collects the distinct screen texts of a column in row order and sorts them afterwards.
// UniqueListTruncated tells the caller that collecting stopped early, in which case the sort
// covers only the values found so far.
std::vector<TFilterListItem> TKVGridModel::FillFilterValueList(int col, bool loadAll) {
  UniqueListTruncated = false;
  std::vector<TFilterListItem> list;
  const TKVDGFilterRec* rec =
      col >= 0 && col < static_cast<int>(FilterRecs.size()) ? &FilterRecs[static_cast<std::size_t>(col)] : nullptr;
  const bool ownFilterActive = rec != nullptr && rec->Active;
  const int dataType = rec != nullptr ? rec->DataType : FilterColTypes.at(static_cast<std::size_t>(col));
  std::unordered_set<std::string> seen;
  std::string lastUpper;
  for (int r = std::max(FirstDataRow, 0); r <= LastDataRow; ++r) {
    try {
      // With its own filter on, the list offers every value, so that the choice can widen.
      if (!ownFilterActive && !RowVisible.at(static_cast<std::size_t>(r))) continue;
      std::string text = GetCellText(ctmScreen, r, col);
      const bool empty = text.empty();
      if (empty) text = kFilterEmptyText;
      std::string up = AnsiUpperCase(text);
      // Values differing only in case form one item under the spelling met first, which suits the
      // upper-cased test in FilterColumn. The check on lastUpper saves a set lookup when equal
      // values follow each other.
      if ((!list.empty() && up == lastUpper) || seen.count(up) > 0) continue;
      TFilterListItem item{text, 0};
      const TCellValue& v = CellData(col, r);
      // Number is the sort key of number and date columns. Empty cells and values that are not
      // numeric keep 0 and so sort among the zeros.
      if (dataType != fdtText && !empty && v.IsNumeric()) VarToNumber(v, FormatSettings, item.Number);
      list.push_back(std::move(item));
      seen.insert(up);
      lastUpper = std::move(up);
      // Without loadAll the list ends as soon as it holds 251 items.
      if (!loadAll && list.size() > 250) {
        UniqueListTruncated = true;
        break;
      }
    } catch (const std::exception&) {
      // A row whose value cannot be listed is left out.
    }
  }
  if (dataType == fdtText) {
    std::stable_sort(list.begin(), list.end(), [](const TFilterListItem& a, const TFilterListItem& b) {
      return AnsiUpperCase(a.Text) < AnsiUpperCase(b.Text);
    });
  } else {
    // The stable sort leaves items with an equal number in the order of their rows.
    std::stable_sort(list.begin(), list.end(),
                     [](const TFilterListItem& a, const TFilterListItem& b) { return a.Number < b.Number; });
  }
  return list;
}

// Takes the dialog's choices over into the column's record and makes the filter active. Rows are
// not hidden until ApplyFilters runs. The new record replaces the old one only at the end, so an
// exception on the way leaves the old filter in place.
void TKVGridModel::ReadFilter(int col, const TKVDGFilterRec& dialog) {
  if (col < 0 || col > LastFilterColumn || col >= static_cast<int>(FilterRecs.size())) return;
  try {
    TKVDGFilterRec rec;
    for (int r = 0; r < fixedRows_; ++r) rec.Caption += GetCellText(ctmScreen, r, col);
    rec.Active = true;
    rec.Page = dialog.Page;
    rec.DataType = dialog.DataType;
    rec.MinText = Trim(dialog.MinText);
    rec.MaxText = Trim(dialog.MaxText);
    rec.IsText = Trim(dialog.IsText);
    // The Given flags follow from the trimmed texts, not from the flags in the dialog record: a
    // field with only blanks counts as not given.
    rec.MinGiven = !rec.MinText.empty();
    rec.MaxGiven = !rec.MaxText.empty();
    rec.IsGiven = !rec.IsText.empty();
    // A bound is read as the column writes its figures: a column of amounts or whole numbers
    // takes the thousands point it shows ("1.250" is 1250), one of more decimals the keypad's point.
    const int decimals = !DecimalsPerCell               ? CurDecimals.at(static_cast<std::size_t>(col))
                         : FirstDataRow < rowCount_ ? CellDecimals(col, FirstDataRow)
                                                    : 2;
    // Uses rec.DataType, which must therefore be copied before the first call. For a text column
    // the value stays 0, as its tests use the texts themselves.
    const auto readValue = [&](const std::string& text, double& value) {
      value = 0;
      if (text.empty()) return;
      if (rec.DataType == fdtNumbers) {
        if (!ParseFieldNumber(text, decimals, value, FormatSettings)) {
          value = 0;
          ShowWarning(text + " is geen geldig getal2!");
        }
      } else if (rec.DataType == fdtDates) {
        TextToDateTime(text, value, true, FormatSettings, Today());  // 0 for a text that is no date
      }
    };
    readValue(rec.MinText, rec.MinValue);
    readValue(rec.MaxText, rec.MaxValue);
    readValue(rec.IsText, rec.IsValue);
    rec.MinExclusive = dialog.MinExclusive;
    rec.MaxExclusive = dialog.MaxExclusive;
    rec.IsEqual = dialog.IsEqual;
    rec.Not1 = dialog.Not1;
    rec.Not2 = dialog.Not2;
    rec.Not3 = dialog.Not3;
    rec.And1 = dialog.And1;
    rec.And2 = dialog.And2;
    rec.SearchText1 = dialog.SearchText1;
    rec.SearchText2 = dialog.SearchText2;
    rec.SearchText3 = dialog.SearchText3;
    rec.Items = dialog.Items;
    rec.ItemCount = static_cast<int32_t>(rec.Items.size());
    FilterRecs[static_cast<std::size_t>(col)] = std::move(rec);
  } catch (const std::exception& e) {
    ShowError(std::string("Fout tijdens het lezen van het filter van de Datagrid! Interne foutmelding: ") + e.what());
  }
}

// Changes the type used by the filter, not the column or its cells; ConvertColumnText does that.
// False means the user was warned and the old type still holds.
bool TKVGridModel::ChangeFilterDataType(int col, uint8_t dataType) {
  TKVDGFilterRec& rec = FilterRecs.at(static_cast<std::size_t>(col));
  const int32_t columnType = FilterColTypes.at(static_cast<std::size_t>(col));
  // Only the step from text to numbers or dates needs a check. A column of another type takes each
  // choice, and filtering as text is accepted for each column.
  if (columnType != fdtText || dataType == fdtText) {
    rec.DataType = dataType;
    return true;
  }
  // A text column may be filtered as numbers or dates only when its texts read that way.
  const std::string text = fixedRows_ < rowCount_ ? GetCellText(ctmScreen, fixedRows_, col) : std::string();
  double value = 0;
  if (dataType == fdtNumbers) {
    // One cell, the first below the fixed rows, stands for the whole column; later rows are not
    // looked at.
    if (!ParseNumber(text, value, false, FormatSettings)) {
      ShowWarning("De kolom lijkt geen getallen te bevatten!");
      return false;
    }
  } else if (dataType == fdtDates) {
    if (TextToDate(text, FormatSettings, Today()) == 0) {
      ShowWarning("De kolom lijkt geen datums in het verwachte formaat te bevatten!");
      return false;
    }
  }
  rec.DataType = dataType;
  return true;
}

// Brings the column itself in line with the type chosen for its filter, after asking the user
// where texts have to be converted. It does nothing when the two already agree.
void TKVGridModel::ConvertColumnText(int col) {
  const TKVDGFilterRec& rec = FilterRecs.at(static_cast<std::size_t>(col));
  const int32_t oldType = FilterColTypes.at(static_cast<std::size_t>(col));
  if (rec.DataType == fdtText && oldType != fdtText) {
    SetColumnType(col, cfText);
  } else if (rec.DataType == fdtDates && oldType != fdtDates) {
    // Numeric values can serve as day numbers as they are, so only the column type changes. The
    // first row below the fixed rows decides this for the whole column.
    if (fixedRows_ < rowCount_ && CellData(col, fixedRows_).IsNumeric()) {
      SetColumnType(col, cfDate);
    } else if (AskConfirmation("The data in this column is not numeric! Do you want to convert text into dates?")) {
      std::string order;
      // Without an order every text would become "no date": a cancelled question converts nothing.
      if (InputText("Date Format", "Give the YMD order:", order, 3)) {
        try {
          // Read once, so that all rows are converted against the same day.
          const TDateTime today = Today();
          for (int r = fixedRows_; r < rowCount_; ++r) {
            TCellValue& cell = CellData(col, r);
            const std::string text = ConvertDateByOrder(VarToStr(cell, FormatSettings), order, false, FormatSettings);
            cell = TextToDate(text, FormatSettings, today);
          }
          SetColumnType(col, cfDate);
        } catch (const std::exception& e) {
          ShowInternalError("Error converting Text to dates!", e.what());
        }
      }
    }
  } else if (rec.DataType == fdtNumbers && oldType != fdtNumbers) {
    if (AskConfirmation("The data in this column is not marked as numeric! Do you want to convert text into "
                        "numbers? Text will be lost!")) {
      try {
        // The type is set before the loop, because the loop then replaces the whole flag word of a
        // cell without a number by cfEmpty.
        SetColumnType(col, cfFloat);
        for (int r = fixedRows_; r < rowCount_; ++r) {
          TCellValue& cell = CellData(col, r);
          double d = 0;
          // An unassigned cell is ruled out separately, so that it becomes empty and not a number.
          if (VarToNumber(cell, FormatSettings, d) && !cell.IsUnassigned()) cell = d;
          else CellFlags(col, r) = cfEmpty;
        }
      } catch (const std::exception& e) {
        ShowInternalError("Error converting Text to numbers!", e.what());
      }
    }
  }
  if (FilterColTypes[static_cast<std::size_t>(col)] != oldType) Repaint();
}

}  // namespace kv
