// What follows a window the main window opened, once it closed: the worksheet is built by its
// own listener on the book's channel, once after a window that changed the book (the group and
// fund editors too, whose changes also place new buttons) and not at all after one that did not; the commands' enabled state follows the change while the window that
// made it is still open, so nothing after the window needs to do it.
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "MainCommandsFixture.h"
#include "engine/tools/groups/KVGroupEditor.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/investments/TEditBelfForm.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/tools/formulas/TEditFormulesForm.h"
#include "ui/tools/groups/TEditGroepForm.h"
#include "ui/tools/groups/TGroupEditor.h"
#include "ui/tools/choosers/TNewItemForm.h"

namespace kv {
using test::MainCommands;

namespace {

// The events the closing left (the worksheet's work waits for the window to hide) have run.
void SettleMainFollows() {
  ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  test::RunUntil([]() { return false; }, 300);
}

// A formula of the current year with a button at (40, 40), as the book had it when it opened.
int AddMainFollowsFormula(TKasvoloMainForm& form) {
  Book& b = form.run.book;
  WFormula f;
  f.Jaar = static_cast<uint16_t>(form.run.session.CurBoekjaar);
  f.Naam = "Vaste lasten";
  f.Decimalen = 2;
  f.Button = 1;
  f.SubPagina = std::max<uint8_t>(form.run.session.DefaultSubPagina, 1);
  f.ButtonX = 40;
  f.ButtonY = 40;
  f.TermCount = 1;
  f.Terms[0].Type = 4;  // a number
  f.Terms[0].SaldoType = 1;
  f.Terms[0].Constante = 125;
  f.Terms[0].Bewerkingsteken = 5;  // "="
  const int index = b.Formules.Add(f);
  form.Werkblad->MaakJaarButtons(form.run.session.CurBoekjaar);
  return index;
}

// A name field made ready to be typed over: its window active and the field focused before its
// text is selected, so that no late activation of the window takes the selection away again.
void TypeOver(QWidget* window, QLineEdit* field) {
  ASSERT_TRUE(test::RunUntil([window] { return window->isActiveWindow(); }, test::kPatienceMs));
  field->setFocus();
  ASSERT_TRUE(test::RunUntil([field] { return QApplication::focusWidget() == field; }, test::kPatienceMs));
  field->selectAll();
}

// In the membership editor: the first member of the shown group in the current year is taken
// out with the ribbon's "Verwijder uit groep".
void TakeFirstMemberOut(TGroupEditor* f, int year) {
  const int col = year - f->Model().StartJaar + 1;
  int row = 0;
  for (int r = 1; r <= f->Model().RowCount() && row == 0; ++r)
    if (f->Model().Cell(year, f->DataGrid->Model().GetDataRow(r)) == gmInGroep) row = r;
  ASSERT_GT(row, 0) << "the shown group has a member this year";
  f->DataGrid->SelectRange(row, row, col, col);
  TRibSpeedButton* uit = nullptr;
  for (TRibSpeedButton* rb : f->RibPageControl1->findChildren<TRibSpeedButton*>())
    if (rb->Action() == f->GE_VerwijderUitGroep) uit = rb;
  ASSERT_NE(uit, nullptr);
  test::Click(uit, uit->rect().center());
  EXPECT_EQ(f->Model().Cell(year, f->DataGrid->Model().GetDataRow(row)), gmBuiten);
}

// In the fund editor: "Nieuw", a new fund named in the new-item window.
void NewFundInEditor(TEditBelfForm* w, const char* naam) {
  test::WhenShown<TNewItemForm>([naam](TNewItemForm* f) {
    f->NewItemCB->setFocus();
    f->NewItemCB->lineEdit()->selectAll();
    QTest::keyClicks(f->NewItemCB->lineEdit(), naam);
    f->NieuwBut->click();
  });
  w->NieuwBut->click();
}

}  // namespace

TEST_F(MainCommands, AWindowThatChangedTheBookBuildsTheWorksheetOnceAndOneThatDidNotLeavesIt) {
  struct Case {
    const char* name;
    const char* command;
    bool change;
    std::function<bool(TKasvoloMainForm&)> drive;  // opens the window, works it, closes it
  };
  const auto groupEditor = [](bool change) {
    return [change](TKasvoloMainForm& form) {
      return test::DriveWindow<TGroupEditor>([&form]() { Run(form, "StartGroupeditor"); },
                                             [change, &form](TGroupEditor* f) {
                                               if (change) TakeFirstMemberOut(f, form.run.session.CurBoekjaar);
                                               f->close();
                                             });
    };
  };
  const auto formulaEditor = [](bool change) {
    return [change](TKasvoloMainForm& form) {
      return test::DriveWindow<TEditFormulesForm>([&form]() { Run(form, "BewerkFormules"); },
                                                  [change](TEditFormulesForm* w) {
                                                    if (!change) {
                                                      w->CancelBut->click();
                                                      return;
                                                    }
                                                    // A new name typed over the old one.
                                                    TypeOver(w, w->OmschrEd);
                                                    QTest::keyClicks(w->OmschrEd, "Vaste kosten");
                                                    w->OKBut->click();
                                                  });
    };
  };
  // The group editor of the book year ("Groepen"): the shown group's name typed over, and OK.
  const auto groepenEditor = [](TKasvoloMainForm& form) {
    return test::DriveWindow<TEditGroepForm>([&form]() { Run(form, "BewerkGroepen"); }, [](TEditGroepForm* w) {
      TypeOver(w, w->OmschrEd);
      QTest::keyClicks(w->OmschrEd, "Vaste posten Noord");
      w->OKBut->click();
    });
  };
  // The fund editor: a new fund named in the new-item window, then OK; or cancelled as it was.
  const auto fundEditor = [](bool change) {
    return [change](TKasvoloMainForm& form) {
      return test::DriveWindow<TEditBelfForm>([&form]() { Run(form, "BewerkBelf"); }, [change](TEditBelfForm* w) {
        if (!change) {
          w->CancelBut->click();
          return;
        }
        NewFundInEditor(w, "Wereld Aandelen");
        w->OKBut->click();
      });
    };
  };
  const auto options = [](bool change) {
    return [change](TKasvoloMainForm& form) {
      return test::DriveWindow<TOptiesForm>([&form]() { Run(form, "ChangeSettings"); }, [change](TOptiesForm* w) {
        (change ? w->OKBut : w->CancelBut)->click();
      });
    };
  };
  const Case cases[] = {
      {"group editor, a member taken out", "StartGroupeditor", true, groupEditor(true)},
      {"group editor, closed as it was", "StartGroupeditor", false, groupEditor(false)},
      {"formula editor, a name typed", "BewerkFormules", true, formulaEditor(true)},
      {"formula editor, cancelled", "BewerkFormules", false, formulaEditor(false)},
      {"options, OK applies the settings", "ChangeSettings", true, options(true)},
      {"options, cancelled", "ChangeSettings", false, options(false)},
      {"group editor of the year, a name typed", "BewerkGroepen", true, groepenEditor},
      {"fund editor, a fund added", "BewerkBelf", true, fundEditor(true)},
      {"fund editor, cancelled", "BewerkBelf", false, fundEditor(false)},
  };
  auto form = Start({book});
  const int formule = AddMainFollowsFormula(*form);
  SettleMainFollows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t changes = form->run.book.Changes();
    const int builds = form->Werkblad->Builds();
    ASSERT_TRUE(c.drive(*form));
    SettleMainFollows();
    EXPECT_EQ(form->run.book.Changes() != changes, c.change);
    EXPECT_EQ(form->Werkblad->Builds(), builds + (c.change ? 1 : 0));
  }
  EXPECT_EQ(form->run.book.Formules[formule].Naam, "Vaste kosten");
  EXPECT_EQ(form->run.book.Belfondsen.Count(), 1);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, AFundAddedInTheFundEditorEnablesThePriceWindowWhileTheEditorIsOpen) {
  auto form = Start({book});
  Book& b = form->run.book;
  ASSERT_EQ(b.Belfondsen.Count(), 0) << "the sample book has no fund";
  QAction* prices = Action(*form, "EditKoers");
  ASSERT_FALSE(prices->isEnabled());
  bool enabledInside = false;
  ASSERT_TRUE(test::DriveWindow<TEditBelfForm>([&]() { Run(*form, "BewerkBelf"); }, [&](TEditBelfForm* w) {
    NewFundInEditor(w, "Wereld Aandelen");
    ASSERT_EQ(b.Belfondsen.Count(), 1);
    // The editor is still open: the command followed the book's channel, not its launcher.
    enabledInside = prices->isEnabled();
    w->OKBut->click();
  }));
  EXPECT_TRUE(enabledInside);
  SettleMainFollows();
  EXPECT_TRUE(prices->isEnabled());
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
