// A small book for the entry window's tests: book years 2023..2025, today 15 March 2024, a bank
// account, a savings account, fixed and variable income and expense sources, counterparties
// with accounts, and the window's model over it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVClock.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv::test {

inline constexpr const char* kBankIBAN = "NL20INGB0001234567";
inline constexpr const char* kSpaarIBAN = "NL91ABNA0417164300";
inline constexpr const char* kSalarisIBAN = "NL44RABO0123456789";
inline constexpr const char* kEnecoIBAN = "NL12TRIO0198765432";
inline constexpr const char* kOtherIBAN = "NL66ASNB0707070707";

class OverschrFixture : public ::testing::Test {
protected:
  OverschrFixture() : clock(EncodeDate(2024, 3, 15)), session(clock), builder(book, 2023, 2025) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    bank = builder.Bron("Bank", 1);
    spaar = builder.Bron("Spaarrekening", 1);
    salaris = builder.Bron("Salaris", 3);
    energie = builder.Bron("Energie", 4);
    boodschappen = builder.Bron("Boodschappen", 6);
    book.Bronnen[bank].IBANRekeningnummer = kBankIBAN;
    book.Bronnen[spaar].IBANRekeningnummer = kSpaarIBAN;
    book.Bronnen[salaris].IBANRekeningnummer = kSalarisIBAN;
    eneco = Relatie(5, "Eneco", kEnecoIBAN);
    werkgever = Relatie(6, "Werkgever", kOtherIBAN);
    model = std::make_unique<TOverschrForm2Model>(book, session);
  }

  int Relatie(int id, const std::string& naam, const std::string& iban, uint8_t categorie = 0) {
    KVRelaties r;
    r.Nummer = id;
    r.Naam = naam;
    r.IBAN = iban;
    r.Rekeningnummer = RekNrToNumber(iban);
    r.Categorie = categorie;
    book.RelatieIdCounter = std::max(book.RelatieIdCounter, id);
    return book.Relaties.Add(r);
  }

  // A fixed month budget of the source for 2024; returns its place.
  int MonthBudget(int bron, double amount) {
    Budget b;
    b.Bronnummer = static_cast<uint16_t>(bron);
    b.Jaar = 2024;
    b.Budgettype = 1;
    b.Maandbudget = amount;
    return book.Budgetten.Add(b);
  }

  // What the booking flow hands the window for a new transaction, then the window shown.
  void ShowNew(int van, int naar, TDateTime date, double bedrag = 0, const std::string& omschrijving = "") {
    TOverschrForm2Model& m = *model;
    m.VanBronIndex = van;
    m.NaarBronIndex = naar;
    m.BoekDatum = m.RenteDatum = date;
    m.OrigBedrag = bedrag;
    m.Omschrijving = omschrijving;
    m.FormShow();
  }

  TOverschrForm2Controls& C() { return model->Controls; }

  // The user chooses a source in a picker.
  void Pick(int van, int naar) {
    C().VanBronSel = van;
    C().NaarBronSel = naar;
    model->BronBoxChange();
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Book book;
  Session session;
  BookBuilder builder;
  int bank = 0, spaar = 0, salaris = 0, energie = 0, boodschappen = 0;
  int eneco = 0, werkgever = 0;  // places in Relaties
  std::unique_ptr<TOverschrForm2Model> model;
};

}  // namespace kv::test
