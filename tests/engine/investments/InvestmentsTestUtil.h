// What the fund, price and future-transaction tests share: a book of 2023 and 2024 with the
// clock on 15 June 2024, a bank account and one fund, and a purchase booked as the entry window
// books it.
#pragma once

#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/platform/KVClock.h"

namespace kv::test {

class InvestmentsBook : public ::testing::Test {
protected:
  InvestmentsBook() : clock(EncodeDate(2024, 6, 15) + 0.5), session(clock), build(book, 2023, 2024) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    bank = build.Bron("Betaalrekening", 1);
    fonds = build.Fonds("Wereldfonds");
    book.Belfondsen[fonds].FondsCode = "WRLD";
  }

  // A purchase of `shares` at `price` (no costs), from the bank into the fund.
  void Koop(TDateTime d, double shares, double price) {
    Overschrijvingen r = BookBuilder::Tx(bank, book.Belfondsen[fonds].BronNr, d, shares * price, "Aankoop");
    r.AantalAandelen = shares;
    r.PrijsPerAandeel = price;
    ASSERT_TRUE(InsertBelFWOS(book, session, r, fonds));
    RebuildBelfonds(book, session, book.FirstBoekjaar, fonds, false);
  }

  double FondsSaldoStart(int year) const {
    return book.Bronnen[book.Belfondsen[fonds].BronNr].Startsaldo[YearSlot(year)];
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, fonds = 0;
};

}  // namespace kv::test
