// The source and counterparty editors as a user reaches them: the ribbon's commands, a source
// button's menu and a click in the edit state, and the entry window's source and counterparty
// labels; each editor's changes reach the book and the window that opened it.
#include <algorithm>
#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "MainCommandsFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/tools/choosers/TNewItemForm.h"
#include "ui/transactions/TEditBronForm.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/transactions/TEditRelForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;
using test::WhenShown;

namespace {

TKasvoloButton* MainEditorsFirstSourceButton(TKasvoloMainForm& form) {
  for (int i = 1; i <= form.Werkblad->ButtonCount(); ++i)
    if (TKasvoloButton* b = form.Werkblad->Button(i); b->Kind == bkBron && b->isVisible()) return b;
  return nullptr;
}

// Answers the name question of a new source: the name, or a cancel for "".
void AnswerNewName(const std::string& name) {
  WhenShown<TNewItemForm>([name](TNewItemForm* f) {
    if (name.empty()) {
      f->CancelBut->click();
      return;
    }
    f->NewItemCB->setEditText(QString::fromStdString(name));
    f->NieuwBut->click();
  });
}

void PressLabel(QWidget* label, Qt::MouseButton button) {
  test::SendMouse(label, QEvent::MouseButtonPress, QPoint(4, 4), button);
  test::SendMouse(label, QEvent::MouseButtonRelease, QPoint(4, 4), button);
}

bool NoModalWindow() { return QApplication::activeModalWidget() == nullptr; }

void MainEditorsWhenPopupShows(std::function<void(QMenu*)> act, int tries = 3000) {
  QTimer::singleShot(10, [act, tries]() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && menu->isVisible())
      act(menu);
    else if (tries > 0)
      MainEditorsWhenPopupShows(act, tries - 1);
  });
}

// Chooses "Bron wijzigen" in the popup menu of a source's button, as a right-click does.
void EditSourceFromItsButtonMenu(TKasvoloButton* button) {
  MainEditorsWhenPopupShows([](QMenu* menu) {
    for (QAction* a : menu->actions())
      if (a->text() == "Bron wijzigen" && a->isEnabled()) a->trigger();
    menu->close();
  });
  test::SendMouse(button, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
  test::SendMouse(button, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
}

}  // namespace

TEST_F(MainCommands, TheSourceEditorOpensFromTheRibbonTheButtonMenuAndTheEditState) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;

  // "Nieuw/Wijzigen": the first source of the list; what is typed is stored with OK.
  int edited = 0;
  std::string title;
  WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    title = f->windowTitle().toStdString();
    edited = f->Model().Bron;
    f->CodeEd->setText("VASTE");
    test::SaveShot(f, "editbron");
    f->OkBut->click();
  });
  Run(*form, "Bewerkbronnen");
  ASSERT_TRUE(test::RunUntil([&]() { return edited != 0 && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_EQ(title, "Bronnen " + std::to_string(year));
  EXPECT_EQ(b.Bronnen[edited].StandaardCode, "VASTE");

  // The button's menu item "Bron wijzigen" edits that button's source.
  TKasvoloButton* button = MainEditorsFirstSourceButton(*form);
  ASSERT_NE(button, nullptr);
  const int bron = button->Index;
  int fromMenu = 0;
  WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    fromMenu = f->Model().Bron;
    f->CancelBut->click();
  });
  bool chosen = false;
  MainEditorsWhenPopupShows([&](QMenu* menu) {
    for (QAction* a : menu->actions())
      if (a->text() == "Bron wijzigen" && a->isEnabled()) {
        a->trigger();
        chosen = true;
      }
    menu->close();
  });
  test::SendMouse(button, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
  test::SendMouse(button, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
  ASSERT_TRUE(test::RunUntil([&]() { return fromMenu != 0 && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_TRUE(chosen);
  EXPECT_EQ(fromMenu, bron);

  // In the edit state a click on a source edits it.
  Run(*form, "st_BronWijzig");
  button = form->Werkblad->ButtonOfBron(bron);
  ASSERT_NE(button, nullptr);
  int fromClick = 0;
  WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    fromClick = f->Model().Bron;
    f->CancelBut->click();
  });
  test::Click(button, QPoint(8, 8));
  ASSERT_TRUE(test::RunUntil([&]() { return fromClick != 0 && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_EQ(fromClick, bron);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ANewSourceFromTheRibbonIsCreatedOnlyWhenNamedAndThenWaitsToBePlaced) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int count = b.Bronnen.Count();

  // Cancelled at the name: the editor closes at once and nothing is made.
  bool asked = false;
  WhenShown<TNewItemForm>([&](TNewItemForm* f) {
    asked = f->windowTitle() == "Nieuwe Bron";
    f->CancelBut->click();
  });
  Run(*form, "BronNieuw");
  ASSERT_TRUE(test::RunUntil([&]() { return asked && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_EQ(b.Bronnen.Count(), count);

  AnswerNewName("Vakantiegeld");
  bool stored = false;
  WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    if (f->Model().Bron != count + 1) return;
    EXPECT_EQ(f->EdBronNaam->text(), "Vakantiegeld");
    f->findChild<QRadioButton*>("BrType6")->click();  // "Variabele uitgaven"
    f->OkBut->click();
    stored = true;
  });
  Run(*form, "BronNieuw");
  ASSERT_TRUE(test::RunUntil([&]() { return stored && NoModalWindow(); }, test::kPatienceMs));
  ASSERT_EQ(b.Bronnen.Count(), count + 1);
  EXPECT_EQ(b.Bronnen[count + 1].Naam, "Vakantiegeld");
  EXPECT_EQ(b.Bronnen[count + 1].Brontype, 6);
  // Once the editor's closing is over, the main window asks the user to place the new button.
  EXPECT_TRUE(test::RunUntil([&]() { return form->run.session.AppState == asPlaatsBronnen; }, test::kPatienceMs));
  EXPECT_EQ(host.LastBox().message, "Plaats nu de nieuwe/gewijzigde Bron(nen) op de gewenste lokatie");
  EXPECT_EQ(form->run.session.AppState, asPlaatsBronnen);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ANewSourceWithoutANameIsRefusedWithItsMessage) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int count = b.Bronnen.Count();
  // Blanks only, then "Nieuw"; a name box that came back again would be cancelled and counted
  // (the watch for it ends with this test).
  struct TAsked {
    int count = 0;
    bool open = true;
  };
  auto asked = std::make_shared<TAsked>();
  WhenShown<TNewItemForm>([asked](TNewItemForm* f) {
    ++asked->count;
    WhenShown<TNewItemForm>([asked](TNewItemForm* again) {
      if (!asked->open) return;
      ++asked->count;
      again->CancelBut->click();
    });
    f->NewItemCB->setEditText("   ");
    f->NieuwBut->click();
  });
  Run(*form, "BronNieuw");
  ASSERT_TRUE(test::RunUntil([&]() { return asked->count >= 1 && NoModalWindow(); }, test::kPatienceMs));
  QApplication::processEvents();
  asked->open = false;
  EXPECT_EQ(asked->count, 1) << "the name box came back without a word";
  const auto messages = host.Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Geen naam ingevoerd!"), 1);
  EXPECT_EQ(b.Bronnen.Count(), count);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheCounterpartyEditorOpensFromTheRibbonAndMakesANewCounterparty) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int count = b.Relaties.Count();
  host.AnswerInput("Groenteboer", true);
  host.AnswerInput("Piet", true);
  bool done = false;
  WhenShown<TEditRelForm>([&](TEditRelForm* f) {
    EXPECT_EQ(f->windowTitle(), "Relaties");
    f->NieuwBut->click();
    EXPECT_EQ(f->NameEd->text(), "Groenteboer");
    EXPECT_EQ(f->OmschrComboBox->currentText(), "Groenteboer, Piet");
    EXPECT_EQ(f->EnterDate1->text(), "") << "no birth date: an empty field";
    // Entered and left empty, it stays empty without a word.
    f->EnterDate1->setFocus();
    const std::size_t boxes = host.Count();
    f->PlaatsEd->setFocus();
    EXPECT_EQ(f->EnterDate1->text(), "");
    EXPECT_EQ(host.Count(), boxes);
    f->PlaatsEd->setText("Zwolle");
    f->RelGroupCB->setCurrentIndex(12);
    emit f->RelGroupCB->activated(12);
    EXPECT_TRUE(f->OudeRelCB->isChecked());
    test::SaveShot(f, "editrel");
    f->OKBut->click();
    done = true;
  });
  Run(*form, "BewerkRelaties");
  ASSERT_TRUE(test::RunUntil([&]() { return done && NoModalWindow(); }, test::kPatienceMs));
  ASSERT_EQ(b.Relaties.Count(), count + 1);
  const KVRelaties& r = b.Relaties[count + 1];
  EXPECT_EQ(r.Naam, "Groenteboer");
  EXPECT_EQ(r.Voornaam, "Piet");
  EXPECT_EQ(r.Plaats, "Zwolle");
  EXPECT_EQ(r.Categorie, 99);
  EXPECT_EQ(r.Geboortedatum, 0);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheEntryWindowsLabelsOpenTheEditorsAndTakeTheirResult) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int count = b.Bronnen.Count();
  bool checked = false;
  WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
    // The document, possession and car buttons open their windows (the car button shows only
    // for a car's fuel source).
    EXPECT_TRUE(entry->DigiDocBut->isEnabled());
    EXPECT_TRUE(entry->BezBut->isEnabled());
    EXPECT_TRUE(entry->AutoVerbBut->isEnabled());

    // A left click on "VanBron": a new source, chosen on that side afterwards.
    AnswerNewName("Cadeaus");
    WhenShown<TEditBronForm>([&](TEditBronForm* f) {
      f->findChild<QRadioButton*>("BrType7")->click();
      f->OkBut->click();
    });
    PressLabel(entry->VanBronLab, Qt::LeftButton);
    EXPECT_EQ(b.Bronnen.Count(), count + 1);
    EXPECT_EQ(entry->VanBronBox->BronNrSelected(), count + 1);
    EXPECT_EQ(entry->Model().VanBronIndex, count + 1);

    // A right click on "VanBron" edits the source chosen there.
    int edited = 0;
    bool budgetOffered = false;
    WhenShown<TEditBronForm>([&](TEditBronForm* f) {
      edited = f->Model().Bron;
      budgetOffered = f->BudBut->isEnabled();  // a variable source has a budget
      f->CancelBut->click();
    });
    PressLabel(entry->VanBronLab, Qt::RightButton);
    EXPECT_EQ(edited, count + 1);
    EXPECT_TRUE(budgetOffered);

    // A right click on "Relatie" with no counterparty chosen opens nothing; a left click makes
    // one that the box then shows.
    entry->RelCB->setCurrentIndex(entry->RelCB->findText("<Geen>"));
    PressLabel(entry->Label1, Qt::RightButton);
    EXPECT_EQ(QApplication::activeModalWidget(), entry);
    host.AnswerInput("Slager", true);
    host.AnswerInput("Jan", true);
    WhenShown<TEditRelForm>([&](TEditRelForm* f) { f->OKBut->click(); });
    PressLabel(entry->Label1, Qt::LeftButton);
    EXPECT_EQ(entry->RelCB->currentText(), "Slager, Jan");
    // The right click now opens the editor on that counterparty.
    int place = 0;
    WhenShown<TEditRelForm>([&](TEditRelForm* f) {
      place = f->Model().Plaats;
      f->CancelBut->click();
    });
    PressLabel(entry->Label1, Qt::RightButton);
    ASSERT_GT(place, 0);
    EXPECT_EQ(b.Relaties[place].Naam, "Slager");
    checked = true;
    entry->CancelBut->click();
  });
  Run(*form, "MaakNieuwOver");
  ASSERT_TRUE(test::RunUntil([&]() { return checked && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

// Leaving the start balance with a text that is no amount warns once and puts 0 in the field.
// A start balance that is no amount stays as typed when the field is left, and "&OK" refuses it
// with the field's name: the editor stays open and the balance the source had is kept (never 0).
TEST_F(MainCommands, AStartBalanceThatIsNoAmountIsRefusedByOKAndNotStoredAsZero) {
  auto form = Start({book});
  Book& b = form->run.book;
  TKasvoloButton* button = MainEditorsFirstSourceButton(*form);
  ASSERT_NE(button, nullptr);
  // The year's start balance is the source's own, not carried over.
  const std::size_t slot = YearSlot(form->run.session.CurBoekjaar);
  b.Bronnen[button->Index].GekoppeldStartsaldo[slot] = 0;
  b.Bronnen[button->Index].Startsaldo[slot] = 321.5;
  bool done = false, stayed = false;
  std::size_t onLeaving = 0;
  std::string left;
  WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    QApplication::setActiveWindow(f);
    f->EdStBedrag->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(f->EdStBedrag, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->EdStBedrag, "12x");
    const std::size_t before = host.Count();
    f->RekNrEd->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    onLeaving = host.Count() - before;
    left = f->EdStBedrag->text().toStdString();
    host.Clear();
    f->OkBut->click();
    stayed = f->isVisible();
    f->CancelBut->click();
    done = true;
  });
  EditSourceFromItsButtonMenu(button);
  ASSERT_TRUE(test::RunUntil([&]() { return done && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_EQ(onLeaving, 0u) << "the word comes when the window stores";
  EXPECT_EQ(left, "12x") << "what was typed stays";
  EXPECT_TRUE(stayed);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Het veld \"Startsaldo\" bevat geen geldig getal: \"12x\"."});
  EXPECT_DOUBLE_EQ(b.Bronnen[button->Index].Startsaldo[slot], 321.5);
  form->run.SaveOnClose = false;
  form->close();
}

// Shift held on the carry-over box sets the carry-over of every book year, after a question, and
// clears the start balances; a plain click touches only the year shown.
TEST_F(MainCommands, AShiftClickOnTheCarryOverBoxSetsEveryBookYear) {
  auto form = Start({book});
  Book& b = form->run.book;
  TKasvoloButton* button = MainEditorsFirstSourceButton(*form);
  ASSERT_NE(button, nullptr);
  const int bron = button->Index;
  ASSERT_LT(b.FirstBoekjaar, b.LastBoekjaar) << "the sample book has several book years";
  for (int y = b.FirstBoekjaar; y <= b.LastBoekjaar; ++y) {
    b.Bronnen[bron].GekoppeldStartsaldo[YearSlot(y)] = 0;
    b.Bronnen[bron].Startsaldo[YearSlot(y)] = 100 + y;
  }

  host.Answer(mrYes);
  bool done = false;
  WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    ASSERT_TRUE(f->KoppelCB->isEnabled());
    ASSERT_FALSE(f->KoppelCB->isChecked());
    test::Click(f->KoppelCB, QPoint(4, f->KoppelCB->height() / 2), Qt::ShiftModifier);
    EXPECT_TRUE(f->KoppelCB->isChecked());
    EXPECT_EQ(f->EdStBedrag->text(), "0");
    f->CancelBut->click();
    done = true;
  });
  EditSourceFromItsButtonMenu(button);
  ASSERT_TRUE(test::RunUntil([&]() { return done && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_EQ(host.LastBox().message,
            "Wilt u de koppeling wijzigen voor deze bron in alle boekjaren? Alle Startsaldo's worden op gewist!");
  // The first year starts at 0; each later year carries the year before it over.
  EXPECT_EQ(b.Bronnen[bron].Startsaldo[YearSlot(b.FirstBoekjaar)], 0);
  for (int y = b.FirstBoekjaar; y <= b.LastBoekjaar; ++y) {
    EXPECT_EQ(b.Bronnen[bron].GekoppeldStartsaldo[YearSlot(y)], 1) << y;
    EXPECT_NE(b.Bronnen[bron].Startsaldo[YearSlot(y)], 100 + y) << y;
  }
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheSourceEditorTakesAPictureOfThePictureFolderWithoutAQuestion) {
  const std::string ownPictures = OwnPictureFolder();
  auto form = Start({book});
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;
  const std::string pictures = form->run.Folders.PictureFolder;
  ASSERT_EQ(pictures, ownPictures);
  std::string shipped;
  for (const auto& e : fs::directory_iterator(pictures))
    if (e.path().extension() == ".png" && shipped.empty()) shipped = e.path().filename().string();
  ASSERT_FALSE(shipped.empty()) << "the picture folder holds the shipped pictures";
  TKasvoloButton* button = MainEditorsFirstSourceButton(*form);
  ASSERT_NE(button, nullptr);
  const int bron = button->Index;
  b.Bronnen[bron].BitmapNummer[YearSlot(year)] = 0;
  const std::size_t boxes = host.Count();

  bool stored = false;
  WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    EXPECT_FALSE(f->PicCB->isChecked());
    EXPECT_FALSE(f->ChangePicBut->isEnabled());
    test::WhenModalShows([&](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(pictures + shipped));
      static_cast<QDialog*>(dlg)->accept();
    });
    f->PicCB->click();
    EXPECT_TRUE(f->ChangePicBut->isEnabled());
    EXPECT_EQ(f->VbBut->BitmapFileName(), pictures + shipped);
    f->OkBut->click();
    stored = true;
  });
  EditSourceFromItsButtonMenu(button);
  ASSERT_TRUE(test::RunUntil([&]() { return stored && NoModalWindow(); }, test::kPatienceMs));
  EXPECT_EQ(host.Count(), boxes) << "a picture of the picture folder is taken without a question";
  const int id = b.Bronnen[bron].BitmapNummer[YearSlot(year)];
  ASSERT_GT(id, 0);
  EXPECT_EQ(GetBitmapFileName(b, id), shipped);
  // The worksheet builds the button anew once the editor's closing is over.
  EXPECT_TRUE(test::RunUntil(
      [&]() {
        TKasvoloButton* shown = form->Werkblad->ButtonOfBron(bron);
        return shown && shown->BitmapFileName() == pictures + shipped;
      },
      test::kPatienceMs));
  TKasvoloButton* after = form->Werkblad->ButtonOfBron(bron);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->BitmapFileName(), pictures + shipped);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
