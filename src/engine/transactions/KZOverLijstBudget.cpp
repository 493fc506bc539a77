// The budget line of a source list.
#include "engine/transactions/KZOverLijstBudget.h"

#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {
const char* const kMaanden[12] = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                  "Juli",    "Augustus", "September", "Oktober", "November", "December"};
}

// Takes the source's budget for the year of `date`, sums what was booked from the start of the
// month or year up to that date, and sets the sum against the budget. Without a valid source or a
// budget for that year the line comes back with Shown still false.
TBudgetLine BudgetLine(const Book& book, const Session& session, int bron, TDateTime date) {
  TBudgetLine line;
  try {
    if (!book.Bronnen.Valid(bron)) return line;
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    const int index = FindBudgetIndex(book, bron, year);
    if (index < 1) return line;
    const Budget& budget = book.Budgetten[index];
    line.Shown = true;
    const uint8_t type = book.Bronnen[bron].Brontype;
    const bool expense = type == 4 || type == 6;
    const double sign = expense ? -1.0 : 1.0;
    const TFormatSettings& fs = session.Regional.UserFormatSettings;
    const std::string label =
        std::string(expense ? "Uitgaven" : "Inkomsten") + " t/m " + FormatDateTime(fs.ShortDateFormat, date, fs) + " ";
    TDateTime from = 0;
    double b = 0;
    std::string prefix;
    // Type 1 has one amount for every month and type 3 an amount per month, both counted from the
    // 1st of the month; any other type counts from 1 January against the year amount.
    if (budget.Budgettype == 1) {
      from = EncodeDate(year, month, 1);
      b = budget.Maandbudget;
      prefix = std::string("Maandbudget ") + kMaanden[month - 1];
    } else if (budget.Budgettype == 3) {
      from = EncodeDate(year, month, 1);
      b = budget.Maandbedragen[static_cast<std::size_t>(month) - 1];
      prefix = std::string("Variabel Maandbudget ") + kMaanden[month - 1];
    } else {
      from = EncodeDate(year, 1, 1);
      b = budget.Jaarbudget;
      prefix = "Jaarbudget " + std::to_string(year);
    }
    double in = 0, uit = 0;
    InUitBronVanTot(book, bron, from, date, in, uit);
    // For source types 4 and 6 the sign turns this into in minus out: 80 in and 5 out gives 75
    // used, 75% of a budget of 100.
    const double used = (uit - in) * sign;
    // A budget of zero gets no percentage, which avoids dividing by it.
    const std::string pct = b == 0 ? std::string() : " (" + FloatToTextDec(0, used / b * 100.0, fs) + "%)";
    const bool euro = session.ValutaMode != 0;
    line.Text = prefix + " " + book.Bronnen[bron].Naam + ": " + FormatBedragValutaIn(session, euro, b) + ", " + label +
                ": " + FormatBedragValutaIn(session, euro, used) + pct;
    // Exactly reaching the budget is red for expenses but green for income.
    const bool green = expense ? used < b : used >= b;
    line.Color = green ? 0x008000 : 0x0000FF;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZOverLijst", "ShowBudget", e.what());
    // Shown was already set before the amounts were worked out, so it is taken back here to keep a
    // half-built line hidden.
    line.Shown = false;
  }
  return line;
}

}  // namespace kv
