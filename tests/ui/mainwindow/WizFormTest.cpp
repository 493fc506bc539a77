/*
 * Drives the new-book wizard through its own widgets and checks what it shows, what it stores and
 * what book it builds. A fixture shows the form over a scratch program with a scripted dialog
 * host, so a message box is answered or read back by the test instead of waiting for a user. The
 * tests set fields and press buttons, then compare the page, the form's stored accounts, groups
 * and choices, and after OK the book and session. Field values reach the stored records when an
 * entry or page is left, so a check of stored data follows a button press. Account and group
 * records count from 1, while the arrays of tick boxes and radio buttons count from 0.
 */
#include "ui/mainwindow/TKVWizForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "GuiTestUtil.h"
#include "KeyUtil.h"
#include "TypedLetters.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "WizBookFixture.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/platform/KVQtText.h"

namespace kv {
namespace {

// The wizard over a scratch program, shown as a window so that its pages can be driven.
struct WizForm : test::WizBookFixture {
  TKVWizForm form{ctx, "Boekhouding"};
  // Showing the form matters for the tests that look at isVisible, geometry or the focus: a child
  // of an unshown window counts as invisible whatever its own state is.
  WizForm() {
    form.show();
    QApplication::processEvents();
  }
  // Fills the entry that is on the page but does not store it; the caller must still press a
  // button that leaves the entry. The amount is the text a user would type, without a minus sign
  // even for a loan.
  void Account(const char* naam, const char* nummer, const char* bedrag, bool lening = false) {
    form.RekNaamEd->setText(naam);
    form.RekNrEd->setText(nummer);
    form.SaldoEd->setText(bedrag);
    (lening ? form.LeningRB : form.BankRB)->setChecked(true);
  }
  // Types `text` key by key over what the field holds.
  static void Type(QLineEdit* field, const QString& text) {
    // Ctrl+A selects the old text, so the first key typed replaces it. The keys go straight to the
    // field, so this works without the window being the active one.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }
  // Texts of the boxes in use, in array order. It asks isHidden and not isVisible: isHidden looks
  // at the box's own state, so a box still counts when the page around it is not showing.
  std::vector<std::string> VisibleTexts(const std::array<QCheckBox*, kWizMaxGroepen>& boxes) const {
    std::vector<std::string> texts;
    for (QCheckBox* cb : boxes)
      if (!cb->isHidden()) texts.push_back(StdStr(cb->text()));
    return texts;
  }
};

// Walks forward through all eight pages, one step back, and then by the finish button straight to
// the last page.
TEST(WizardForm, StepsThroughItsPagesWithTheBottomButtons) {
  WizForm w;
  EXPECT_EQ(w.form.windowTitle().toStdString(), "Kasvolo Nieuwe Boekhouding Wizard");
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgStart);
  EXPECT_EQ(w.form.PageTitle->text().toStdString(), "Start");
  EXPECT_FALSE(w.form.VorigeBut->isEnabled());
  EXPECT_FALSE(w.form.OKBut->isEnabled());
  const char* titles[] = {"Start", "Bankrekeningen", "Type boekhouding", "Groepen", "Bronnen", "Uiterlijk",
                          "Functionaliteit", "Voltooien"};
  // Page numbers start at 1, but the stacked widget and the titles at 0: page 2 must show index 1,
  // "Bankrekeningen". The start page was checked above, so the walk begins at 2.
  for (int p = 2; p <= TKVWizForm::kPages; ++p) {
    w.form.VolgendeBut->click();
    EXPECT_EQ(w.form.Page(), p);
    EXPECT_EQ(w.form.PageControl->currentIndex(), p - 1);
    EXPECT_EQ(w.form.PageTitle->text().toStdString(), titles[p - 1]);
  }
  EXPECT_FALSE(w.form.VolgendeBut->isEnabled());
  EXPECT_FALSE(w.form.FinishBut->isEnabled());
  EXPECT_TRUE(w.form.OKBut->isEnabled());
  EXPECT_EQ(w.form.BoekjaarSE->value(), 2025);  // the selected year
  EXPECT_EQ(w.form.BoekjaarSE->minimum(), 1980);
  EXPECT_EQ(w.form.BoekjaarSE->maximum(), 2050);
  w.form.VorigeBut->click();
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgFunctionaliteit);
  // A ticked box of the functions reaches the choices when the page is left.
  w.form.FunctieCBs[3]->setChecked(true);
  w.form.FinishBut->click();
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgFinish);
  // Box 0 was not ticked here and still comes out true, so it is on by default; box 3 is the one
  // ticked above, and box 1 shows that an unticked one stays off.
  EXPECT_TRUE(w.form.Keuzes.Functies[0]);
  EXPECT_TRUE(w.form.Keuzes.Functies[3]);
  EXPECT_FALSE(w.form.Keuzes.Functies[1]);
  EXPECT_TRUE(w.host.Messages().empty());
}

TEST(WizardForm, TheBottomButtonsHaveAltKeysOfTheirOwn) {
  WizForm w;
  // Each button's key is its own: a key shared by two only moves the focus between them.
  std::set<QChar> keys;
  for (QPushButton* b : {w.form.VorigeBut, w.form.VolgendeBut, w.form.FinishBut, w.form.OKBut, w.form.CancelBut}) {
    const QKeySequence key = QKeySequence::mnemonic(b->text());
    // Must come before the lookup of '&': without one, indexOf gives -1 and the first letter of
    // the text would be taken for the key.
    ASSERT_FALSE(key.isEmpty()) << b->text().toStdString();
    const qsizetype amp = b->text().indexOf('&');
    // The letter is lowered first, so that "&V" and "&v" count as the same key. The set's insert
    // reports false in `second` when another button already had the letter.
    EXPECT_TRUE(keys.insert(b->text().at(amp + 1).toLower()).second) << b->text().toStdString();
  }
  // "Volgende" and "Vorige" start with the same letter, so the second one has to take its R.
  EXPECT_EQ(QKeySequence::mnemonic(w.form.VolgendeBut->text()), QKeySequence(Qt::ALT | Qt::Key_V));
  EXPECT_EQ(QKeySequence::mnemonic(w.form.VorigeBut->text()), QKeySequence(Qt::ALT | Qt::Key_R));
}

// Enters two accounts, walks back and forth between them, and checks that a fresh entry with its
// proposed name alone is not kept.
TEST(WizardForm, TheAccountPageTakesOneAccountAtATime) {
  WizForm w;
  w.form.VolgendeBut->click();
  EXPECT_EQ(w.form.RekTitleLabel->text().toStdString(), "Geef een naam voor bank/spaarrekening nr. 1");
  EXPECT_EQ(w.form.RekNaamEd->text().toStdString(), "Bankrekening");
  EXPECT_FALSE(w.form.RekVorigeBut->isEnabled());
  w.Account("Betaalrekening", "NL91ABNA0417164300", "1.250,00");
  w.form.RekVolgendeBut->click();
  EXPECT_EQ(w.form.RekeningNr(), 2);
  EXPECT_EQ(w.form.RekNaamEd->text().toStdString(), "Bankrekening nr.2");
  EXPECT_EQ(w.form.SaldoEd->text().toStdString(), "0,00");
  // The amount is read the Dutch way: in "1.250,00" the point groups thousands and the comma
  // starts the cents, which gives 1250.
  EXPECT_EQ(w.form.Rekeningen[1].Saldo, 1250.0);
  // The numeric account number is the end of the IBAN: 0417164300 read as a number loses its
  // leading zero and becomes 417164300.
  EXPECT_EQ(w.form.Rekeningen[1].Nummer, 417164300);

  // Enter in the amount is the page's "Volgende" and goes back to the name.
  w.Account("Hypotheek", "", "180000", true);
  w.form.SaldoEd->setFocus();
  QTest::keyClick(w.form.SaldoEd, Qt::Key_Return);
  EXPECT_EQ(w.form.RekeningNr(), 3);
  // The loan button turns the sign: 180000 was typed, and -180000 is stored.
  EXPECT_EQ(w.form.Rekeningen[2].Saldo, -180000.0);
  // Asks the form for its own focus widget, which does not depend on the window being active, as
  // the application's focus widget does.
  EXPECT_EQ(w.form.focusWidget(), w.form.RekNaamEd);

  // Back to the first: its values come back.
  w.form.RekVorigeBut->click();
  w.form.RekVorigeBut->click();
  EXPECT_EQ(w.form.RekNaamEd->text().toStdString(), "Betaalrekening");
  EXPECT_EQ(w.form.RekNrEd->text().toStdString(), "NL91ABNA0417164300");
  EXPECT_TRUE(w.form.BankRB->isChecked());

  // An untouched new entry is not stored, neither by the page's buttons nor by leaving it.
  w.form.RekVolgendeBut->click();
  w.form.RekVolgendeBut->click();
  // The entry must be number 3 here, the first one not filled in; otherwise the checks on
  // untouched entries below would look at a stored account.
  ASSERT_EQ(w.form.RekeningNr(), 3);
  w.form.RekVolgendeBut->click();
  w.form.RekVorigeBut->click();
  EXPECT_FALSE(w.form.Rekeningen[4].Used);
  w.form.VolgendeBut->click();
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgType);
  EXPECT_FALSE(w.form.Rekeningen[3].Used);
  EXPECT_TRUE(w.host.Messages().empty());
}

// An amount that is no number holds the page against both ways out, the next button and the finish
// button, until it is corrected.
TEST(WizardForm, ARefusedAccountKeepsThePage) {
  WizForm w;
  w.form.VolgendeBut->click();
  w.Account("Spaarrekening", "", "veel");
  w.form.VolgendeBut->click();
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgRekeningen);
  // Asserted and not just expected, because the next line reads the last box and needs one to be
  // there.
  ASSERT_EQ(w.host.Count(), 1u);
  EXPECT_EQ(w.host.LastBox().message, "Het veld \"Startsaldo\" bevat geen geldig getal: \"veel\".");
  w.form.FinishBut->click();
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgRekeningen);
  w.form.SaldoEd->setText("10");
  w.form.FinishBut->click();
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgFinish);
  // The name typed before the refusals is still there: only the amount was replaced before the
  // page could be left.
  EXPECT_EQ(w.form.Rekeningen[1].Naam, "Spaarrekening");
}

TEST(WizardForm, TheTwentiethAccountIsTheLast) {
  WizForm w;
  w.form.VolgendeBut->click();
  // Nineteen rounds, each storing one account and moving on, leave the page at an empty entry 20.
  // The names differ from the proposed ones, so each entry counts as filled in.
  for (int k = 1; k < kWizMaxRekeningen; ++k) {
    w.form.RekNaamEd->setText(QString("Rekening %1").arg(k));
    w.form.RekVolgendeBut->click();
  }
  ASSERT_EQ(w.form.RekeningNr(), 20);
  w.form.RekNaamEd->setText("Rekening 20");
  // At the last entry the button has nowhere to go: the number and the typed name must stay as
  // they are.
  w.form.RekVolgendeBut->click();
  EXPECT_EQ(w.form.RekeningNr(), 20);
  EXPECT_EQ(w.form.RekNaamEd->text().toStdString(), "Rekening 20");
  w.form.VolgendeBut->click();
  EXPECT_EQ(w.form.Rekeningen[20].Naam, "Rekening 20");
}

TEST(WizardForm, TheCurrencyButtonConvertsTheAmountAndGuildersAreStoredInEuro) {
  WizForm w;
  w.form.VolgendeBut->click();
  EXPECT_EQ(w.form.ValutaBut->text().toStdString(), "\xE2\x82\xAC");
  w.form.SaldoEd->setText("100");
  w.form.ValutaBut->click();
  EXPECT_EQ(w.form.ValutaBut->text().toStdString(), "fl");
  // 100 euro times 2.20371 is 220.371, shown with two decimals as "220,37".
  EXPECT_EQ(w.form.SaldoEd->text().toStdString(), "220,37");
  w.form.VolgendeBut->click();
  // The stored amount comes from the rounded text in the field, not from the 100 typed first:
  // 220.37 / 2.20371 is about 99.9995. The division makes an exact comparison unsuitable, hence
  // the tolerance.
  EXPECT_NEAR(w.form.Rekeningen[1].Saldo, 220.37 / 2.20371, 1e-9);
}

// Follows one choice through three pages: the kind of book fills the groups page, the ticks there
// decide which groups the sources page visits, and a name changed there shows on the groups page
// again.
TEST(WizardForm, TheKindOfBookChoosesTheGroupsAndTheSourcesPageFollowsTheTicks) {
  WizForm w;
  w.form.GotoPage(TKVWizForm::pgType);
  EXPECT_TRUE(w.form.TypeRBs[2]->isChecked());  // "Gemiddeld"
  w.form.TypeRBs[1]->setChecked(true);          // "Eenvoudig"
  w.form.VolgendeBut->click();
  EXPECT_EQ(w.VisibleTexts(w.form.GroepCBs),
            (std::vector<std::string>{"Inkomsten", "Vaste lasten", "Huishouden", "Overige uitgaven"}));
  // Box 1 is the second group. With it unticked, the sources page must go from "Inkomsten"
  // straight to "Huishouden".
  w.form.GroepCBs[1]->setChecked(false);  // no "Vaste lasten"
  w.form.VolgendeBut->click();
  ASSERT_EQ(w.form.Page(), TKVWizForm::pgBronnen);
  EXPECT_EQ(w.form.GroepPanel->text().toStdString(), "Inkomsten");
  EXPECT_EQ(w.VisibleTexts(w.form.BronCBs), (std::vector<std::string>{"Salaris", "Toeslagen", "Diverse inkomsten"}));
  EXPECT_FALSE(w.form.GrpVorigeBut->isEnabled());
  // Rename the group, tick a source, and go on to the next ticked group.
  w.form.GroepNaamEd->setText("Loon en toeslagen");
  w.form.BronCBs[1]->setChecked(true);
  w.form.GrpVolgendeBut->click();
  EXPECT_EQ(w.form.GroepPanel->text().toStdString(), "Huishouden");
  w.form.GrpVolgendeBut->click();
  EXPECT_EQ(w.form.GroepPanel->text().toStdString(), "Overige uitgaven");
  EXPECT_FALSE(w.form.GrpVolgendeBut->isEnabled());
  // The same group is box 0 on the groups page and record 1 here. Its new name and tick were
  // stored when the page moved on to the next group.
  EXPECT_EQ(w.form.Groepen.Groepen[1].Naam, "Loon en toeslagen");
  EXPECT_TRUE(w.form.Groepen.Groepen[1].BronAangevinkt[1]);
  // The groups page shows the new name.
  w.form.VorigeBut->click();
  EXPECT_EQ(w.form.GroepCBs[0]->text().toStdString(), "Loon en toeslagen");

  // With no group ticked the sources page still opens, but with a placeholder title, a message and
  // no source boxes.
  for (QCheckBox* cb : w.form.GroepCBs) cb->setChecked(false);
  w.form.VolgendeBut->click();
  EXPECT_EQ(w.form.GroepPanel->text().toStdString(), "Geen Groepen");
  EXPECT_EQ(w.form.VraagLabel->text().toStdString(), "Er zijn geen groepen geselecteerd!");
  EXPECT_TRUE(w.VisibleTexts(w.form.BronCBs).empty());
}

// The names the wizard gives the book, typed with letters the book lacks: each field tells once,
// quoting what the book will keep; the new book's file name is a file's name, not a text the
// book keeps, and tells nothing.
TEST(WizardForm, NamesTypedWithLettersTheBookLacksAreToldOncePerField) {
  WizForm w;
  w.form.activateWindow();
  // The keys below are sent as a user sends them, to whatever has the focus, so the window has to
  // be active before a field can receive them.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
  const auto typeOver = [](QLineEdit* field, const QString& text) {
    field->setFocus();
    // Waits for the application's focus and not just the form's: the key presses that follow name
    // no field, so they would otherwise land elsewhere.
    ASSERT_TRUE(test::RunUntil([field] { return QApplication::focusWidget() == field; }));
    test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(test::TypeAsUser(text));
  };
  // A mouse click sends real press and release events, where click() would only trigger the button
  // without the events a user causes.
  QTest::mouseClick(w.form.VolgendeBut, Qt::LeftButton);
  ASSERT_EQ(w.form.Page(), TKVWizForm::pgRekeningen);
  typeOver(w.form.RekNaamEd, test::kLodz);
  test::PressAsUser(Qt::Key_Return);  // on to the account number
  QApplication::processEvents();
  QTest::mouseClick(w.form.RekVolgendeBut, Qt::LeftButton);
  EXPECT_EQ(w.form.Rekeningen[1].Naam, test::kLodzKept) << "what the notice says, from the start";
  auto notices = test::LettersNotices(w.host);
  ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(w.host.Messages());
  EXPECT_EQ(notices[0].typed, test::kLodzUtf8);
  EXPECT_EQ(notices[0].kept, test::kLodzKept);

  w.form.GotoPage(TKVWizForm::pgBronnen);
  typeOver(w.form.GroepNaamEd, QString("Loon ") + test::kLodz);
  QTest::mouseClick(w.form.GrpVolgendeBut, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(w.form.Groepen.Groepen[1].Naam, "Loon " + test::kLodzKept);
  notices = test::LettersNotices(w.host);
  // The list holds the notices of the whole test, so the account's is still at 0 and the group's
  // is the new one at 1.
  ASSERT_EQ(notices.size(), 2u) << ::testing::PrintToString(w.host.Messages());
  EXPECT_EQ(notices[1].typed, "Loon " + test::kLodzUtf8);
  EXPECT_EQ(notices[1].kept, AsStoredInCp1252(w.form.Groepen.Groepen[1].Naam));

  w.form.GotoPage(TKVWizForm::pgFinish);
  typeOver(w.form.FileNameEd, test::kLodz);
  QTest::mouseClick(w.form.VorigeBut, Qt::LeftButton);
  QApplication::processEvents();
  // The count stays at the two from the account and the group; a third would mean the file name
  // was treated as text of the book.
  EXPECT_EQ(test::LettersNoticeCount(w.host), 2u) << "the file's name tells nothing";
}

// Every kind of book: each group's and each source's tick box shows its whole name, beside the
// others and not under them ("Gemeentelijke belastingen" lost its last letters in a column of
// a fixed width).
TEST(WizardForm, EveryGroupAndSourceNameShowsWhole) {
  WizForm w;
  // Collects every misfit instead of stopping at the first, so that one run lists all names that
  // do not show whole.
  QStringList cut;
  const auto look = [&cut](const std::array<QCheckBox*, kWizMaxGroepen>& boxes, const QString& where) {
    for (QCheckBox* cb : boxes) {
      if (!cb->isVisible()) continue;
      // sizeHint is the width the box needs for its full text in the current font; a narrower box
      // cuts it off.
      if (cb->width() < cb->sizeHint().width()) cut << where + ": " + cb->text();
      if (cb->geometry().right() > cb->parentWidget()->width()) cut << where + " (past the page): " + cb->text();
      for (QCheckBox* other : boxes)
        if (other != cb && other->isVisible() && other->geometry().intersects(cb->geometry()))
          cut << where + ": " + cb->text() + " over " + other->text();
    }
  };
  // Guards against an empty success: if the long name never came up, the checks could pass without
  // having met the hard case.
  bool sawLongName = false;
  for (std::size_t type = 0; type < w.form.TypeRBs.size(); ++type) {
    w.form.GotoPage(TKVWizForm::pgType);
    w.form.TypeRBs[type]->click();
    w.form.VolgendeBut->click();
    ASSERT_EQ(w.form.Page(), TKVWizForm::pgGroepen);
    look(w.form.GroepCBs, "groepen " + QString::number(type + 1));
    // Ticks exactly the boxes in use, so that the sources page visits every group of this kind of
    // book and not only those ticked by default.
    for (QCheckBox* cb : w.form.GroepCBs) cb->setChecked(cb->isVisible());
    w.form.VolgendeBut->click();
    ASSERT_EQ(w.form.Page(), TKVWizForm::pgBronnen);
    // One round for each group. The page's next button is disabled at the last group, and that
    // ends the loop after that group has been looked at.
    for (;;) {
      look(w.form.BronCBs, w.form.GroepPanel->text());
      for (QCheckBox* cb : w.form.BronCBs)
        if (cb->isVisible() && cb->text() == "Gemeentelijke belastingen") {
          sawLongName = true;
          test::SaveShot(&w.form, "wizard_bronnen_lange_naam");
        }
      if (!w.form.GrpVolgendeBut->isEnabled()) break;
      w.form.GrpVolgendeBut->click();
    }
  }
  EXPECT_TRUE(sawLongName);
  EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

// Each control on the look page has to work at once: the samples are read directly after a change,
// without leaving the page.
TEST(WizardForm, TheLookPageShowsItsChoicesOnTheSamples) {
  WizForm w;
  w.form.GotoPage(TKVWizForm::pgUiterlijk);
  EXPECT_EQ(w.form.InkomstenSample->Color(), 0x809180);
  w.form.SchemaSE->setValue(2);
  EXPECT_EQ(w.form.InkomstenSample->Color(), 0x008000);
  EXPECT_EQ(w.form.UitgavenSample->Color(), 0x000080);
  EXPECT_EQ(w.form.RekeningSample->Color(), 0x008080);
  EXPECT_EQ(w.form.Keuzes.Uiterlijk.Achtergrond, 0xDCDCBA);

  // Stands in for the colour dialog, which would wait for a user. The choice goes back through the
  // reference, and true means it was accepted.
  w.form.ChooseColor = [](int32_t& c) {
    c = 0x123456;
    return true;
  };
  w.form.RekKleurBut->click();
  EXPECT_EQ(w.form.RekeningSample->Color(), 0x123456);
  // Size 20 is asked for on purpose, above what a button allows, so that the limit shows in the
  // stored font.
  w.form.ChooseFont = [](FontRecord& f) {
    f.Name = "Arial";
    f.Size = 20;
    return true;
  };
  w.form.ButtonFontBut->click();
  EXPECT_EQ(w.form.Keuzes.Uiterlijk.ButtonFont.Size, 14);  // the largest a button takes
  EXPECT_EQ(w.form.InkomstenSample->Line1Font().Name, "Arial");
  w.form.ButStijlSE->setValue(3);
  EXPECT_EQ(w.form.InkomstenSample->ButtonStyle(), 3);
  // The scheme and style changes bring no picture; it appears once the pictures box is ticked.
  EXPECT_TRUE(w.form.InkomstenSample->Bitmap().Empty());
  w.form.PlaatjesCB->setChecked(true);
  EXPECT_EQ(w.form.InkomstenSample->Bitmap().Width, 32);  // "mini-32.png"
  EXPECT_EQ(w.form.RekeningSample->Bitmap().Height, 32);
  test::SaveShot(&w.form, "wizard_uiterlijk");
}

// The start balance typed key by key as the program writes it: "1.000" is a thousand, not 1,00; a
// grouping that does not go by three is refused with the field's name and keeps the page.
TEST(WizardForm, TheStartBalanceTypedWithTheThousandsPointIsThatFigure) {
  WizForm w;
  w.form.GotoPage(TKVWizForm::pgRekeningen);
  w.Account("Betaalrekening", "NL91ABNA0417164300", "");
  const auto type = [&](const QString& text) { w.Type(w.form.SaldoEd, text); };
  // Between the point and the comma stand two digits where a thousands group needs three, so this
  // is refused rather than read as 123,45.
  type("1.23,45");
  w.form.FinishBut->click();
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgRekeningen);
  ASSERT_EQ(w.host.Count(), 1u);
  EXPECT_EQ(w.host.LastBox().message, "Het veld \"Startsaldo\" bevat geen geldig getal: \"1.23,45\".");
  type("1.000");
  w.form.FinishBut->click();
  ASSERT_EQ(w.form.Page(), TKVWizForm::pgFinish);
  w.form.FileNameEd->setText("Thuis");
  w.form.BoekjaarSE->setValue(2024);
  w.form.OKBut->click();
  ASSERT_EQ(w.form.result(), QDialog::Accepted);
  const int bank = w.BronNr("Betaalrekening");
  ASSERT_GT(bank, 0);
  // The start balance is kept per year, so YearSlot turns the chosen year into the index. 1000 is
  // exact in a double, which allows a plain comparison.
  EXPECT_EQ(w.book.Bronnen[bank].Startsaldo[static_cast<std::size_t>(YearSlot(2024))], 1000.0);
}

// An account typed as a bank writes one without a number reaches the new source as typed; a
// mistyped IBAN is refused by the field's name and keeps the page.
TEST(WizardForm, AnAccountTypedAsTextBecomesTheSourcesAccount) {
  WizForm w;
  w.form.GotoPage(TKVWizForm::pgRekeningen);
  w.Account("Triodos", "", "250");
  const auto type = [&](const QString& text) { w.Type(w.form.RekNrEd, text); };
  // The valid number used elsewhere ends in 0; with a 1 there the IBAN's check digits no longer
  // agree.
  type("NL91ABNA0417164301");
  w.form.FinishBut->click();
  EXPECT_EQ(w.form.Page(), TKVWizForm::pgRekeningen);
  const std::vector<std::string> told = w.host.Messages();
  ASSERT_FALSE(told.empty());
  // rfind with position 0 looks only at the beginning, so this tests that the message starts with
  // the text; what follows it is left free.
  EXPECT_EQ(told.back().rfind("Het veld \"Rekeningnummer\" bevat geen geldig IBAN: \"NL91ABNA0417164301\"", 0), 0u)
      << told.back();
  // Empties the record of the refusal, so that the empty list expected below speaks for the second
  // attempt alone.
  w.host.Clear();
  type("TRIODOSBANK/0390123456");
  test::SaveShot(&w.form, "wizard_account_as_text");
  w.form.FinishBut->click();
  ASSERT_EQ(w.form.Page(), TKVWizForm::pgFinish);
  EXPECT_EQ(w.host.Messages(), std::vector<std::string>{});
  w.form.FileNameEd->setText("Thuis");
  w.form.BoekjaarSE->setValue(2024);
  w.form.OKBut->click();
  ASSERT_EQ(w.form.result(), QDialog::Accepted);
  const int bank = w.BronNr("Triodos");
  ASSERT_GT(bank, 0);
  EXPECT_EQ(w.book.Bronnen[bank].IBANRekeningnummer, "TRIODOSBANK/0390123456");
  // An account kept as text leaves the numeric field at 0, although the text ends in digits.
  EXPECT_EQ(w.book.Bronnen[bank].Rekeningnummer, 0);
  EXPECT_EQ(w.book.Bronnen[bank].Startsaldo[static_cast<std::size_t>(YearSlot(2024))], 250.0);
}

TEST(WizardForm, OkBuildsTheBookInMemoryAndAnExistingNameAsksFirst) {
  WizForm w;
  w.form.GotoPage(TKVWizForm::pgRekeningen);
  w.Account("Betaalrekening", "NL91ABNA0417164300", "2500");
  test::SaveShot(&w.form, "wizard_bankrekeningen");
  w.form.FinishBut->click();
  w.form.FileNameEd->setText("Thuis");
  w.form.BoekjaarSE->setValue(2024);
  // Puts a file where the new book would go: "Thuis" gets the extension .KVD, so this is the name
  // the wizard finds taken.
  test::WriteFileBytes(w.folders.StdDataFolder + "Thuis.KVD", "oud");
  // The answer has to be ready before the click, because the question is asked and answered while
  // click() is still running.
  w.host.Answer(mrNo);
  w.form.OKBut->click();
  EXPECT_TRUE(w.form.isVisible());
  // A result of 0 is also what a cancelled dialog gives; together with the visible window it shows
  // that the wizard is still open. The empty list of sources shows that nothing was built before
  // the question.
  EXPECT_EQ(w.form.result(), 0);
  EXPECT_EQ(w.book.Bronnen.Count(), 0);

  w.host.Answer(mrYes);
  w.form.OKBut->click();
  EXPECT_EQ(w.form.result(), QDialog::Accepted);
  EXPECT_EQ(w.session.DataFileName, "Thuis.KVD");
  EXPECT_EQ(w.session.CurBoekjaar, 2024);
  const int bank = w.BronNr("Betaalrekening");
  ASSERT_GT(bank, 0);
  EXPECT_EQ(w.book.Bronnen[bank].Startsaldo[static_cast<std::size_t>(YearSlot(2024))], 2500.0);
  EXPECT_GT(w.GroepNr("Huishouden"), 0);  // the groups of "Gemiddeld"
  // The buttons were measured as they will be drawn: the income group stands at 10, 5 and the
  // accounts beside it.
  const WGroepen& ink = w.G("Inkomsten");
  EXPECT_EQ(ink.ButtonX, 10);
  EXPECT_GT(w.book.Bronnen[bank].ButtonX[static_cast<std::size_t>(YearSlot(2024))], 10 + 100);
  // The standard labels came with it.
  EXPECT_GT(w.book.ImportLabels.Count(), 0);
}

// A slash would make "Thuis/2025" a path. The refusal must leave the wizard open, build nothing
// and tell the user something; the wording is not fixed here.
TEST(WizardForm, AFileNameWithForbiddenCharactersIsRefused) {
  WizForm w;
  w.form.GotoPage(TKVWizForm::pgFinish);
  w.form.FileNameEd->setText("Thuis/2025");
  w.form.OKBut->click();
  EXPECT_TRUE(w.form.isVisible());
  EXPECT_EQ(w.form.result(), 0);
  EXPECT_EQ(w.book.Bronnen.Count(), 0);
  EXPECT_FALSE(w.host.Messages().empty());
}

}  // namespace
}  // namespace kv
