// The record editors the ribbon opens, each built from the same rows: the step row (the list with
// "<" and ">"), and the bottom row with "&Nieuw" and "&Verwijderen" on the left, "&OK" and
// "&Annuleren" on the right. A name typed into the shown record and then "&Annuleren" or Escape
// closes the editor at once, without a question, and the record keeps the name it had; "&OK" or a
// step to another record keeps the typed name, again without a question.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AutoOSBuilder.h"
#include "KeyUtil.h"
#include "MainCommandsFixture.h"
#include "engine/investments/KVEditBelf.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/tools/formulas/KVFormulaEdit.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/investments/TRVEditForm.h"
#include "ui/investments/TRVForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/transactions/TEdBedragForm.h"

namespace kv {
using test::MainCommands;

namespace {

struct EditorCase {
  const char* command;  // the ribbon's command that opens the editor
  const char* list;     // the list of records in the step row
  const char* prev;     // its step buttons
  const char* next;
  const char* name;     // the field with the record's name
};

constexpr EditorCase kEditors[] = {
    {"BewerkBelf", "OmschrComboBox", "PrevBut", "NextBut", "OmschrEd"},
    {"BewerkGroepen", "OmschrComboBox", "Button9", "Button10", "OmschrEd"},
    {"AOSEdit", "OmschrCombobox", "PrevBut", "NextBut", "OmschrEd"},
    {"EditDigiDocs", "OmschrCombobox", "PrevBut", "NextBut", "OmschrCB"},
    {"BewerkFormules", "OmschrComboBox", "PrevBut", "NextBut", "OmschrEd"},
    {"BewerkBezittingen", "OmschrComboBox", "PrevBut", "NextBut", "OmschrEd"},
    {"BewerkRelaties", "OmschrComboBox", "PrevBut", "NextBut", "NameEd"},
};

QPoint At(QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); }

void CheckButtonRow(TKZStandaardForm* w) {
  const char* names[] = {"NieuwBut", "DelBut", "OKBut", "CancelBut"};
  const char* captions[] = {"&Nieuw", "&Verwijderen", "&OK", "&Annuleren"};
  QPushButton* row[4] = {};
  for (int i = 0; i < 4; ++i) {
    row[i] = w->findChild<QPushButton*>(names[i]);
    ASSERT_NE(row[i], nullptr) << names[i];
    EXPECT_EQ(row[i]->text().toStdString(), captions[i]);
    EXPECT_TRUE(row[i]->isVisible()) << names[i];
  }
  // One row along the bottom: "&Nieuw" and "&Verwijderen" in the left half, the others in the right.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(At(row[i]).y(), At(row[0]).y()) << names[i];
    EXPECT_GT(At(row[i]).x(), At(row[i - 1]).x()) << names[i];
  }
  EXPECT_LT(At(row[1]).x(), w->width() / 2);
  EXPECT_GT(At(row[2]).x(), w->width() / 2);
}

void CheckStepRow(TKZStandaardForm* w, const EditorCase& c) {
  auto* list = w->findChild<QComboBox*>(c.list);
  auto* prev = w->findChild<QPushButton*>(c.prev);
  auto* next = w->findChild<QPushButton*>(c.next);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(prev, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_LT(At(prev).x(), At(next).x());
  EXPECT_LT(std::abs(At(prev).y() - At(list).y()), list->height());
  if (list->count() < 2) return;  // the sample book holds groups only; the steps are walked where two records are
  // A step to the next record and back; no step past the list's ends.
  QTest::mouseClick(prev, Qt::LeftButton);
  while (list->currentIndex() > 0) QTest::mouseClick(prev, Qt::LeftButton);
  EXPECT_EQ(list->currentIndex(), 0);
  QTest::mouseClick(prev, Qt::LeftButton);
  EXPECT_EQ(list->currentIndex(), 0);
  const QString first = list->currentText();
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(list->currentIndex(), 1);
  QTest::mouseClick(prev, Qt::LeftButton);
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(list->currentText(), first);
}

}  // namespace

TEST_F(MainCommands, EveryRecordEditorHasTheStepRowAndTheButtonRowAndCancelsATypedChangeWithoutAsking) {
  auto form = Start({book});
  for (const EditorCase& c : kEditors) {
    SCOPED_TRACE(c.command);
    QString shownName;
    ASSERT_TRUE(test::DriveWindow<TKZStandaardForm>([&] { Run(*form, c.command); }, [&](TKZStandaardForm* w) {
      CheckButtonRow(w);
      CheckStepRow(w, c);
      auto* list = w->findChild<QComboBox*>(c.list);
      shownName = list->currentText();
      QWidget* field = w->findChild<QWidget*>(c.name);
      ASSERT_NE(field, nullptr);
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      field->setFocus();
      ASSERT_TRUE(test::TypeAsUser(" Proef"));
      QTest::mouseClick(w->findChild<QPushButton*>("CancelBut"), Qt::LeftButton);
    }));
    ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
    // Opened again, the record shows the name it had.
    ASSERT_TRUE(test::DriveWindow<TKZStandaardForm>([&] { Run(*form, c.command); }, [&](TKZStandaardForm* w) {
      auto* list = w->findChild<QComboBox*>(c.list);
      EXPECT_EQ(list->findText(shownName + " Proef"), -1);
      if (!shownName.isEmpty()) {
        EXPECT_NE(list->findText(shownName), -1);
      }
      QTest::mouseClick(w->findChild<QPushButton*>("CancelBut"), Qt::LeftButton);
    }));
    ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  }
  form->run.SaveOnClose = false;
  form->close();
}

namespace {

// How the typed change leaves the editor.
enum class Leave { Escape, OK, Step };

QString FieldText(QWidget* field) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
  if (auto* box = qobject_cast<QComboBox*>(field)) return box->currentText();
  return {};
}

// Whether an entry of the list holds `text`.
bool Lists(const QStringList& names, const QString& text) {
  return std::any_of(names.begin(), names.end(), [&text](const QString& n) { return n.contains(text); });
}

QStringList Entries(const QComboBox* list) {
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
  return names;
}

// Opens the editor, types " Proef" after the shown record's name as a user does and leaves as
// `leave` says. The name shown before, and whether the editor had a record to type in.
bool TypeIntoShownRecord(const std::function<void()>& open, const EditorCase& c, Leave leave, QString& shownName) {
  bool typed = false;
  EXPECT_TRUE(test::DriveWindow<TKZStandaardForm>(open, [&](TKZStandaardForm* w) {
    auto* list = w->findChild<QComboBox*>(c.list);
    auto* field = w->findChild<QWidget*>(c.name);
    ASSERT_NE(field, nullptr);
    shownName = FieldText(field);
    const QString shownEntry = list->currentText();
    const bool canStep = list->currentIndex() + 1 < list->count();
    typed = !shownName.isEmpty() && field->isEnabled() && (leave != Leave::Step || canStep);
    if (typed) {
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      field->setFocus();
      // After the name, whatever the field selected on taking the focus.
      ASSERT_TRUE(test::PressAsUser(Qt::Key_End));
      ASSERT_TRUE(test::TypeAsUser(" Proef"));
    }
    switch (typed ? leave : Leave::Escape) {
      case Leave::Escape:
        if (typed) {
          ASSERT_TRUE(test::PressAsUser(Qt::Key_Escape));
        } else {
          QTest::mouseClick(w->findChild<QPushButton*>("CancelBut"), Qt::LeftButton);
        }
        break;
      case Leave::OK:
        QTest::mouseClick(w->findChild<QPushButton*>("OKBut"), Qt::LeftButton);
        break;
      case Leave::Step: {
        QTest::mouseClick(w->findChild<QPushButton*>(c.next), Qt::LeftButton);
        // The next record is shown; the one left kept the typed name.
        EXPECT_NE(list->currentText(), shownEntry);
        EXPECT_NE(FieldText(field), shownName + " Proef");
        EXPECT_TRUE(Lists(Entries(list), shownName + " Proef"));
        QTest::mouseClick(w->findChild<QPushButton*>("CancelBut"), Qt::LeftButton);
        break;
      }
    }
  }));
  EXPECT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  return typed;
}

// Two records for each editor in the current year of the open book (the sample book holds groups
// only), every field the editor shows filled.
void AddTwoRecordsEach(Book& book, Session& session) {
  const int year = session.CurBoekjaar;
  std::vector<int> bronnen;
  for (int b = 1; b <= book.Bronnen.Count() && bronnen.size() < 2; ++b)
    if (book.Bronnen.Valid(b) && book.Bronnen[b].ActiveIn(year)) bronnen.push_back(b);
  ASSERT_EQ(bronnen.size(), 2u);
  const char* const names[] = {"Eerste", "Tweede"};
  for (int i = 0; i < 2; ++i) {
    const std::string naam = names[i];
    NewBelfonds(book, session, "Fonds " + naam);
    NewFormula(book, session, year, "Formule " + naam);
    test::TAutoOSSpec spec;
    spec.Jaar = year;
    spec.Van = bronnen[0];
    spec.Naar = bronnen[1];
    AutoOverschrijvingen a = test::MakeAutoOS(spec);
    a.Omschrijving = "Overschrijving " + naam;
    a.Bedrag = 12.5 + i;
    a.MandaatID = "MANDAAT-" + naam;
    a.AOSNummer = ++book.AutoIdCounter;
    book.AutoWOS.Add(a);
    WDigiDoc d;
    d.DigiDocNr = 700 + i;
    d.Omschrijving = "Document " + naam;
    d.JaarVolgNr = year;
    d.Bedrag = 99 + i;
    d.VanBron = bronnen[0];
    d.NaarBron = bronnen[1];
    d.StartDatum = EncodeDate(year, 1, 1 + i);
    d.EindDatum = EncodeDate(year, 12, 1 + i);
    d.Link1 = "polis-" + naam + ".pdf";
    d.Opmerking = "Opmerking bij document " + naam;
    book.DigiDocs.Add(d);
    WBezittingen z;
    z.Omschrijving = "Bezitting " + naam;
    z.Merk = "Merk " + naam;
    z.Typenummer = "Type " + naam;
    z.Winkel = "Winkel " + naam;
    z.Serienummer = "SN-" + naam;
    z.Aanschafwaarde = 450 + i;
    z.HuidigeWaarde = 300 + i;
    z.VanBron = bronnen[0];
    z.NaarBron = bronnen[1];
    z.Datum = EncodeDate(year, 2, 1 + i);
    z.Garantie = 24;
    z.Opmerkingen = "Opmerking bij bezitting " + naam;
    z.VolgNr = static_cast<uint16_t>(1 + i);
    book.Bezittingen.Add(z);
    KVRelaties r;
    for (const KVRelaties& other : book.Relaties) r.Nummer = std::max(r.Nummer, other.Nummer);
    ++r.Nummer;
    r.Naam = "Relatie " + naam;
    r.Voornaam = "Voornaam " + naam;
    r.Adres = "Lindelaan " + std::to_string(10 + i);
    r.Plaats = "Plaats " + naam;
    r.Postcode = "1234 A" + std::string(1, static_cast<char>('B' + i));
    r.Land = "Nederland";
    r.Telefoon = "010-555000" + std::to_string(i);
    r.Email = "relatie" + std::to_string(i) + "@voorbeeld.nl";
    r.Contactpersoon = "Contact " + naam;
    r.Opmerkingen = "Opmerking bij relatie " + naam;
    r.Bank = "Bank " + naam;
    book.Relaties.Add(r);
  }
}

// The names in the editor's list, opened again.
QStringList ListedNames(const std::function<void()>& open, const EditorCase& c) {
  QStringList names;
  EXPECT_TRUE(test::DriveWindow<TKZStandaardForm>(open, [&](TKZStandaardForm* w) {
    names = Entries(w->findChild<QComboBox*>(c.list));
    QTest::mouseClick(w->findChild<QPushButton*>("CancelBut"), Qt::LeftButton);
  }));
  EXPECT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  return names;
}

}  // namespace

TEST_F(MainCommands, EveryRecordEditorDropsATypedChangeOnEscapeAndKeepsItOnOKOrAStepWithoutAsking) {
  auto form = Start({book});
  AddTwoRecordsEach(form->run.book, form->run.session);
  for (const EditorCase& c : kEditors) {
    const auto open = [&] { Run(*form, c.command); };
    for (const Leave leave : {Leave::Escape, Leave::OK, Leave::Step}) {
      SCOPED_TRACE(std::string(c.command) + (leave == Leave::Escape ? " Escape" : leave == Leave::OK ? " OK" : " step"));
      const std::size_t boxes = host.Boxes().size();
      QString shownName;
      ASSERT_TRUE(TypeIntoShownRecord(open, c, leave, shownName));
      // No question on leaving a changed record, whichever way it was left.
      for (std::size_t i = boxes; i < host.Boxes().size(); ++i)
        EXPECT_EQ(host.Boxes()[i].buttons & ~mbOK, 0u) << host.Boxes()[i].message;
      const QStringList names = ListedNames(open, c);
      EXPECT_EQ(Lists(names, shownName + " Proef"), leave != Leave::Escape) << shownName.toStdString();
      if (leave == Leave::Escape) {
        EXPECT_TRUE(Lists(names, shownName)) << shownName.toStdString();
      }
    }
  }
  form->run.SaveOnClose = false;
  form->close();
}

namespace {

// A number field of a window the ribbon opens, and how the window stores it.
struct NumberFieldCase {
  const char* command;  // the ribbon's command that opens the window
  const char* field;    // the number field
  const char* name;     // how the refusal names it
  const char* store;    // the button that stores
  bool mayBeEmpty;      // empty is a value of its own (none, 0)
  std::function<void(TKZStandaardForm*)> prepare = {};  // makes the field one the user can type in
  const char* decimals = nullptr;  // the spin box with the field's decimals; none: an amount's two
  bool stores = true;              // the button stores what was typed (a search only looks)
};

// What a user types into a number field: letters, a mistyped number (the letter O for a zero),
// nothing, and a number past the largest amount the program takes.
struct TypedNumber {
  const char* what;
  QString text;
} const kTypedNumbers[] = {
    {"letters", "abc"},
    {"a mistyped number", "1.2OO,00"},
    {"nothing", ""},
    {"out of range", "2000000000000"},
};

// However the steps in a window end (a failed assertion too), the window goes.
struct TClosesAtEnd {
  QDialog* w;
  ~TClosesAtEnd() {
    if (w->isVisible()) w->reject();
  }
};

// Clicks in `field`, selects what it holds and types `text` over it as a user does.
void TypeOver(QLineEdit* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

}  // namespace

// Two records of each kind, a selection with amounts, and the standard source the budget window
// opens on (an expense source of the year).
void FillForNumberFields(Book& bk, Session& session) {
  AddTwoRecordsEach(bk, session);
  WSelecties selectie;
  selectie.Naam = "Selectie met bedragen";
  selectie.MinBedrag = 10;
  selectie.MaxBedrag = 500;
  bk.Selecties.Add(selectie);
  for (int b = 1; b <= bk.Bronnen.Count() && bk.Opties.Standardbron == 0; ++b)
    if (bk.Bronnen[b].ActiveIn(session.CurBoekjaar) && bk.Bronnen[b].Brontype == 6)
      bk.Opties.Standardbron = static_cast<uint16_t>(b);
}

// Every number field of the windows the ribbon opens, with how to reach it and store it.
std::vector<NumberFieldCase> WindowNumberFields() {
  const auto click = [](const char* name) {
    return [name](TKZStandaardForm* w) {
      auto* b = w->findChild<QAbstractButton*>(name);
      ASSERT_NE(b, nullptr) << name;
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    };
  };
  // The source editor on a source whose start balance is typed (a balance source, not carried
  // over): chosen with the arrow keys in its source list, as a user steps through the sources.
  const auto typedStartBalance = [](TKZStandaardForm* w) {
    auto* sources = w->findChild<QComboBox*>("BronBox2");
    auto* field = w->findChild<QLineEdit*>("EdStBedrag");
    ASSERT_TRUE(sources && field);
    sources->setFocus();
    for (int i = 0; i < sources->count() && !field->isEnabled(); ++i) QTest::keyClick(sources, Qt::Key_Down);
    ASSERT_TRUE(field->isEnabled()) << "a source with a typed start balance";
  };
  return {
      {"BewerkBezittingen", "HWEd", "Huidige waarde", "OKBut", false},
      {"BewerkBezittingen", "BedragEd", "Aanschafwaarde", "OKBut", false},
      {"AOSEdit", "BedragEd", "Bedrag", "OKBut", false},
      {"EditDigiDocs", "BedragEd", "Bedrag", "OKBut", true},
      {"BewerkBelf", "AAEd", "Start aantal aandelen", "OKBut", true, {}, "AantDecUD"},
      {"BewerkBelf", "PPAEd", "Startkoers", "OKBut", true, {}, "KoersDecUD"},
      {"Bewerkbronnen", "EdStBedrag", "Startsaldo", "OkBut", false, typedStartBalance},
      {"Bewerkbronnen", "SBMinBedrEd", "Minimum saldo", "OkBut", false, typedStartBalance},
      {"BudgetChange", "VMEd", "Vast maandbudget", "BitBtn1", false, click("BTRB2")},
      {"BudgetChange", "JBEd", "Jaarbudget", "BitBtn1", false, click("BTRB3")},
      {"SearchTrans", "BedragEd", "Bedrag", "ZoekBtn", false, {}, nullptr, false},
      {"BewerkSelecties", "MinBedrEd", "Minimum bedrag", "OKBut", true},
      {"BewerkSelecties", "MaxBedrEd", "Maximum bedrag", "OKBut", true},
  };
}

// What typing a text over a field and clicking its window's store button did.
struct TStoreAttempt {
  bool stayed = false;    // the window stayed open
  bool keptText = false;  // with what was typed in the field
  bool changed = false;   // the book changed (its change counter moved)
  int decimals = 2;       // the field's decimals
};

// Opens the window of `c` with `open`, types `text` over its field as a user does and clicks the
// store button; the window goes however the steps end, and the test waits until it has.
TStoreAttempt TypeAndStore(const std::function<void()>& open, const NumberFieldCase& c, const QString& text, Book& bk,
                           ScriptedDialogHost& host) {
  TStoreAttempt a;
  EXPECT_TRUE(test::DriveWindow<TKZStandaardForm>(open, [&](TKZStandaardForm* w) {
    const TClosesAtEnd closes{w};
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    if (c.prepare) c.prepare(w);
    if (c.decimals) a.decimals = w->findChild<QSpinBox*>(c.decimals)->value();
    auto* field = w->findChild<QLineEdit*>(c.field);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEnabled() && field->isVisible());
    TypeOver(field, text);
    ASSERT_EQ(field->text(), text) << "the field took every key";
    host.Clear();
    const uint64_t before = bk.Changes();
    QTest::mouseClick(w->findChild<QPushButton*>(c.store), Qt::LeftButton);
    QApplication::processEvents();
    a.changed = bk.Changes() != before;
    a.stayed = w->isVisible();
    a.keptText = field->text() == text;
  }));
  EXPECT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  return a;
}

// Every number field of the windows, typed into as a user types and stored with the window's
// button: letters, a mistyped number, nothing where a number is needed and a number out of range
// are refused with a word that names the field, the window stays open with what was typed, and
// nothing of the book changes (its change counter stands still).
TEST_F(MainCommands, EveryNumberFieldRefusesWhatIsNoNumberWithItsNameAndStoresNothing) {
  auto form = Start({book});
  Book& bk = form->run.book;
  FillForNumberFields(bk, form->run.session);
  const std::vector<NumberFieldCase> cases = WindowNumberFields();
  for (const NumberFieldCase& c : cases) {
    for (const TypedNumber& typed : kTypedNumbers) {
      if (c.mayBeEmpty && typed.text.isEmpty()) continue;
      SCOPED_TRACE(std::string(c.command) + " " + c.field + ", " + typed.what);
      const TStoreAttempt a = TypeAndStore([&] { Run(*form, c.command); }, c, typed.text, bk, host);
      EXPECT_TRUE(a.stayed) << "the window stays open";
      EXPECT_TRUE(a.keptText) << "with what was typed";
      EXPECT_FALSE(a.changed) << "nothing stored";
      EXPECT_GE(host.CountHolding("Het veld \"" + std::string(c.name) + "\""), 1u)
          << ::testing::PrintToString(host.Messages());
    }
  }
  form->run.SaveOnClose = false;
  form->close();
}

// What a household types into a number field, and what a field of two decimals (an amount) and
// one of three or more (a fund's number of shares or price, shown with four) stores of it: the
// thousands point as the program writes it, the keypad's point before one or two digits; none:
// refused with the field's name. "-1.250" may also be refused by a field that takes no negative
// figure, with its name.
struct TypedFigure {
  const char* text;
  std::optional<double> amount, many;
} const kTypedFigures[] = {
    {"1.250", 1250, 1.25},          {"1.000", 1000, 1},         {"12.500", 12500, 12.5},
    {"1.250.000", 1250000, std::nullopt}, {"1.250,00", 1250, 1250}, {"12.50", 12.5, 12.5},
    {"12.5", 12.5, 12.5},           {"12,50", 12.5, 12.5},      {"1250", 1250, 1250},
    {"1.23,45", std::nullopt, 123.45}, {"12.34.56", std::nullopt, std::nullopt}, {"-1.250", -1250, -1.25},
};

// Every number field typed into key by key and stored with its button, then the window opened
// again: the field shows the figure the table gives, or the figure was refused with the field's
// name and the book did not change; nothing is stored as another figure. (The search's amount
// stores nothing: its window reads it through the same rule, and the refusals are above.)
TEST_F(MainCommands, EveryNumberFieldStoresWhatIsTypedAsTheProgramWritesIt) {
  auto form = Start({book});
  Book& bk = form->run.book;
  FillForNumberFields(bk, form->run.session);
  const TFormatSettings& fs = form->run.session.Regional.UserFormatSettings;
  for (const NumberFieldCase& c : WindowNumberFields()) {
    if (!c.stores) continue;
    for (const TypedFigure& typed : kTypedFigures) {
      SCOPED_TRACE(std::string(c.command) + " " + c.field + ", \"" + typed.text + "\"");
      const TStoreAttempt a = TypeAndStore([&] { Run(*form, c.command); }, c, typed.text, bk, host);
      const std::optional<double> expected = a.decimals > 2 ? typed.many : typed.amount;
      const bool refused = host.CountHolding("Het veld \"" + std::string(c.name) + "\"") > 0;
      if (!expected || refused) {
        EXPECT_TRUE(refused) << ::testing::PrintToString(host.Messages());
        EXPECT_TRUE(!expected || *expected < 0) << "refused, though the table stores it";
        EXPECT_TRUE(a.stayed) << "the window stays open";
        EXPECT_TRUE(a.keptText) << "with what was typed";
        EXPECT_FALSE(a.changed) << "nothing stored";
        continue;
      }
      EXPECT_FALSE(a.stayed) << ::testing::PrintToString(host.Messages());
      // Opened again: the field shows what was stored.
      QString shown;
      ASSERT_TRUE(test::DriveWindow<TKZStandaardForm>([&] { Run(*form, c.command); }, [&](TKZStandaardForm* w) {
        const TClosesAtEnd closes{w};
        if (c.prepare) c.prepare(w);
        shown = w->findChild<QLineEdit*>(c.field)->text();
      }));
      ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
      double stored = 0;
      ASSERT_TRUE(ParseFieldNumber(StdStr(shown), a.decimals, stored, fs)) << shown.toStdString();
      EXPECT_NEAR(stored, *expected, 1e-9) << "shown as " << shown.toStdString();
    }
  }
  form->run.SaveOnClose = false;
  form->close();
}

// A fund's start number of shares and start price take the decimals the fund gives them (four
// here): a point before three digits is the keypad's decimal sign there, as it always was, and
// leaving the field shows the figure as it was read ("12.500" becomes "12,5000"), so that a user
// who meant thousands sees it before storing. Stored and opened again, the fund shows that figure.
TEST_F(MainCommands, AFundsFieldsOfMoreDecimalsShowTheFigureAsReadWhenLeft) {
  auto form = Start({book});
  FillForNumberFields(form->run.book, form->run.session);
  struct Field {
    const char* name;
    const char* spin;
  } const fields[] = {{"AAEd", "AantDecUD"}, {"PPAEd", "KoersDecUD"}};
  QString left[2], again[2];
  ASSERT_TRUE(test::DriveWindow<TKZStandaardForm>([&] { Run(*form, "BewerkBelf"); }, [&](TKZStandaardForm* w) {
    const TClosesAtEnd closes{w};
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (std::size_t i = 0; i < 2; ++i) {
      ASSERT_EQ(w->findChild<QSpinBox*>(fields[i].spin)->value(), 4);
      auto* field = w->findChild<QLineEdit*>(fields[i].name);
      TypeOver(field, i == 0 ? "1.250" : "12.500");
      QTest::keyClick(field, Qt::Key_Tab);
      QApplication::processEvents();
      left[i] = field->text();
    }
    test::SaveShot(w, "fund_fields_as_read");
    QTest::mouseClick(w->findChild<QPushButton*>("OKBut"), Qt::LeftButton);
  }));
  ASSERT_TRUE(test::DriveWindow<TKZStandaardForm>([&] { Run(*form, "BewerkBelf"); }, [&](TKZStandaardForm* w) {
    const TClosesAtEnd closes{w};
    for (std::size_t i = 0; i < 2; ++i) again[i] = w->findChild<QLineEdit*>(fields[i].name)->text();
  }));
  EXPECT_EQ(left[0], "1,2500");
  EXPECT_EQ(left[1], "12,5000");
  EXPECT_EQ(again[0], "1,2500") << "stored as shown";
  EXPECT_EQ(again[1], "12,5000") << "stored as shown";
  form->run.SaveOnClose = false;
  form->close();
}

// The same in the windows a window opens: "Rente toevoegen" of an account's interest history
// ("Rente nominaal (%)", "Rente effectief (%)", a percentage from 0 to below 100) and the amount of
// the list's "Bedrag wijzigen".
TEST_F(MainCommands, TheNumberFieldsOfTheRateAndTheAmountDialogsRefuseWhatIsNoNumber) {
  auto form = Start({book});
  const TypedNumber rates[] = {{"letters", "abc"}, {"a mistyped number", "4,5O"}, {"nothing", ""}, {"100 %", "100"}};
  for (const bool nominal : {true, false}) {
    for (const TypedNumber& typed : rates) {
      SCOPED_TRACE(std::string(nominal ? "nominal " : "effective ") + typed.what);
      bool stayed = false;
      ASSERT_TRUE(test::DriveWindow<TRVForm>([&] { Run(*form, "RenteOverRek"); }, [&](TRVForm* w) {
        const TClosesAtEnd closes{w};
        ASSERT_GE(w->Tabellen.AantalRijen(), 1);
        TKVGridModel& g = w->RG->Model();
        g.SetCurrentRow(g.ShownRowOf(2));
        ASSERT_TRUE(test::DriveWindow<TRVEditForm>([&] { w->RV_RenteVerloop->trigger(); }, [&](TRVEditForm* e) {
          const TClosesAtEnd closesEditor{e};
          host.AnswerInput("Spaarrente", true);
          e->Button5->click();
          ASSERT_TRUE(test::DriveWindow<TVoegRenteToeForm>([&] { e->Button3->click(); }, [&](TVoegRenteToeForm* d) {
            const TClosesAtEnd closesRate{d};
            QRadioButton* choice = nominal ? d->NomRB : d->EffRB;
            if (!choice->isChecked()) QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
            ASSERT_TRUE(choice->isChecked());
            QLineEdit* field = nominal ? d->Edit2 : d->Edit1;
            ASSERT_TRUE(field->isEnabled());
            TypeOver(field, typed.text);
            host.Clear();
            QTest::mouseClick(d->OKBut, Qt::LeftButton);
            QApplication::processEvents();
            stayed = d->isVisible();
          }));
        }));
      }));
      EXPECT_TRUE(stayed);
      EXPECT_GE(host.CountHolding(nominal ? "Het veld \"Rente nominaal (%)\"" : "Het veld \"Rente effectief (%)\""), 1u)
          << ::testing::PrintToString(host.Messages());
    }
  }
  // "Bedrag wijzigen" of the list's marked transactions: the dialog the command shows.
  for (const TypedNumber& typed : kTypedNumbers) {
    SCOPED_TRACE(std::string("Bedrag wijzigen, ") + typed.what);
    TEdBedragForm d(form.get(), form->run.session, {.Bedrag = 12.5});
    bool stayed = false;
    test::WhenShown<TEdBedragForm>([&](TEdBedragForm* w) {
      TypeOver(w->EdBedrag, typed.text);
      host.Clear();
      QTest::mouseClick(w->OKBut, Qt::LeftButton);
      stayed = w->isVisible();
      w->reject();
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(d.Bedrag, 12.5) << "no amount given back";
    EXPECT_EQ(host.CountHolding("Het veld \"Bedrag\""), 1u) << ::testing::PrintToString(host.Messages());
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
