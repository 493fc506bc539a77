// What the tests of the budget planner's status and group tabs share: a small book of 2023 and
// 2024 with a bank account and one source of each budget type, transactions and budgets made
// in one call, and the text and number of a table cell.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVClock.h"

namespace kv::test {

class BudgetTabsBook : public ::testing::Test {
protected:
  explicit BudgetTabsBook(TDateTime today = EncodeDate(2024, 6, 10))
      : clock(today), session(clock), build(book, 2023, 2024), groups(book) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = YearOf(today);
    session.ValutaMode = 1;
    bank = build.Bron("Betaalrekening", 1);
    salaris = build.Bron("Salaris", 3);
    huur = build.Bron("Huur", 4);
    toeslag = build.Bron("Toeslag", 5);
    boodschappen = build.Bron("Boodschappen", 6);
    diversen = build.Bron("Diversen", 7);
  }

  // Money from `van` to `naar`: `naar` received it, `van` paid it.
  void Tx(int van, int naar, int year, int month, int day, double bedrag) {
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(van, naar, EncodeDate(year, month, day), bedrag)));
  }
  // A budget of kind 1 (every month `maand`), 2 (`jaar` a year) or 3 (the months given).
  int AddBudget(int bron, int year, uint8_t kind, double maand, double jaar, std::array<double, 12> months = {},
                int remark = 0) {
    Budget b;
    b.Bronnummer = static_cast<uint16_t>(bron);
    b.Jaar = static_cast<uint16_t>(year);
    b.Budgettype = kind;
    b.Maandbudget = maand;
    b.Jaarbudget = jaar;
    if (kind == 3) b.Maandbedragen = months;
    else b.Maandbedragen.fill(kind == 2 ? jaar / 12 : maand);
    b.OpmerkingNummer = remark;
    return book.Budgetten.Add(b);
  }
  // A main group of 2024.
  int MainGroup(const std::string& naam, std::initializer_list<int> leden, uint8_t groeptype = 0) {
    const int g = groups.Groep(naam, 2024, leden, groeptype);
    book.Groepen[g].Hoofdgroep = 1;
    return g;
  }

  static std::string Text(const TKVGridModel& g, int col, int row) { return VarToStr(g.CellData(col, row), g.FormatSettings); }
  static double Num(const TKVGridModel& g, int col, int row) {
    const TCellValue& v = g.CellData(col, row);
    return v.IsFloat() ? v.AsFloat() : 0.0;
  }
  // The stored row whose column `col` reads `text`; -1 when none.
  static int RowOf(const TKVGridModel& g, const std::string& text, int col = 0) {
    for (int r = 0; r < g.GetRows(); ++r)
      if (Text(g, col, r) == text) return r;
    return -1;
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  GroepBuilder groups;
  int bank = 0, salaris = 0, huur = 0, toeslag = 0, boodschappen = 0, diversen = 0;
};

}  // namespace kv::test
