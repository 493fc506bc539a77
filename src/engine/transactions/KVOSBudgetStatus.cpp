/*
 * Works out how a source stands against its budget around one booking and returns it as one line
 * of text with a colour. The budget record is found by source and the date's year; without one
 * only the text is filled. Its type sets the period and the amount, the totals booked in that
 * period give the figure before, and adding the booking gives the figure after, which alone
 * decides the colour.
 */
#include "engine/transactions/KVOSBudgetStatus.h"

#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVBinary.h"

namespace kv {

TBudgetStatus BudgetStatus(const Book& book, const Session& session, int bron, bool vanKant, TDateTime date,
                           double amountEuro, bool inputEuro) {
  TBudgetStatus status;
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  const int index = bron >= 1 ? FindBudgetIndex(book, bron, year) : -1;
  if (index < 0) {
    status.Text = vanKant ? "VanBron: Geen budget" : "Naarbron: Geen budget";
    return status;
  }
  status.HasBudget = true;
  const WBronnen& source = book.Bronnen[bron];
  const Budget& budget = book.Budgetten[index];
  const uint8_t type = source.Brontype;

  // Spending counts up for an expense source, income for an income source.
  const bool expense = type == 4 || type == 6;
  const bool income = type == 3 || type == 5;
  std::string kind;
  double sign;
  if (vanKant) {
    kind = expense ? "Uitgaven" : "Inkomsten";
    sign = expense ? -1 : 1;
  } else {
    kind = income ? "Inkomsten" : "Uitgaven";
    sign = income ? -1 : 1;
  }

  // The end is the month's last day for each type: a year budget on 10 May adds up 1 January to 31
  // May.
  TDateTime first, last = EncodeDate(year, month, DaysInAMonth(year, month));
  double amount;
  std::string title;
  int cut;
  bool monthly = true;
  switch (budget.Budgettype) {
    case 1:
      first = EncodeDate(year, month, 1);
      amount = budget.Maandbudget;
      title = "Maandbudget ";
      cut = 52;
      break;
    case 3:
      first = EncodeDate(year, month, 1);
      amount = budget.Maandbedragen[static_cast<std::size_t>(month - 1)];
      title = "Variabel Maandbudget ";
      cut = 61;
      break;
    default:
      first = EncodeDate(year, 1, 1);
      amount = budget.Jaarbudget;
      title = "Jaarbudget ";
      cut = 51;
      monthly = false;
      break;
  }

  double received = 0, paid = 0;
  InUitBronVanTot(book, bron, first, last, received, paid);
  // Expense source, 80 received, booking of 30: on the to side net 80, sign 1 give Nu 80, Na 110;
  // on the from side net -80, sign -1 give Nu 80, Na 50.
  const double net = vanKant ? paid - received : received - paid;
  // Whole cents, so that sums of booked amounts compare with the budget as the user reads them.
  status.Nu = Round2Decimals(net * sign);
  status.Na = Round2Decimals((net + amountEuro) * sign);

  // The period's name: the month, or the year of the figures for a year budget.
  const std::string period = monthly ? MaandNamen[static_cast<std::size_t>(month - 1)] : std::to_string(year);
  status.Text = CutToShortString(title + source.Naam, cut) + ": " +
                FormatBedragValutaIn(session, inputEuro, amount) + ", " + kind + " " + period + ": " +
                FormatBedragValutaIn(session, inputEuro, status.Nu) + " -> " +
                FormatBedragValutaIn(session, inputEuro, status.Na);

  bool green;
  // When Na equals the budget the side decides: an expense source is red on the from side and
  // green on the to side, an income source the reverse.
  if (vanKant)
    green = expense ? status.Na < amount : status.Na >= amount;
  else
    green = income ? status.Na > amount : status.Na <= amount;
  status.Color = green ? kBudgetGreen : kBudgetRed;
  return status;
}

}  // namespace kv
