// Car usage records: adding one through a scripted window, the order of the list, recomputing
// a car's readings and the car combo box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedDialogHost.h"
#include "engine/core/KZAutoVerbruik.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

const TDateTime kAutoVerbruikToday = EncodeDate(2024, 6, 15);
// Compared letter for letter with the message shown. It tells the user that older usage was
// entered as kilometres driven, so the total reading may be off, and offers to recompute the
// series now.
const char* const kOudQuestion =
    "U heeft oude verbruikgegevens ingevoerd in de \"km gereden\" mode. Hierdoor kan het zijn dat de totale "
    "km-stand niet meer klopt. Kasvolo kan de serie opnieuw doorrekenen. Wilt u dit nu doen (kan later ook "
    "handmatig gestart worden vanuit de buttonbar)?";

// Keeps the derived fields consistent: KMTot is the start reading plus the distance, and 40 litres
// at 2 make 80. methode 0 stands for kilometres driven, 1 for old and new readings entered.
WAutoVerbruik AutoVerbruikRec(int car, TDateTime date, double kmStart, double km, uint8_t methode = 0) {
  WAutoVerbruik r;
  r.Autonummer = car;
  r.Datum = date;
  r.KMStart = kmStart;
  r.KM = km;
  r.KMTot = kmStart + km;
  r.Liters = 40;
  r.PrijsPerLiter = 2;
  r.Bedrag = 80;
  r.InvoerMethode = methode;
  return r;
}

class AutoVerbruik : public ::testing::Test {
protected:
  // The car numbers 3 and 8 differ from the list positions 1 and 2, so code that mixes up number
  // and position fails.
  AutoVerbruik() : clock(kAutoVerbruikToday), session(clock) {
    WAuto a;
    a.Naam = "Golf";
    a.Autonummer = 3;
    a.StartKMStand = 1000;
    book.Autos.Add(a);
    a.Naam = "Fiat";
    a.Autonummer = 8;
    a.StartKMStand = 0;
    book.Autos.Add(a);
  }

  // The window closes with `result`, the user having entered `entered`.
  TAddWAVWindow Window(int result, const WAutoVerbruik& entered) {
    // result and entered are captured by value, while starts is reached through this, so the
    // window must not outlive the fixture. The record is filled in even for mrCancel: the result
    // alone has to keep it out.
    return [=, this](const TAddWAVStart& start, WAutoVerbruik& out) {
      starts.push_back(start);
      out = entered;
      return result;
    };
  }
  TRecalcKMStandWindow Recalc(int result, bool forward, const std::string& km) {
    return [=, this](TRecalcKMStandFields& f) {
      // Stored before the user's input goes in, so shownFields holds the values the window
      // proposed.
      shownFields.push_back(f);
      // Forward takes the start reading from Edit1, backward the end reading from Edit2; the other
      // field keeps its proposal. km is text, so a test can also type something that is not a
      // number.
      f.RadioButton1 = forward;
      (forward ? f.Edit1 : f.Edit2) = km;
      return result;
    };
  }
  // The start readings of all cars together, in list order, so one comparison checks both order
  // and values.
  std::vector<double> KmStarts() const {
    std::vector<double> out;
    for (const WAutoVerbruik& r : book.AutoVerbruiken) out.push_back(r.KMStart);
    return out;
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  std::vector<TAddWAVStart> starts;
  std::vector<TRecalcKMStandFields> shownFields;
};

TEST_F(AutoVerbruik, RecordsWithoutKmQuantityOrPriceAreNotAdded) {
  struct Case {
    const char* name;
    double km, liters, price;
    // The window's result comes back unchanged even if the record is refused: mrOk without
    // kilometres still returns mrOk.
    int result;
    bool added;
  } cases[] = {
      {"complete", 500, 40, 2, mrOk, true},      {"no km", 0, 40, 2, mrOk, false},
      {"no quantity", 500, 0, 2, mrOk, false},    {"no price", 500, 40, 0, mrOk, false},
      {"Yes adds and repeats", 500, 40, 2, mrYes, true}, {"cancelled", 500, 40, 2, mrCancel, false},
  };
  for (const Case& c : cases) {
    // Empties the records but not the car's reading, which is why the reading checked after the
    // loop is still there although the last case adds nothing.
    book.AutoVerbruiken.Clear();
    WAutoVerbruik r = AutoVerbruikRec(3, EncodeDate(2024, 5, 1), 1000, c.km, 1);
    r.Liters = c.liters;
    r.PrijsPerLiter = c.price;
    EXPECT_EQ(AddAutoVerbruik(book, session, 3, 0, 2, 80, EncodeDate(2024, 5, 1), Window(c.result, r), nullptr),
              c.result)
        << c.name;
    EXPECT_EQ(book.AutoVerbruiken.Count(), c.added ? 1 : 0) << c.name;
  }
  EXPECT_DOUBLE_EQ(book.Autos[1].KMStand, 1500);  // readings entered: the car's reading follows
  EXPECT_EQ(host.Count(), 0u);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts[0].Auto, 3);
  EXPECT_DOUBLE_EQ(starts[0].Bedrag, 80);
}

// The window converts a guilder amount it was typed in; the store takes its euro as they are,
// so the amount is not divided a second time.
TEST_F(AutoVerbruik, GuilderModeStoresTheWindowsEuroUnchanged) {
  // Mode 0 is guilders. Converting a second time at 2.20371 guilders to the euro would turn the
  // 100 into about 45.38.
  session.ValutaMode = 0;
  WAutoVerbruik r = AutoVerbruikRec(3, EncodeDate(2024, 5, 1), 1000, 500);
  r.Bedrag = 100;
  r.PrijsPerLiter = 2;
  AddAutoVerbruik(book, session, 3, 0, 0, 0, r.Datum, Window(mrOk, r), nullptr);
  ASSERT_EQ(book.AutoVerbruiken.Count(), 1);
  EXPECT_DOUBLE_EQ(book.AutoVerbruiken[1].Bedrag, 100);
  EXPECT_DOUBLE_EQ(book.AutoVerbruiken[1].PrijsPerLiter, 2);
}

TEST_F(AutoVerbruik, SameDateGoesByStartReadingWhateverTheOrderOfEntry) {
  const TDateTime d = EncodeDate(2024, 5, 1);
  for (double km : {1600.0, 1200.0, 1400.0}) book.AutoVerbruiken.Add(AutoVerbruikRec(3, d, km, 100));
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, d - 10, 1100, 100));
  book.AutoVerbruiken.Add(AutoVerbruikRec(8, d - 20, 50, 100));

  SortAutoVerbruik(book);

  // The car number goes before the date: car 8's record is the oldest and has the lowest reading,
  // yet comes last. Within car 3 the earlier date puts 1100 first, and the other three follow by
  // reading.
  EXPECT_EQ(KmStarts(), (std::vector<double>{1100, 1200, 1400, 1600, 50}));
}

// The records are added in the right order already. Sorting the records of 1 May by reading
// without looking at the car would put car 8's 20 before car 3's 5000.
TEST_F(AutoVerbruik, ARunOfOneDateNeverMixesTwoCars) {
  const TDateTime d = EncodeDate(2024, 5, 1);
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, d - 5, 900, 100));
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, d, 5000, 100));  // car 3's last record ...
  book.AutoVerbruiken.Add(AutoVerbruikRec(8, d, 20, 10));     // ... and car 8's first share the date
  book.AutoVerbruiken.Add(AutoVerbruikRec(8, d + 3, 30, 10));

  SortAutoVerbruik(book);

  ASSERT_EQ(book.AutoVerbruiken.Count(), 4);
  EXPECT_EQ(book.AutoVerbruiken[2].Autonummer, 3);
  EXPECT_EQ(book.AutoVerbruiken[3].Autonummer, 8);
  EXPECT_EQ(KmStarts(), (std::vector<double>{900, 5000, 20, 30}));
}

TEST_F(AutoVerbruik, ManyRecordsEndUpInOrder) {
  // Entered newest first, two cars mixed: a quick sort's worst case for its pivot.
  for (int i = 300; i >= 1; --i) {
    book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2020, 1, 1) + i, 1000 + i, 10));
    // The whole division gives two records the same date (i = 2 and 3 both fall on day 1), so for
    // car 8 the start reading has to decide.
    book.AutoVerbruiken.Add(AutoVerbruikRec(8, EncodeDate(2020, 1, 1) + i / 2, i, 10));
  }
  SortAutoVerbruik(book);
  // The list counts from 1, so the first pair is 1 and 2. Comparing neighbours is enough to prove
  // the whole order.
  for (int i = 2; i <= book.AutoVerbruiken.Count(); ++i) {
    const WAutoVerbruik& a = book.AutoVerbruiken[i - 1];
    const WAutoVerbruik& b = book.AutoVerbruiken[i];
    ASSERT_TRUE(a.Autonummer < b.Autonummer || (a.Autonummer == b.Autonummer && a.Datum < b.Datum) ||
                (a.Autonummer == b.Autonummer && a.Datum == b.Datum && a.KMStart <= b.KMStart))
        << i;
  }
}

TEST_F(AutoVerbruik, AnOlderRecordInKmModeOffersToRecomputeForward) {
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2024, 4, 1), 1000, 300));
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2024, 5, 1), 1300, 200));
  // The answer has to be queued before the call, because the question comes up inside
  // AddAutoVerbruik.
  host.Answer(mrYes);

  AddAutoVerbruik(book, session, 3, 0, 0, 0, 0, Window(mrOk, AutoVerbruikRec(3, EncodeDate(2024, 3, 1), 0, 100)),
                  Recalc(mrOk, true, "1000"));

  EXPECT_EQ(host.Messages(), std::vector<std::string>{kOudQuestion});
  // The new record is the oldest and comes first. From 1000 its 100 km lead to 1100, the next 300
  // to 1400 and the last 200 to 1600.
  EXPECT_EQ(KmStarts(), (std::vector<double>{1000, 1100, 1400}));
  EXPECT_DOUBLE_EQ(book.AutoVerbruiken[3].KMTot, 1600);
  EXPECT_DOUBLE_EQ(book.Autos[1].KMStand, 1600);
  ASSERT_EQ(shownFields.size(), 1u);
  EXPECT_EQ(shownFields[0].Edit1, "1000");
  // The end reading from before the recomputation, 1300 + 200.
  EXPECT_EQ(shownFields[0].Edit2, "1500");
}

TEST_F(AutoVerbruik, ANewerRecordInKmModeOnlyMovesTheReading) {
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2024, 4, 1), 1000, 300));
  // A record of the same date as the last one does not count as older, so no question comes and no
  // recompute window is needed. The reading becomes 1300 + 100.
  AddAutoVerbruik(book, session, 3, 0, 0, 0, 0, Window(mrOk, AutoVerbruikRec(3, EncodeDate(2024, 4, 1), 1300, 100)), nullptr);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_DOUBLE_EQ(book.Autos[1].KMStand, 1400);
}

TEST_F(AutoVerbruik, RecomputeBackwardFromTheEndReading) {
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2024, 4, 1), 0, 300, 1));
  book.AutoVerbruiken.Add(AutoVerbruikRec(8, EncodeDate(2024, 4, 2), 0, 999));
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2024, 5, 1), 0, 200));

  // Backward the distances are taken off from the end: 10000 - 200 = 9800 starts the last record,
  // 9800 - 300 = 9500 the first. Car 8's record lies between them and has to be passed over.
  RecalcAutoKmStanden(book, session, 3, Recalc(mrOk, false, "10000"));

  const WAutoVerbruik& first = book.AutoVerbruiken[1];
  const WAutoVerbruik& last = book.AutoVerbruiken[3];
  EXPECT_DOUBLE_EQ(last.KMStart, 9800);
  EXPECT_DOUBLE_EQ(last.KMTot, 10000);
  EXPECT_DOUBLE_EQ(first.KMStart, 9500);
  EXPECT_DOUBLE_EQ(first.KMTot, 9800);
  // It was entered with readings; once these are computed it counts as kilometres driven.
  EXPECT_EQ(first.InvoerMethode, 0);
  EXPECT_DOUBLE_EQ(book.AutoVerbruiken[2].KMStart, 0);  // the other car's record
  EXPECT_DOUBLE_EQ(book.Autos[1].KMStand, 10000);
}

TEST_F(AutoVerbruik, RecomputeAsksOverSeveralReadingsAndKeepsAllOnBadInput) {
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2024, 4, 1), 1000, 300, 1));
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2024, 5, 1), 1300, 200, 1));

  host.Answer(mrNo);
  // After No the window must not open, and the readings are left alone.
  RecalcAutoKmStanden(book, session, 3, Recalc(mrOk, true, "0"));
  EXPECT_TRUE(shownFields.empty());
  EXPECT_EQ(host.LastBox().message,
            "Voor deze auto zijn (ook) oud -> nieuw km-standen ingevoerd. Door het opnieuw doorrekenen van de "
            "km-standen, zullen deze overschreven worden! Wilt u toch doorgaan?");

  host.Answer(mrYes);
  // The window is confirmed, but the text is no number: both the readings and the entry method
  // must stay as they were.
  RecalcAutoKmStanden(book, session, 3, Recalc(mrOk, true, "veel"));
  EXPECT_EQ(shownFields.size(), 1u);
  EXPECT_EQ(KmStarts(), (std::vector<double>{1000, 1300}));
  EXPECT_EQ(book.AutoVerbruiken[1].InvoerMethode, 1);

  host.Answer(mrYes);
  // Here the input is valid, and going forward from 0 would give 0 and 300; cancelling alone must
  // prevent that.
  RecalcAutoKmStanden(book, session, 3, Recalc(mrCancel, true, "0"));
  EXPECT_EQ(KmStarts(), (std::vector<double>{1000, 1300}));
}

TEST_F(AutoVerbruik, CurrentReadingAndLastRecord) {
  book.AutoVerbruiken.Add(AutoVerbruikRec(3, EncodeDate(2024, 4, 1), 1000, 300));
  book.AutoVerbruiken.Add(AutoVerbruikRec(8, EncodeDate(2024, 4, 1), 0, 50));
  // The answer is a position in the list, counted from 1, which leaves 0 free for a car without
  // records.
  EXPECT_EQ(FindLastAutoVerbruik(book, 3), 1);
  EXPECT_EQ(FindLastAutoVerbruik(book, 5), 0);
  UpdateAutoKmStand(book, 3);
  EXPECT_DOUBLE_EQ(book.Autos[1].KMStand, 1300);
  book.AutoVerbruiken.Clear();
  UpdateAutoKmStand(book, 3);
  EXPECT_DOUBLE_EQ(book.Autos[1].KMStand, 1000);  // no records: the start reading
  UpdateAutoKmStand(book, 99);                     // no such car: nothing happens
}

TEST_F(AutoVerbruik, ComboSelectsTheCarOrTheFirst) {
  TAutoCombo combo;
  // Goes in as the wanted car number and comes back as the selected one. The combo counts from 0,
  // so car 8, second in the list, has index 1.
  int id = 8;
  FillAutoCombo(book, combo, id);
  EXPECT_EQ(combo.Items, (std::vector<std::string>{"Golf", "Fiat"}));
  EXPECT_EQ(combo.ItemIndex, 1);
  EXPECT_TRUE(combo.Enabled);
  EXPECT_EQ(id, 8);

  // No car has this number: the first is selected and its number written back, so id and combo
  // keep naming the same car.
  id = 42;
  FillAutoCombo(book, combo, id);
  EXPECT_EQ(combo.ItemIndex, 0);
  EXPECT_EQ(id, 3);

  book.Autos.Clear();
  // The combo still holds the two names from before, so filling has to clear it even when there
  // are no cars.
  FillAutoCombo(book, combo, id);
  EXPECT_EQ(id, 0);
  EXPECT_FALSE(combo.Enabled);
  EXPECT_TRUE(combo.Items.empty());
}

}  // namespace
}  // namespace kv
