// The world of the recognition tests: a fixed today (1 June 2026), a scripted user, a book with
// the years 2020..2026, the own bank account "Betaalrekening" and helpers for labels, lines,
// counterparties and transactions.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportRec.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

class RecognitionFixture : public ::testing::Test {
protected:
  RecognitionFixture() : clock(EncodeDate(2026, 6, 1)), session(clock), build(book, 2020, 2026) {
    host.Attach(book);
    session.CurBoekjaar = 2026;
    bank = build.Bron("Betaalrekening", 1);
    book.Bronnen[bank].Rekeningnummer = 111111111;
  }

  // The labels of a source, in order, behind the labels already there.
  void Labels(int bron, std::initializer_list<const char*> labels) {
    int pos = 0;
    for (const ImportLabel& l : book.ImportLabels)
      if (l.BronNummer == bron) ++pos;
    for (const char* t : labels) {
      ImportLabel l;
      l.Importeerlabel = t;
      l.BronNummer = bron;
      l.Positie = ++pos;
      book.ImportLabels.Add(l);
    }
    book.MarkChanged();  // as the routine that stores labels does
  }

  // A debit line of 2026 from the own account with this description.
  ImportRec Line(const std::string& omschrijving, double bedrag = 10, bool bij = false) {
    ImportRec r;
    r.BoekDatum = EncodeDate(2026, 5, 20);
    r.Bedrag = bedrag;
    r.Bij = bij;
    r.EigenRekNr = 111111111;
    SplitOmschrijving(r, omschrijving);
    return r;
  }

  int Relatie(const std::string& naam, int64_t rekening = 0, const std::string& voornaam = "") {
    KVRelaties r;
    r.Nummer = ++book.RelatieIdCounter;
    r.Naam = naam;
    r.Voornaam = voornaam;
    r.Rekeningnummer = rekening;
    book.Relaties.Add(r);
    return r.Nummer;
  }

  // A listed transaction, appended in date order by the caller.
  TWOSNode* Tx(int van, int naar, TDateTime date, double bedrag, const std::string& oms, int nummer) {
    Overschrijvingen t = BookBuilder::Tx(van, naar, date, bedrag, oms);
    t.OSNummer = nummer;
    TWOSNode* n = book.WOS.NewBlock(t);
    book.WOS.LinkByDate(n);
    return n;
  }

  // A run with the window's boxes holding the own account on its side.
  TBronHerkenning Raad(const ImportRec& rec, const TBronHerkenningOpties& opties, const std::string& os = "") {
    boxes = rec.Bij ? TImportBronBoxes{0, bank} : TImportBronBoxes{bank, 0};
    return RaadBron2(book, session, rec, os, opties, boxes);
  }
  static TBronHerkenningOpties Std() {
    TBronHerkenningOpties o;
    o.ScoreMode = false;
    return o;
  }
  static TBronHerkenningOpties Score() { return TBronHerkenningOpties{}; }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0;
  TImportBronBoxes boxes;
};

}  // namespace kv
