// Letters the book's code page lacks, typed by a user into the fields whose text the book keeps:
// the question box of a new name (a counterparty, a recurring transaction, a possession, a saved
// selection), the list's "Veld wijzigen" (the description through the question box, the code
// through its own dialog) and "Zoeken en Vervangen", the group editor's name and a counterparty's
// import label pasted. Each road tells once what the book keeps, the book holds it from then on,
// and the book, saved and opened again, keeps what the notice said; the fields whose text is
// never kept in the book (a search only looked for, a folder, the name of a note file, a number,
// a date) tell nothing.
#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "../planning/PlanningTestUtil.h"
#include "MainCommandsFixture.h"
#include "MainListFixture.h"
#include "TypedLetters.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/investments/TEditBezForm.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/mainwindow/opties/TOptiesDirectoriesPage.h"
#include "ui/planning/TAutoOverForm.h"
#include "ui/tools/groups/TEditGroepForm.h"
#include "ui/transactions/TChangeCodeForm.h"
#include "ui/transactions/TEditRelForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstEdit.h"
#include "ui/transactions/TSearchAndReplaceForm.h"
#include "ui/transactions/TZoekOverForm.h"

namespace kv {
using test::kLodz;
using test::kLodzKept;
using test::kLodzUtf8;
using test::MainCommands;

namespace {

// The place of a transaction in the book's date-ordered list (1-based), and back: a place
// survives saving and opening the book again.
int TypedLettersPlace(const Book& b, WOSPointer p) {
  int n = 1;
  for (WOSPointer w = b.FirstWOS(); w; w = w->Next(), ++n)
    if (w == p) return n;
  return 0;
}
WOSPointer TypedLettersAt(const Book& b, int place) {
  int n = 1;
  for (WOSPointer w = b.FirstWOS(); w; w = w->Next(), ++n)
    if (n == place) return w;
  return nullptr;
}

// Marks the row alone; the place of its transaction.
int MarkOnly(const Book& b, TKVGridModel& m, int row) {
  m.MarkAllRows(false);
  m.MarkRow(row);
  return TypedLettersPlace(b, ListWOSAt(b, m.GetDataRow(row)));
}

// How to read a text of the transaction at `place`.
std::function<std::string(const Book&)> TransactionText(int place, std::string Overschrijvingen::*field) {
  return [place, field](const Book& k) {
    const WOSPointer p = TypedLettersAt(k, place);
    return p ? p->*field : std::string("-");
  };
}

void ClickButton(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// A click on the list's ribbon button of `action`.
void ClickListCommand(TKZOverlijstForm& list, QAction* action) {
  auto* b = list.findChild<TRibSpeedButton*>(action->objectName() + "Button");
  ASSERT_NE(b, nullptr) << action->objectName().toStdString();
  ASSERT_TRUE(b->isEnabled());
  QTest::mouseClick(b, Qt::LeftButton);
}

// The first row of the list whose description is one plain line of 6 to 60 characters (letters,
// digits, blanks and the usual signs, which a user types as they stand); -1 when there is none.
int PlainDescriptionRow(const Book& b, const TKVGridModel& m) {
  for (int r = m.FixedRows(); r < m.GetRows(); ++r) {
    WOSPointer p = ListWOSAt(b, m.GetDataRow(r));
    if (!p) continue;
    const std::string& t = p->Omschrijving;
    if (t.size() >= 6 && t.size() <= 60 && t.front() != ' ' && t.back() != ' ' &&
        std::all_of(t.begin(), t.end(), [](char c) { return c >= ' ' && c < 0x7F && c != '|'; }))
      return r;
  }
  return -1;
}

// Selects what a field holds and types `text` in its place, as a user does.
void ReplaceTyping(QWidget* field, const QString& text) {
  field->setFocus();
  ASSERT_TRUE(test::RunUntil([field] { return QApplication::focusWidget() == field; }));
  test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(test::TypeAsUser(text));
}

// One road to a text the book keeps: it is opened in the running program, "Łódź" is typed where
// the user gives the text and the road is finished as the user finishes it. It answers how to
// read that text from the book (the same book, or the book opened again).
struct TLettersRoad {
  const char* name;
  std::function<std::function<std::string(const Book&)>()> type;
};

}  // namespace

TEST_F(MainCommands, LettersTheBookLacksAreToldOnceOnEveryRoadAndKeptAsTold) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;

  const TLettersRoad roads[] = {
      {"a new counterparty's name",
       [&]() -> std::function<std::string(const Book&)> {
         const int made = b.Relaties.Count() + 1;
         EXPECT_TRUE(test::DriveWindow<TEditRelForm>([&] { Run(*form, "BewerkRelaties"); },
                                                     [&](TEditRelForm* f) {
                                                       host.ShowNextInput(test::TypeIntoQuestionBox(kLodz));
                                                       host.AnswerInput("Piet", true);
                                                       ClickButton(f->NieuwBut);
                                                       ClickButton(f->OKBut);
                                                     }));
         return [made](const Book& k) { return k.Relaties.Valid(made) ? k.Relaties[made].Naam : std::string("-"); };
       }},
      {"a counterparty's import label, pasted before another label is chosen",
       [&]() -> std::function<std::string(const Book&)> {
         int plaats = 0;
         QApplication::clipboard()->setText(kLodz);
         EXPECT_TRUE(test::DriveWindow<TEditRelForm>([&] { Run(*form, "BewerkRelaties"); },
                                                     [&](TEditRelForm* f) {
                                                       plaats = f->Model().Plaats;
                                                       ASSERT_TRUE(f->ImpStrCB->isEnabled());
                                                       f->ImpStrCB->setFocus();
                                                       ASSERT_TRUE(test::RunUntil(
                                                           [f] { return QApplication::focusWidget() == f->ImpStrCB; }));
                                                       test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
                                                       test::PressAsUser(Qt::Key_V, Qt::ControlModifier);
                                                       // The list of labels dropped down by its arrow,
                                                       // the second label chosen with the keys.
                                                       QTest::mouseClick(f->ImpStrCB, Qt::LeftButton, {},
                                                                         QPoint(f->ImpStrCB->width() - 6,
                                                                                f->ImpStrCB->height() / 2));
                                                       ASSERT_TRUE(test::RunUntil([f] {
                                                         return f->ImpStrCB->view()->isVisible();
                                                       }));
                                                       QTest::keyClick(f->ImpStrCB->view(), Qt::Key_Down);
                                                       QTest::keyClick(f->ImpStrCB->view(), Qt::Key_Return);
                                                       ClickButton(f->OKBut);
                                                     }));
         return [plaats](const Book& k) {
           return k.Relaties.Valid(plaats) ? k.Relaties[plaats].Importlabels[0] : std::string("-");
         };
       }},
      {"a new recurring transaction's name",
       [&]() -> std::function<std::string(const Book&)> {
         const int made = b.AutoWOS.Count() + 1;
         const int bank = test::PlanningBron(b, year, {1});
         const int huur = test::PlanningBron(b, year, {4, 6});
         EXPECT_TRUE(bank && huur);
         EXPECT_TRUE(test::DriveWindow<TAutoOverForm>([&] { Run(*form, "AOSEdit"); },
                                                      [&](TAutoOverForm* w) {
                                                        host.ShowNextInput(test::TypeIntoQuestionBox(kLodz));
                                                        ClickButton(w->NieuwBut);
                                                        w->VanBronBox->SetBronNrSelected(bank);
                                                        w->NaarBronBox->SetBronNrSelected(huur);
                                                        w->BedragEd->setText("25,00");
                                                        ClickButton(w->OKBut);
                                                      }));
         return
             [made](const Book& k) { return k.AutoWOS.Valid(made) ? k.AutoWOS[made].Omschrijving : std::string("-"); };
       }},
      {"a new possession's name",
       [&]() -> std::function<std::string(const Book&)> {
         const int made = b.Bezittingen.Count() + 1;
         EXPECT_TRUE(test::DriveWindow<TEditBezForm>([&] { Run(*form, "BewerkBezittingen"); },
                                                     [&](TEditBezForm* w) {
                                                       host.ShowNextInput(test::TypeIntoQuestionBox(kLodz));
                                                       ClickButton(w->NieuwBut);
                                                       ClickButton(w->OKBut);
                                                     }));
         return [made](const Book& k) {
           return k.Bezittingen.Valid(made) ? k.Bezittingen[made].Omschrijving : std::string("-");
         };
       }},
      {"a search saved as a selection",
       [&]() -> std::function<std::string(const Book&)> {
         const int made = b.Selecties.Count() + 1;
         EXPECT_TRUE(test::DriveWindow<TZoekOverForm>([&] { Run(*form, "SearchTrans"); },
                                                      [&](TZoekOverForm* dlg) {
                                                        ReplaceTyping(dlg->ZoekOpdrEd, "huur");
                                                        host.ShowNextInput(test::TypeIntoQuestionBox(kLodz));
                                                        ClickButton(dlg->Button1);
                                                        ClickButton(dlg->CancelBut);
                                                      }));
         return [made](const Book& k) { return k.Selecties.Valid(made) ? k.Selecties[made].Naam : std::string("-"); };
       }},
      {"the list's new description of marked rows",
       [&]() -> std::function<std::string(const Book&)> {
         int place = 0;
         test::InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
           TKVGridModel& m = list.DataGrid1->Model();
           ASSERT_GE(m.GetRows(), m.FixedRows() + 2);
           place = MarkOnly(b, m, m.FixedRows());
           list.Edit->ChangeCB->setCurrentIndex(6);  // "Omschrijving"
           host.ShowNextInput(test::TypeIntoQuestionBox(kLodz));
           ClickListCommand(list, list.Edit->ChangeSingleField);
         });
         return TransactionText(place, &Overschrijvingen::Omschrijving);
       }},
      {"the list's new code of marked rows",
       [&]() -> std::function<std::string(const Book&)> {
         int place = 0;
         test::InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
           place = MarkOnly(b, list.DataGrid1->Model(), list.DataGrid1->Model().FixedRows() + 1);
           list.Edit->ChangeCB->setCurrentIndex(8);  // "Code"
           test::WhenShown<TChangeCodeForm>([](TChangeCodeForm* d) {
             ASSERT_TRUE(test::RunUntil([d] { return QApplication::focusWidget() == d->CodeCB; }));
             test::TypeAsUser(kLodz);  // over the selected start text
             ClickButton(d->BitBtn1);
           });
           ClickListCommand(list, list.Edit->ChangeSingleField);
         });
         return TransactionText(place, &Overschrijvingen::Code);
       }},
      {"\"Zoeken en Vervangen\" in descriptions",
       [&]() -> std::function<std::string(const Book&)> {
         int place = 0;
         std::string description;
         test::InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
           TKVGridModel& m = list.DataGrid1->Model();
           const int row = PlainDescriptionRow(b, m);
           ASSERT_GE(row, 0);
           description = ListWOSAt(b, m.GetDataRow(row))->Omschrijving;
           place = MarkOnly(b, m, row);
           test::WhenShown<TSearchAndReplaceForm>([&](TSearchAndReplaceForm* d) {
             ReplaceTyping(d->VanEd, QString::fromStdString(description));
             ReplaceTyping(d->NaarEd, kLodz);
             if (!d->CSCB->isChecked()) ClickButton(d->CSCB);
             ClickButton(d->OKBut);
           });
           ClickListCommand(list, list.Edit->SearchAndReplace);
         });
         // The count says what the book keeps in place of the search text.
         EXPECT_EQ(host.CountHolding("1 x \"" + description + "\" vervangen door \"" + kLodzKept + "\""), 1u)
             << ::testing::PrintToString(host.Messages());
         return TransactionText(place, &Overschrijvingen::Omschrijving);
       }},
      {"a group's name in the group editor",
       [&]() -> std::function<std::string(const Book&)> {
         int groep = 0;
         EXPECT_TRUE(test::DriveWindow<TEditGroepForm>([&] { Run(*form, "BewerkGroepen"); },
                                                       [&](TEditGroepForm* f) {
                                                         groep = f->Groep();
                                                         ReplaceTyping(f->OmschrEd, kLodz);
                                                         ClickButton(f->OKBut);
                                                       }));
         return [groep](const Book& k) { return k.Groepen.Valid(groep) ? k.Groepen[groep].Naam : std::string("-"); };
       }},
  };

  std::vector<std::pair<std::string, std::function<std::string(const Book&)>>> kept;
  for (const TLettersRoad& road : roads) {
    SCOPED_TRACE(road.name);
    host.Clear();
    const auto read = road.type();
    QApplication::processEvents();  // what the closing windows left to do
    const auto notices = test::LettersNotices(host);
    ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(notices[0].typed, kLodzUtf8);
    EXPECT_EQ(notices[0].kept, kLodzKept);
    EXPECT_EQ(test::LettersNoticeCount(host), 1u);
    // From the moment the field is left the book holds what the notice said, as it will when saved.
    EXPECT_EQ(read(b), notices[0].kept);
    kept.emplace_back(road.name, read);
  }
  EXPECT_TRUE(host.AllAnswersUsed());

  // Closed with saving and opened again: the book keeps what each notice said.
  form->run.SaveOnClose = true;
  form->close();
  form.reset();
  auto again = Start({book});
  for (const auto& [name, read] : kept) EXPECT_EQ(read(again->run.book), kLodzKept) << name;
  again->run.SaveOnClose = false;
  again->close();
}

// The search half of "Zoeken en Vervangen" is only looked for, and the dialog remembers it whole:
// typed with letters the book lacks, it tells nothing, and the count says it was not found.
TEST_F(MainCommands, TheSearchTextOfSearchAndReplaceTellsNothing) {
  auto form = Start({book});
  test::InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    test::WhenShown<TSearchAndReplaceForm>([](TSearchAndReplaceForm* d) {
      ReplaceTyping(d->VanEd, kLodz);
      ReplaceTyping(d->NaarEd, "Krakau");
      ClickButton(d->OKBut);
    });
    ClickListCommand(list, list.Edit->SearchAndReplace);
  });
  EXPECT_EQ(test::LettersNoticeCount(host), 0u) << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(host.CountHolding("\"" + kLodzUtf8 + "\" niet gevonden!"), 1u) << ::testing::PrintToString(host.Messages());
  form->run.SaveOnClose = false;
  form->close();
}

// A folder of "Instellingen" → "Directories" is a name of the file system, kept as typed (the
// settings are UTF-8): typed with letters the book's code page lacks it tells nothing, and the
// program uses it as typed.
TEST_F(MainCommands, AFolderOfTheSettingsIsKeptAsTypedAndTellsNothing) {
  auto form = Start({book});
  const std::string folder = (dir / ("rapporten " + kLodzUtf8)).string() + "/";
  fs::create_directories(folder);
  ASSERT_TRUE(test::DriveWindow<TOptiesForm>([&] { Run(*form, "ChangeSettings"); }, [&](TOptiesForm* w) {
    w->PageControl1->setCurrentWidget(w->Pages[opDirectories]);
    QLineEdit* reports = w->Directories->DirEds[5];
    ASSERT_TRUE(reports->isVisible());
    ReplaceTyping(reports, QString::fromStdString(folder));
    ClickButton(w->OKBut);
  }));
  QApplication::processEvents();
  EXPECT_EQ(test::LettersNoticeCount(host), 0u) << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(form->run.Folders.RapportenDir, folder);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
