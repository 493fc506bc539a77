/*
 * Gives access to the worksheet's cells and rewrites the cell addresses inside formula texts. A
 * formula first loses its blanks and is then scanned from left to right for a lead character with
 * an address behind it; such an address is taken apart, shifted and written back. The caller's
 * formula takes the new addresses only when the whole scan has found no moved address outside the
 * sheet. The end rows of lists are numbers beside the text, so they are shifted by a separate
 * call.
 */
#include "engine/reports/KVReportSheet.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

std::size_t ReportSheetIndex(int column, int row) {
  // Columns lie one after another with kReportRows cells each: (1,1) is 0 and (2,1) is
  // kReportRows. The check is against the capacity, not the used size of the sheet.
  if (column < 1 || column > kReportColumns || row < 1 || row > kReportRows)
    throw std::out_of_range("report cell (" + std::to_string(column) + "," + std::to_string(row) + ")");
  return static_cast<std::size_t>(column - 1) * kReportRows + static_cast<std::size_t>(row - 1);
}

bool IsReportRefLead(char c) {  // a reference may start right after one of these
  switch (c) {
    case '(': case '*': case '+': case ',': case '-': case '/': case '<': case '=': case '>': case '[':
      return true;
    default:
      return false;
  }
}

bool IsReportRefTail(char c) {  // a reference must be followed by one of these or the end
  switch (c) {
    case ')': case '*': case '+': case ',': case '-': case '/': case '<': case '=': case '>': case ']':
      return true;
    default:
      return false;
  }
}

bool IsReportLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsReportDigit(char c) { return c >= '0' && c <= '9'; }

// One address inside a formula, as found by the scan.
struct TReportRefParts {
  bool ColumnFixed = false;
  int Column = 0;
  bool RowFixed = false;
  long long Row = 0;  // may be far beyond the sheet
};

// Reads an address at `start` of the upper-case copy; its length goes to `length`.
bool ReadReportRef(const std::string& up, std::size_t start, std::size_t& length, TReportRefParts& ref) {
  const std::size_t n = up.size();
  auto at = [&](std::size_t i) { return i < n ? up[i] : '\0'; };
  const char c0 = at(start), c1 = at(start + 1), c2 = at(start + 2), c3 = at(start + 3);
  // Accepts A1, $A1, $A$1 and A$1. Past the end a zero character is read, so a short text simply
  // fits no form.
  const bool form = (IsReportLetter(c0) && IsReportDigit(c1)) ||
                    (c0 == '$' && IsReportLetter(c1) && IsReportDigit(c2)) ||
                    (c0 == '$' && IsReportLetter(c1) && c2 == '$' && IsReportDigit(c3)) ||
                    (IsReportLetter(c0) && c1 == '$' && IsReportDigit(c2));
  if (!form) return false;
  std::size_t end = start + 2;
  while (end < n && (up[end] == '$' || IsReportDigit(up[end]))) ++end;
  if (end < n && !IsReportRefTail(up[end])) return false;
  // The parts: [$]letter[$]digits; anything else among the "$" and digits is not an address.
  std::size_t i = start;
  ref.ColumnFixed = up[i] == '$';
  if (ref.ColumnFixed) ++i;
  ref.Column = up[i] - 'A' + 1;
  ++i;
  ref.RowFixed = up[i] == '$';
  if (ref.RowFixed) ++i;
  ref.Row = 0;
  // A "$" between the digits, as in A1$2, fails here. Digits stop counting once the number reaches
  // 1000000000, so a long run cannot overflow.
  for (; i < end; ++i) {
    if (!IsReportDigit(up[i])) return false;
    if (ref.Row < 1000000000LL) ref.Row = ref.Row * 10 + (up[i] - '0');
  }
  length = end - start;
  return true;
}

std::string ReportRefText(const TReportRefParts& ref) {
  std::string s;
  if (ref.ColumnFixed) s += '$';
  s += static_cast<char>('A' + ref.Column - 1);
  if (ref.RowFixed) s += '$';
  s += std::to_string(ref.Row);
  return s;
}

}  // namespace

ReportEntry& TReportSheet::Cell(int column, int row) { return cells_[ReportSheetIndex(column, row)]; }

const ReportEntry& TReportSheet::Cell(int column, int row) const { return cells_[ReportSheetIndex(column, row)]; }

void TReportSheet::Clear() {
  for (ReportEntry& e : cells_) e = ReportEntry{};
}

void ShiftListEndRows(TReportSheet& sheet, int firstRow, int shift) {
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= kReportRows; ++r) {
      ReportEntry& e = sheet.Cell(c, r);
      if (e.ListEndRow == 0 || e.ListEndRow < firstRow) continue;
      // A list cannot end above its own cell: one in row 4 that ended in row 9 would get 3 after
      // six rows are deleted from row 5, and is held at 4.
      e.ListEndRow = std::clamp(e.ListEndRow + shift, r, kReportRows);
    }
}

// Column 1 gives 'A', so the single letter covers columns 1 to 26.
std::string CellAddress(int column, int row) { return std::string(1, static_cast<char>(64 + column)) + std::to_string(row); }

void RemoveFormulaBlanks(std::string& formula) {
  const std::string trimmed = Trim(formula);
  if (trimmed.empty() || trimmed[0] != '=') return;
  const bool longEnough = formula.size() > 4;
  std::string out;
  out.reserve(formula.size());
  bool inQuotes = false;
  bool inName = false;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    const char c = formula[i];
    if (c == '[' && longEnough && i >= 4) {
      const std::string before = UpperCase(formula.substr(i - 4, 4));
      // Blanks inside these brackets belong to a name and must stay: "=BRON[Kas boek] + A1"
      // becomes "=BRON[Kas boek]+A1". Only the four characters before the bracket are compared, so
      // longer words with such an ending count too.
      if (before == "BRON" || before == "ROEP" || before == "ONDS" || before == "MULE" || before == "NAAR")
        inName = true;
    } else if (c == ']') {
      inName = false;
    } else if (c == '"') {
      inQuotes = !inQuotes;
    }
    if (c == ' ' && !inQuotes && !inName) continue;
    out += c;
  }
  formula = out;
}

bool AdjustFormulaAddresses(std::string& formula, int columnShift, int firstColumn, int rowShift, int firstRow,
                            int colCount, int rowCount) {
  const std::string before = formula;
  try {
    RemoveFormulaBlanks(formula);
    // List texts start with '#' and pass, so an address among their arguments follows as well:
    // with 2 rows inserted at row 3, "#LIJST(1,B5,0,0)" gets B7.
    if (formula.empty() || (formula[0] != '=' && formula[0] != '$' && formula[0] != '#')) return true;
    std::string text = formula;
    std::string up = AnsiUpperCase(formula);  // same byte positions as the text
    bool outside = false;
    std::size_t p = 0;
    while (up.size() >= 3 && p + 2 < up.size()) {
      std::size_t length = 0;
      TReportRefParts ref;
      if (!IsReportRefLead(up[p]) || !ReadReportRef(up, p + 1, length, ref)) {
        ++p;
        continue;
      }
      bool moved = false;
      if (!ref.ColumnFixed && columnShift != 0 && ref.Column >= firstColumn) {
        ref.Column += columnShift;
        moved = true;
        if (ref.Column < 1 || ref.Column > colCount) outside = true;
      }
      if (!ref.RowFixed && rowShift != 0 && ref.Row >= firstRow) {
        ref.Row += rowShift;
        moved = true;
        if (ref.Row < 1 || ref.Row > rowCount) outside = true;
      }
      // Text and upper-case copy change together, so p fits both even when A9 grows to A10. After
      // the first address outside the sheet nothing more is replaced.
      if (moved && !outside) {
        const std::string now = ReportRefText(ref);
        text.replace(p + 1, length, now);
        up.replace(p + 1, length, now);
        length = now.size();
      }
      // Lands on the character after the address, which may itself lead the next one, as the '+'
      // in A1+B2 does.
      p += 1 + length;
    }
    if (outside) {
      ShowWarning(kReportAdjustOutside);
      return false;
    }
    formula = text;
    return true;
  } catch (const std::exception&) {
    formula = before;
    ShowError("Fout tijdens het aanpassen van de verwijzingen in de formule \"" + before + "\"!");
    return true;
  }
}

}  // namespace kv
