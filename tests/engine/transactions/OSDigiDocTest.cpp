// The document a booking gets from the entry window's document button: its name, its number
// and what it takes from the booking.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVClock.h"
#include "engine/transactions/KZOSDigiDoc.h"

namespace kv {
namespace {

class OSDigiDoc : public ::testing::Test {
protected:
  OSDigiDoc() : session(clock), build(book, 2023, 2025) {
    bank = build.Bron("Bank", 1);
    energie = build.Bron("Energie", 4);
    kas = build.Bron("Kas", 0);
  }
  TOSDigiDocFields Booking(int van, int naar, TDateTime datum) {
    TOSDigiDocFields f;
    f.VanBron = van;
    f.NaarBron = naar;
    f.Datum = datum;
    f.Bedrag = "84,50";
    f.RelatieNr = 12;
    f.Opmerking = "[contract.pdf][nota.pdf]";
    return f;
  }

  TFixedClock clock{EncodeDate(2024, 6, 15)};
  ScriptedDialogHost host;
  Book book;
  Session session;
  BookBuilder build;
  int bank = 0, energie = 0, kas = 0;
};

TEST_F(OSDigiDoc, ABankBookingMakesADocumentNamedAfterItsExpenseNumberedByTheYear) {
  const int id = FindOrMakeOSDigiDoc(book, session, Booking(bank, energie, EncodeDate(2024, 3, 10)));
  ASSERT_EQ(book.DigiDocs.Count(), 1);
  const WDigiDoc& d = book.DigiDocs[1];
  EXPECT_EQ(d.DigiDocNr, id);
  EXPECT_EQ(d.Omschrijving, "Energie");
  EXPECT_EQ(d.VolgNrMode, 0);
  EXPECT_EQ(d.JaarVolgNr, 2024);
  EXPECT_EQ(GetDigiDocText(book, id), "Energie - 2024");
  EXPECT_DOUBLE_EQ(d.Bedrag, 84.5);
  EXPECT_EQ(d.RelatieNr, 12);
  EXPECT_EQ(d.VanBron, bank);
  EXPECT_EQ(d.NaarBron, energie);
  EXPECT_EQ(d.StartDatum, EncodeDate(2024, 3, 10));
  EXPECT_EQ(d.EindDatum, EncodeDate(2025, 3, 10));
  EXPECT_EQ(d.Link1, "contract.pdf");
  EXPECT_EQ(d.Link2, "nota.pdf");
  EXPECT_EQ(d.Link3, "");
  EXPECT_EQ(host.Count(), 0u);

  // The same year again: the existing document is opened after a warning; another year makes a
  // new one.
  EXPECT_EQ(FindOrMakeOSDigiDoc(book, session, Booking(bank, energie, EncodeDate(2024, 11, 1))), id);
  EXPECT_EQ(host.LastBox().message, "Er bestaat al een Digitale document met de omschrijvingen \"Energie - 2024\"! "
                                    "Bestaand Digitale document wordt geopend.");
  EXPECT_EQ(book.DigiDocs.Count(), 1);
  const int next = FindOrMakeOSDigiDoc(book, session, Booking(bank, energie, EncodeDate(2025, 1, 2)));
  EXPECT_NE(next, id);
  EXPECT_EQ(GetDigiDocText(book, next), "Energie - 2025");
}

TEST_F(OSDigiDoc, ANumberedSeriesGoesOnWithTheNextNumber) {
  WDigiDoc seven;
  seven.DigiDocNr = 40;
  seven.Omschrijving = "Kas";
  seven.VolgNrMode = 1;
  seven.JaarVolgNr = 7;
  seven.PeriodeNr = 1;
  seven.PeriodeCounter = 3;
  seven.DocumentType = 4;  // a kind of document: no look-up by year
  book.DigiDocs.Add(seven);
  book.DigiDocIdCounter = 40;
  // Not from a bank: named after the from source.
  const int id = FindOrMakeOSDigiDoc(book, session, Booking(kas, energie, EncodeDate(2024, 5, 5)));
  EXPECT_EQ(id, 41);
  const WDigiDoc& d = book.DigiDocs[2];
  EXPECT_EQ(d.Omschrijving, "Kas");
  EXPECT_EQ(d.VolgNrMode, 1);
  EXPECT_EQ(d.JaarVolgNr, 8);
  EXPECT_EQ(d.PeriodeNr, 1);
  EXPECT_EQ(d.PeriodeCounter, 3);
  EXPECT_EQ(d.DocumentType, 4);
}

// An amount in guilders is stored in euro; one that is no amount makes no document (never one of
// 0): the word names the field.
TEST_F(OSDigiDoc, GuildersAreStoredInEuroAndANonNumberMakesNoDocument) {
  session.InputEuro = 0;
  TOSDigiDocFields f = Booking(bank, energie, EncodeDate(2024, 3, 10));
  f.Bedrag = "220,371";
  FindOrMakeOSDigiDoc(book, session, f);
  EXPECT_NEAR(book.DigiDocs[1].Bedrag, 100.0, 1e-9);
  const int counter = book.DigiDocIdCounter;
  f.Bedrag = "veel";
  f.Datum = EncodeDate(2023, 3, 10);
  host.Clear();
  EXPECT_EQ(FindOrMakeOSDigiDoc(book, session, f), 0);
  EXPECT_EQ(book.DigiDocs.Count(), 1);
  EXPECT_EQ(book.DigiDocIdCounter, counter);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Het veld \"Bedrag\" bevat geen geldig getal: \"veel\"."});
}

}  // namespace
}  // namespace kv
