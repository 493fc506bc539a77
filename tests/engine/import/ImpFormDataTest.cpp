// The import window's options in its window-data words (defaults, older entries, a round trip),
// its bar (step, frames, the line under a click) and the standard sources.
#include "ImportFixture.h"
#include "engine/import/KVFormDataWords.h"
#include "engine/import/KVImpFormData.h"

namespace kv {
namespace {

// An entry with everything zero except its in-use byte. That byte separates "saved with all
// switches off" from "never saved", which the reader treats differently.
TFormDataEntry InUse() {
  TFormDataEntry e{};
  e[kFdInUse] = 1;
  return e;
}

// All words are 0 here, yet many switches come back on: without the in-use byte the words are not
// consulted and the defaults apply.
TEST(ImpFormOpties, WithoutSavedDataTheWindowsDefaults) {
  const TImpFormOpties o = ReadImpFormOpties(TFormDataEntry{});
  EXPECT_TRUE(o.AutoBronherkenning);
  EXPECT_TRUE(o.ScoreMode);
  EXPECT_FALSE(o.OmschrijvingVergelijking);
  EXPECT_EQ(o.MinOvereenkomst, 20);
  EXPECT_TRUE(o.DubbeleSpaties);
  EXPECT_TRUE(o.AlleenNieuwe);
  EXPECT_TRUE(o.SEPAVelden);
  EXPECT_TRUE(o.DubbeleNietImporteren);
  EXPECT_FALSE(o.Oud);
  EXPECT_TRUE(o.Ongebruikt);
  EXPECT_FALSE(o.RelatieInOmschr);
  EXPECT_TRUE(o.RelatieInOmschrPin);
  EXPECT_TRUE(o.AutoFormaat);
  EXPECT_EQ(o.OmschrijvingVolgorde, 1);
  EXPECT_EQ(o.KleurNietGeimporteerd, clGreen);
  EXPECT_EQ(o.KleurGeimporteerd, clRed);
  EXPECT_EQ(o.KleurDubbel, clOlive);
  EXPECT_EQ(o.Gewichten, DefaultScoreGewichten());
}

TEST(ImpFormOpties, AnEntryOfAnOlderVersion) {
  // Written before the score words existed: no marker in word 19, yet the words 13..16 hold
  // something; the colours and the description order have no markers either.
  TFormDataEntry e = InUse();
  // Word 15 holds the minimum match, so without the marker the stored 1 must be ignored and 20
  // returned. The switch for double spaces has no such protection: its word is 0 in an entry in
  // use, so it is off, although its default is on.
  for (int w : {1, 4, 13, 14, 15, 16}) SetFormDataWord(e, w, 1);
  // A colour and a description order are stored without their markers, so both values must be
  // passed over for the defaults, green and 1.
  SetFormDataWord(e, 31, 200);
  SetFormDataWord(e, 46, 4);
  const TImpFormOpties o = ReadImpFormOpties(e);
  EXPECT_TRUE(o.AutoBronherkenning);
  EXPECT_TRUE(o.AlleenNieuwe);
  EXPECT_FALSE(o.DubbeleSpaties);
  EXPECT_FALSE(o.ScoreMode);
  EXPECT_FALSE(o.OmschrijvingVergelijking);
  EXPECT_TRUE(o.SEPAVelden);
  EXPECT_EQ(o.MinOvereenkomst, 20);
  EXPECT_EQ(o.KleurNietGeimporteerd, clGreen);
  EXPECT_EQ(o.OmschrijvingVolgorde, 1);
  EXPECT_TRUE(o.AutoFormHeight);
}

// The markers are present this time, so the words are really read, and what gets corrected is the
// value itself.
TEST(ImpFormOpties, StoredValuesThatAreMended) {
  TFormDataEntry e = InUse();
  SetFormDataWord(e, 19, kImpFormMarker);
  SetFormDataWord(e, 15, 0);  // a minimum of 0
  // The weight of kind k is in word 19 + k, so this fills words 20 to 29. Only the pair of kinds 8
  // and 9 is replaced, by 75 and 50; kind 1 keeps its stored 1.
  for (int k = 1; k <= 10; ++k) SetFormDataWord(e, 19 + k, 1);  // kinds 8 and 9 stored as 1 and 1
  SetFormDataWord(e, 45, kImpFormMarker);
  SetFormDataWord(e, 46, 7);  // no order 7
  const TImpFormOpties o = ReadImpFormOpties(e);
  EXPECT_EQ(o.MinOvereenkomst, 20);
  EXPECT_EQ(o.Gewichten[8], 75);
  EXPECT_EQ(o.Gewichten[9], 50);
  EXPECT_EQ(o.Gewichten[1], 1);
  EXPECT_EQ(o.OmschrijvingVolgorde, 1);
}

// Options that are on by default are switched off here, and numbers differ from their defaults, so
// a field that was not written would show up as its default. The colour 0x123456 does not fit in
// 16 bits, so it also tests that more than one word is used.
TEST(ImpFormOpties, WrittenOptionsComeBack) {
  TImpFormOpties o;
  o.AutoBronherkenning = false;
  o.AlleenNieuwe = false;
  o.ScoreMode = false;
  o.OmschrijvingVergelijking = true;
  o.MinOvereenkomst = 45;
  o.Gewichten[3] = 33;
  o.KleurNietGeimporteerd = 0x123456;
  o.KleurDubbel = 0x00FF00;
  o.Ongebruikt = false;
  o.Oud = true;
  o.AutoFormaat = false;
  o.OmschrijvingVolgorde = 5;
  o.AutoFormHeight = false;
  o.TegenrekeningInOmschr = true;
  o.RelatieInOmschrCB = true;
  TFormDataEntry e = InUse();
  WriteImpFormOpties(e, o, 12);
  const TImpFormOpties back = ReadImpFormOpties(e);
  EXPECT_FALSE(back.AutoBronherkenning);
  EXPECT_FALSE(back.AlleenNieuwe);
  EXPECT_FALSE(back.ScoreMode);
  EXPECT_TRUE(back.OmschrijvingVergelijking);
  EXPECT_EQ(back.MinOvereenkomst, 45);
  EXPECT_EQ(back.Gewichten[3], 33);
  EXPECT_EQ(back.KleurNietGeimporteerd, 0x123456);
  EXPECT_EQ(back.KleurDubbel, 0x00FF00);
  EXPECT_FALSE(back.Ongebruikt);
  EXPECT_TRUE(back.Oud);
  EXPECT_FALSE(back.AutoFormaat);
  EXPECT_EQ(back.OmschrijvingVolgorde, 5);
  EXPECT_FALSE(back.AutoFormHeight);
  EXPECT_TRUE(back.TegenrekeningInOmschr);
  EXPECT_TRUE(back.RelatieInOmschrCB);
  EXPECT_EQ(FormDataWord(e, 11), 1);  // the inverse of "Ongebruikt"
}

// Both options are on and both words start at 0, so a word that is still 0 was skipped. Format 54
// skips word 5 and format 4 skips word 6; each still writes the other.
TEST(ImpFormOpties, TheFormatsThatHideABoxLeaveItsWordAlone) {
  TImpFormOpties o;
  o.TegenrekeningInOmschr = true;
  o.RelatieInOmschrCB = true;
  TFormDataEntry e = InUse();
  WriteImpFormOpties(e, o, 54);
  EXPECT_EQ(FormDataWord(e, 5), 0);
  EXPECT_EQ(FormDataWord(e, 6), 1);
  TFormDataEntry f = InUse();
  WriteImpFormOpties(f, o, 4);
  EXPECT_EQ(FormDataWord(f, 5), 1);
  EXPECT_EQ(FormDataWord(f, 6), 0);
}

TEST(ImportBar, TwoHundredLinesOnA402PixelBar) {
  std::vector<TImportLineState> states(200, TImportLineState::New);
  states[7] = TImportLineState::Imported;
  states[8] = TImportLineState::Double;
  const TImpFormOpties colours;
  // One pixel is left free on each side: (402 - 2) / 200 = 2. Cell i then starts at 1 + 2 * i, so
  // the last one runs from 399 to 401.
  EXPECT_DOUBLE_EQ(ImportBarStep(402, 200), 2.0);
  // The current line is counted from 0, like the cells.
  const std::vector<TImportBarCell> cells = ImportBarCells(402, states, 50, colours);
  ASSERT_EQ(cells.size(), 200u);
  EXPECT_EQ(cells[0].Left, 1);
  EXPECT_EQ(cells[0].Right, 3);
  EXPECT_EQ(cells[199].Right, 401);
  EXPECT_EQ(cells[7].Fill, clRed);
  EXPECT_EQ(cells[8].Fill, clOlive);
  EXPECT_EQ(cells[9].Fill, clGreen);
  // Only the current line has a visible frame, in yellow.
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (i == 50) EXPECT_EQ(cells[i].Border, clYellow);
    else EXPECT_EQ(cells[i].Border, cells[i].Fill) << i;
}

// Four lines give cells of 100 pixels, wide enough for a black frame. The yellow frame of the
// current line takes the place of the black one.
TEST(ImportBar, WideCellsKeepTheirBlackFrame) {
  const std::vector<TImportLineState> states(4, TImportLineState::New);
  const std::vector<TImportBarCell> cells = ImportBarCells(402, states, 0, TImpFormOpties{});
  EXPECT_EQ(cells[0].Border, clYellow);
  EXPECT_EQ(cells[1].Border, clBlack);
  EXPECT_EQ(cells[3].Right, 401);
}

// A click left of the first cell or right of the last one is drawn to the nearest line. At x = 3
// the second cell begins, hence index 1. A bar with a single line, or a step of 0 that cannot be
// divided by, gives -1 for no line.
TEST(ImportBar, TheLineUnderAClick) {
  struct Case {
    int x;
    double step;
    int lines;
    int index;
  } cases[] = {
      {0, 2.0, 200, 0},     {1, 2.0, 200, 0},   {3, 2.0, 200, 1},    {399, 2.0, 200, 199},
      {401, 2.0, 200, 199}, {500, 2.0, 200, 199}, {100, 400.0, 1, -1}, {10, 0.0, 5, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ImportBarIndexAt(c.x, c.step, c.lines), c.index) << c.x << " " << c.lines;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ImpFormPanel : public ImportFixture {};

TEST_F(ImpFormPanel, AChosenStandardSourceTakesTheFormatFromEveryOther) {
  const int a = build.Bron("Rekening A", 1);
  const int b = build.Bron("Rekening B", 1);
  const int c = build.Bron("Rekening C", 1);
  book.Bronnen[a].StandaardImportBron = 3;
  book.Bronnen[c].StandaardImportBron = 7;
  // The first three values go to the book's options, the fourth is the source that becomes the
  // standard for format 3. A 0 means none. Source A held format 3 and loses it, so that one source
  // at most has a given format.
  StoreStdImpBronnen(book, TStdImpBronsValues{a, 0, c, b}, 3);
  EXPECT_EQ(book.Bronnen[a].StandaardImportBron, 0);
  EXPECT_EQ(book.Bronnen[b].StandaardImportBron, 3);
  EXPECT_EQ(book.Bronnen[c].StandaardImportBron, 7);  // another format stays
  EXPECT_EQ(book.Opties.DefaultBankRekImportBron, a);
  EXPECT_EQ(book.Opties.DefaultVanBronImportBron, 0);
  EXPECT_EQ(book.Opties.DefaultNaarBronImportBron, c);
  StoreStdImpBronnen(book, TStdImpBronsValues{}, 3);  // switched off: nobody has format 3
  EXPECT_EQ(book.Bronnen[b].StandaardImportBron, 0);
}

// A window's own area as 300 little-endian words: switches are on only at 1, dates take three
// words, and a word past the area reads 0 and is never written (the entry's last bytes stay).
TEST(FormDataWords, WordsSwitchesAndDatesOfAWindowsOwnArea) {
  TFormDataEntry e = InUse();
  e[kFdExtraByte] = 0x5A;
  SetFormDataWord(e, 0, 0x1234);
  EXPECT_EQ(e[kFdOwnArea], 0x34);
  EXPECT_EQ(e[kFdOwnArea + 1], 0x12);
  SetFormDataWord(e, 299, 0xBEEF);
  EXPECT_EQ(FormDataWord(e, 299), 0xBEEF);
  // Words 300 and -1 would fall on the bytes just after and just before the area. The checks below
  // show that the in-use byte and the extra byte keep their values.
  SetFormDataWord(e, 300, 0xFFFF);
  SetFormDataWord(e, -1, 0xFFFF);
  EXPECT_EQ(FormDataWord(e, 300), 0);
  EXPECT_EQ(FormDataWord(e, -1), 0);
  EXPECT_EQ(e[kFdInUse], 1);
  EXPECT_EQ(e[kFdExtraByte], 0x5A);
  EXPECT_EQ(e[kFdMaximized], 0);

  struct Switch {
    uint16_t stored;
    bool on;
  };
  // Any value other than exactly 1 reads as off, so a stray number in an old entry does not switch
  // something on.
  for (const Switch& c : {Switch{0, false}, Switch{1, true}, Switch{2, false}, Switch{11111, false}}) {
    SetFormDataWord(e, 5, c.stored);
    EXPECT_EQ(FormDataWordOn(e, 5), c.on) << c.stored;
  }
  SetFormDataWordOn(e, 5, true);
  EXPECT_EQ(FormDataWord(e, 5), 1);
  SetFormDataWordOn(e, 5, false);
  EXPECT_EQ(FormDataWord(e, 5), 0);

  // Year, month and day go to words 7, 8 and 9. The 0.75 is a time of 18:00, which has no word and
  // is lost: the date read back is the bare day.
  SetFormDataWordDate(e, 7, EncodeDate(2024, 2, 29) + 0.75);
  EXPECT_EQ(FormDataWord(e, 7), 2024);
  EXPECT_EQ(FormDataWord(e, 8), 2);
  EXPECT_EQ(FormDataWord(e, 9), 29);
  TDateTime d = 1;
  ASSERT_TRUE(FormDataWordDate(e, 7, d));
  EXPECT_EQ(d, EncodeDate(2024, 2, 29));
  SetFormDataWord(e, 9, 30);  // 30 February
  // A value that is no real outcome, to show that a failed read leaves the caller's variable
  // untouched.
  d = 1;
  EXPECT_FALSE(FormDataWordDate(e, 7, d));
  EXPECT_EQ(d, 1);
  // A date whose day would lie past the area is no date.
  SetFormDataWord(e, 298, 2024);
  SetFormDataWord(e, 299, 3);
  // The day would be word 300, one past the last.
  EXPECT_FALSE(FormDataWordDate(e, 298, d));
}

}  // namespace
}  // namespace kv
