// The small dialogs driven as a user would: the name dialog, the check list, the search
// dialog, the export settings and the fund and formula chooser.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GuiTestUtil.h"
#include "KalenderFixture.h"
#include "TypingUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVClock.h"
#include "ui/tools/export/TExportOSForm.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/tools/choosers/TKiesBelfForm.h"
#include "ui/tools/choosers/TNewItemForm.h"
#include "ui/tools/choosers/TSelectItemsForm.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/tools/search/TZoekOmschrForm.h"

namespace kv {
namespace {

// The expected order ignores case: "auto", "Netto", "Vermogen". A plain byte comparison would put
// "auto" last, because capitals come before small letters. Index 1 is therefore "Netto". The name
// is empty until the user chooses or types, and typed text replaces the chosen entry.
TEST(NewItemForm, OffersTheNamesSortedAndReturnsWhatWasChosenOrTyped) {
  TNewItemForm form(nullptr,
                    {"Nieuwe formule", "Geef de naam van de nieuwe formule", "Kies een naam uit de lijst of typ een nieuwe"},
                    {"Vermogen", "auto", "Netto"});
  EXPECT_EQ(form.windowTitle(), "Nieuwe formule");
  ASSERT_EQ(form.NewItemCB->count(), 3);
  EXPECT_EQ(form.NewItemCB->itemText(0), "auto");
  EXPECT_EQ(form.NewItemCB->itemText(2), "Vermogen");
  EXPECT_TRUE(form.NewItemCB->isEditable());
  EXPECT_EQ(form.Name(), "");
  form.show();
  form.NewItemCB->setCurrentIndex(1);
  EXPECT_EQ(form.Name(), "Netto");
  form.NewItemCB->setEditText("Spaarpot");
  EXPECT_EQ(form.Name(), "Spaarpot");
  QApplication::processEvents();
  test::SaveShot(&form, "new_item");
  form.NieuwBut->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// LastIndex is the index of the last entry, not a count: 2 stands for three entries, and -1 for
// none.
SelItemsRecord Fields() {
  SelItemsRecord r;
  r.ItemKind = "Relatie velden";
  r.ItemNames[0] = "Naam";
  r.ItemNames[1] = "Adres";
  r.ItemNames[2] = "Plaats";
  r.ItemChecked = {true, false, true};
  r.LastIndex = 2;
  return r;
}

// A modal call blocks until its dialog closes, so each script for the dialog is handed to
// WhenModalShows before SelectItems is called. The same record goes through all three runs: OK
// changes its marks, Cancel must leave them as they were, and an empty list must still be
// accepted.
TEST(SelectItemsForm, OkWritesTheMarksBackAndCancelLeavesThem) {
  SelItemsRecord record = Fields();
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TSelectItemsForm*>(w);
    EXPECT_EQ(form->windowTitle(), "Selecteer Relatie velden");
    EXPECT_EQ(form->Label2->text(), "Selecteer de Relatie velden");
    ASSERT_EQ(form->ILB->count(), 3);
    EXPECT_EQ(form->ILB->item(2)->text(), "Plaats");
    EXPECT_EQ(form->ILB->item(1)->checkState(), Qt::Unchecked);
    test::SaveShot(form, "select_items");
    form->Button1->click();  // "&Geen"
    // The record came in as true, false, true. Clearing all marks and then setting the middle one
    // turns every value around, so a mark that is not written back shows up in the checks.
    form->ILB->item(1)->setCheckState(Qt::Checked);
    // MoveUp is the button that accepts in this dialog: the call then returns mrOk.
    form->MoveUp->click();
  });
  EXPECT_EQ(SelectItems(nullptr, record), mrOk);
  EXPECT_EQ(record.ItemChecked[0], false);
  EXPECT_EQ(record.ItemChecked[1], true);
  EXPECT_EQ(record.ItemChecked[2], false);

  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TSelectItemsForm*>(w);
    form->SelectAll->click();
    form->Button2->click();
  });
  EXPECT_EQ(SelectItems(nullptr, record), mrCancel);
  // Entries 0 and 2 are the ones SelectAll had just marked in the dialog. Entry 1 was marked
  // already and would prove nothing.
  EXPECT_EQ(record.ItemChecked[0], false);
  EXPECT_EQ(record.ItemChecked[2], false);

  // A record without entries shows an empty list.
  record.LastIndex = -1;
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TSelectItemsForm*>(w);
    EXPECT_EQ(form->ILB->count(), 0);
    form->MoveUp->click();
  });
  EXPECT_EQ(SelectItems(nullptr, record), mrOk);
}

// A year chosen in the selector's list, as a click on it does.
void ChooseYear(TYearSelector* ys, int year) {
  const int index = ys->List()->findText(QString::number(year));
  // A fatal assertion leaves this helper but not the script that called it.
  ASSERT_GE(index, 0) << year;
  ys->List()->setCurrentIndex(index);
  // Qt emits activated for a choice by the user, not for setCurrentIndex, so the signal is sent by
  // hand to let the selector react.
  emit ys->List()->activated(index);
}

// The clock stands in 2024, after the book's last year 2022, so a proposed year has to be brought
// back into the book's range. The block is a member because the dialogs of one test pass their
// values on through it.
class ZoekOmschrForm : public ::testing::Test {
protected:
  ZoekOmschrForm() { BookBuilder(book, 2016, 2022); }
  Book book;
  TFixedClock clock{EncodeDate(2024, 3, 1)};
  Session session{clock};
  TFormDataBlock block{};
  ScriptedDialogHost host;
};

// Four dialogs share one block, with the bool argument switching between description (false) and
// remark (true). The first stores "huur" from 2018, the second must open empty and leaves
// "garantie" with 2019, and the last two must each find their own values again.
TEST_F(ZoekOmschrForm, KeepsTheDescriptionAndRemarkSearchesApart) {
  TZoekOpdracht o;
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TZoekOmschrForm*>(w);
    EXPECT_EQ(form->windowTitle(), "Omschrijving zoeken");
    EXPECT_EQ(form->Label1->text(), "In omschrijving zoeken op: ");
    EXPECT_EQ(form->ZoekEd->text(), "");
    EXPECT_EQ(form->YS1->Yearsel(), 2022);  // this year, within the book's years
    form->ZoekEd->setText("huur");
    ChooseYear(form->YS1, 2018);
    form->OKBut->click();
  });
  ASSERT_TRUE(AskZoekOpdracht(nullptr, book, session, false, block, o));
  EXPECT_EQ(o.AppState, 14);
  // The years become whole-year bounds: 2018 gives 1 January 2018, and the untouched last year
  // 2022 gives 31 December 2022.
  EXPECT_EQ(o.Van, EncodeDate(2018, 1, 1));
  EXPECT_EQ(o.Tot, EncodeDate(2022, 12, 31));

  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TZoekOmschrForm*>(w);
    EXPECT_EQ(form->windowTitle(), "Opmerking zoeken");
    EXPECT_EQ(form->Label1->text(), "In opmerking zoeken op: ");
    EXPECT_EQ(form->ZoekEd->text(), "");
    form->ZoekEd->setText("garantie");
    ChooseYear(form->YS1, 2017);
    ChooseYear(form->YS2, 2019);
    // The range stood at 2017 to 2019, so 2021 would start it after its end. The first year gives
    // way and the last year stays 2019.
    ChooseYear(form->YS1, 2021);  // after the last year: pulled back to it
    EXPECT_EQ(form->YS1->Yearsel(), 2019);
    test::SaveShot(form, "search_remarks");
    // Cancel makes the call return false, yet the text and years are still kept: the fourth dialog
    // opens with them.
    form->CancelBut->click();
  });
  EXPECT_FALSE(AskZoekOpdracht(nullptr, book, session, true, block, o));

  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TZoekOmschrForm*>(w);
    EXPECT_EQ(form->ZoekEd->text(), "huur");
    EXPECT_EQ(form->YS1->Yearsel(), 2018);
    form->CancelBut->click();
  });
  // The result is not checked here; this run is about what the dialog shows on opening.
  AskZoekOpdracht(nullptr, book, session, false, block, o);
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TZoekOmschrForm*>(w);
    EXPECT_EQ(form->ZoekEd->text(), "garantie");
    EXPECT_EQ(form->YS1->Yearsel(), 2019);
    EXPECT_EQ(form->YS2->Yearsel(), 2019);
    form->ZoekEd->clear();
    // OK with an empty text gives a message and returns false, just as Cancel does, so a caller
    // cannot tell the two apart by the result.
    form->OKBut->click();
  });
  EXPECT_FALSE(AskZoekOpdracht(nullptr, book, session, true, block, o));
  EXPECT_EQ(host.LastBox().message, "Geen zoekopdracht ingevoerd!");
  // The 16-bit value at byte 17 is 4, the length of "huur". Clearing the remark text in the last
  // dialog has not touched it.
  EXPECT_EQ(GetUInt16(&block[17]), 4u);  // "huur" kept in its own slot
}

// In a QDialog the Enter key normally presses the default button. In a year list it must not end
// the dialog.
TEST_F(ZoekOmschrForm, EnterInAYearChoiceMovesOn) {
  TZoekOmschrForm form(nullptr, clock, 2016, 2022);
  form.show();
  form.activateWindow();
  form.YS1->List()->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(form.YS1->List(), &enter);
  EXPECT_FALSE(form.isHidden());
  // A result of 0 is also what a rejected dialog has, so the check that the form is not hidden is
  // needed beside it.
  EXPECT_EQ(form.result(), 0);
}

// The export form takes a calendar context, which this fixture supplies.
class ExportOSForm : public test::KalenderFixture {};

// The settings travel in FormDataBuf: the block is put in before show, copied out after OK, and
// given to a second form that must show the same values. The first form starts from a zeroed block
// and falls back on its defaults, with dates spanning the years passed in, 2018 to 2021.
TEST_F(ExportOSForm, RefusesAnEmptyNameAndKeepsItsValuesForNextTime) {
  TFormDataBlock block{};
  {
    TExportOSForm form(nullptr, context, 2018, 2021);
    form.FormDataBuf = block;
    form.show();
    // The date field is typed into and left further on, and focus changes need an active window.
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.windowTitle(), "Overschrijvingen Exporteren");
    EXPECT_EQ(form.ExpFileNameEd->text(), "Export.txt");
    EXPECT_TRUE(form.KDRB->isChecked());
    EXPECT_EQ(form.StartDateEd->text(), "01-01-2018");
    EXPECT_EQ(form.EndDateEd->text(), "31-12-2021");
    QApplication::processEvents();
    test::SaveShot(&form, "export_settings");

    form.ExpFileNameEd->clear();
    form.Button1->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(host.LastBox().message, "U heeft geen bestandsnaam voor de exportfile opgegeven!");

    // ChooseFile is replaced so that no real file window opens. It receives a start text, and the
    // expected path shows that this was empty, as the name field had just been cleared.
    form.ChooseFile = [](const std::string& start) { return "/home/jan/" + start + "uit.csv"; };
    form.BitBtn5->click();
    EXPECT_EQ(form.ExpFileNameEd->text(), "/home/jan/uit.csv");
    form.TDRB->setChecked(true);
    form.ExtFormatCB->setChecked(true);
    // The start date typed into the program's date field as a user does.
    form.StartDateEd->setFocus(Qt::TabFocusReason);
    test::TypeKeys(form.StartDateEd, "1-4-2019");
    // Moving the focus away completes the entry: "1-4-2019" becomes "01-04-2019", day first, so 1
    // April.
    form.ExpFileNameEd->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form.StartDateEd->text(), "01-04-2019");
    form.Button1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const TExportOSSettings s = form.Settings();
    EXPECT_EQ(s.FileName, "/home/jan/uit.csv");
    EXPECT_TRUE(s.Tab);
    EXPECT_TRUE(s.Extended);
    EXPECT_EQ(s.StartDate, EncodeDate(2019, 4, 1));
    EXPECT_EQ(s.EndDate, EncodeDate(2021, 12, 31));
    // Copied before the form goes out of scope, since the buffer is a member of it.
    block = form.FormDataBuf;
  }
  TExportOSForm again(nullptr, context, 2018, 2021);
  again.FormDataBuf = block;
  again.show();
  EXPECT_EQ(again.ExpFileNameEd->text(), "/home/jan/uit.csv");
  EXPECT_TRUE(again.TDRB->isChecked());
  EXPECT_TRUE(again.ExtFormatCB->isChecked());
  EXPECT_EQ(again.StartDateEd->DateEntered(), EncodeDate(2019, 4, 1));
  // Cancelling keeps the values too.
  again.KDRB->setChecked(true);
  again.Button2->click();
  // The value at byte 603 is 0 after KDRB replaced the restored TDRB, so Cancel wrote the new
  // choice into the buffer.
  EXPECT_EQ(GetUInt16(&again.FormDataBuf[603]), 0u);
  again.BitBtn3->click();
  EXPECT_EQ(host.LastBox().caption, "Informatie");
}

// The year 2021 has two of the three funds to offer. The ids are kept because the chooser returns
// a fund's index in the book, not its place in the list.
class KiesBelfForm : public ::testing::Test {
protected:
  KiesBelfForm() {
    BookBuilder b(book, 2020, 2021);
    fondsA = b.Fonds("Wereldfonds");
    fondsB = b.Fonds("Aandelenfonds");
    gestopt = b.Fonds("Gestopt fonds");
    // A fund's page per year is stored with the source it points to. Page 0 in the slot of 2021
    // keeps this fund out of that year's list.
    book.Bronnen[book.Belfondsen[gestopt].BronNr].SubPagina[YearSlot(2021)] = 0;
    session.CurBoekjaar = 2021;
  }
  Book book;
  TFixedClock clock{EncodeDate(2024, 3, 1)};
  Session session{clock};
  ScriptedDialogHost host;
  int fondsA = 0, fondsB = 0, gestopt = 0;
};

// "Wereldfonds" was added first but sorts second, so choosing row 1 must return fondsA. A result
// of 0 means no choice, both after OK without a selection, which also gives a message, and after
// Cancel with a row selected.
TEST_F(KiesBelfForm, ListsTheFundsOfTheYearSortedAndGivesTheChosenOne) {
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TKiesBelfForm*>(w);
    EXPECT_EQ(form->windowTitle(), "Kies een Beleggingsfonds");
    EXPECT_EQ(form->line1->text(), "Kies het beleggingsfonds waarvan U");
    EXPECT_TRUE(form->SpeedButton1->isHidden());
    EXPECT_TRUE(form->Label1->isHidden());
    ASSERT_EQ(form->KiesGrpList->count(), 2);
    EXPECT_EQ(form->KiesGrpList->item(0)->text(), "Aandelenfonds");
    EXPECT_EQ(form->KiesGrpList->selectionMode(), QAbstractItemView::SingleSelection);
    test::SaveShot(form, "choose_fund");
    form->KiesGrpList->item(1)->setSelected(true);
    form->MoveUp->click();
  });
  EXPECT_EQ(ChooseBelfonds(nullptr, book, session, "Kies het beleggingsfonds waarvan U", "het uiterlijk wilt kopieren"),
            fondsA);

  test::WhenModalShows([](QWidget* w) { qobject_cast<TKiesBelfForm*>(w)->MoveUp->click(); });
  EXPECT_EQ(ChooseBelfonds(nullptr, book, session, "a", "b"), 0);
  EXPECT_EQ(host.LastBox().message, "Geen Beleggingsfonds geselecteerd");

  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TKiesBelfForm*>(w);
    form->KiesGrpList->item(0)->setSelected(true);
    form->Button1->click();
  });
  EXPECT_EQ(ChooseBelfonds(nullptr, book, session, "a", "b"), 0);
}

// Both years get a formula of the same name, so the count of 1 shows that the list is filtered on
// the current year, 2021. That formula was added second and formulas count from 1, hence the
// result 2.
TEST_F(KiesBelfForm, PicksAFormulaOfTheCurrentYear) {
  for (int year : {2020, 2021}) {
    WFormula f;
    f.Jaar = static_cast<uint16_t>(year);
    f.Naam = "Netto vermogen";
    book.Formules.Add(f);
  }
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TKiesBelfForm*>(w);
    EXPECT_EQ(form->windowTitle(), "Kies een Formule");
    ASSERT_EQ(form->KiesGrpList->count(), 1);
    form->KiesGrpList->item(0)->setSelected(true);
    form->MoveUp->click();
  });
  EXPECT_EQ(ChooseFormula(nullptr, book, session, "Kies de formule waarvan U", "het uiterlijk wilt kopieren"), 2);
  test::WhenModalShows([](QWidget* w) { qobject_cast<TKiesBelfForm*>(w)->MoveUp->click(); });
  EXPECT_EQ(ChooseFormula(nullptr, book, session, "a", "b"), 0);
  EXPECT_EQ(host.LastBox().message, "Geen Formule geselecteerd");
}

}  // namespace
}  // namespace kv
