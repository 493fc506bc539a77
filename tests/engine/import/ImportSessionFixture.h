// The import world with a loaded "file" made in the test: a bank account with its account
// number, an expense and an income source, and lines put straight into the context, so that the
// history, the navigation and the counts can be driven without a statement file.
#pragma once

#include <string>

#include "ImportFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportHistory.h"
#include "engine/import/KVImportSession.h"

namespace kv {

class ImportSessionFixture : public ImportFixture {
protected:
  static constexpr int64_t kOwn = 417164300;     // the bank account's number
  static constexpr int64_t kOther = 123456789;   // a counter account

  ImportSessionFixture() : imp(ctx) {
    bank = build.Bron("Bank", 1);
    book.Bronnen[bank].Rekeningnummer = kOwn;
    boodschappen = build.Bron("Boodschappen", 6);
    salaris = build.Bron("Salaris", 3);
    session.CurBoekjaar = 2026;
    session.SelBoekjaar = 2026;
  }

  // A line of format 1 of `amount` (negative: debit) on `date`, with its import code.
  ImportRec Line(TDateTime date, double amount, const std::string& oms, int64_t own = kOwn, int format = 1) {
    ImportRec r;
    r.BoekDatum = date;
    r.ValutaDatum = date;
    r.Bedrag = amount < 0 ? -amount : amount;
    r.Bij = amount >= 0;
    r.Euro = true;
    SplitOmschrijving(r, oms);
    r.EigenRekNr = own;
    r.Formaat = static_cast<uint8_t>(format);
    r.CodeTekst = oms;
    r.Regel = static_cast<int32_t>(ctx.ImportRecCount + 2);
    r.ImportCode = CalcCode(r);
    return r;
  }

  void Add(const ImportRec& r) {
    EnsureImportRecCapacity(ctx, ctx.ImportRecCount + 1);
    ctx.ImportRecs[static_cast<std::size_t>(++ctx.ImportRecCount)] = r;
    ctx.FileRead = true;
    ctx.ListEmpty = false;
  }

  // The lines are "read": the session shows the first new one.
  void Loaded() {
    ctx.FormatId = 1;
    ctx.FileName = "afschrift.txt";
    imp.FileLoaded();
  }

  // A transaction booked from line `i` (as the booking leaves it), straight into the list.
  void BookedFrom(int i, int van, int naar) {
    const ImportRec& r = Rec(i);
    Overschrijvingen t = BookBuilder::Tx(van, naar, r.BoekDatum, r.Bedrag, r.Omschrijving);
    t.ImportCode = r.ImportCode;
    t.ImportBanknummer = r.Formaat;
    t.Rekeningnummer = r.EigenRekNr;
    ASSERT_TRUE(InsertWOS(book, session, t));
  }

  TImportSession imp;
  int bank = 0, boodschappen = 0, salaris = 0;
};

}  // namespace kv
