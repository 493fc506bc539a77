// Texts longer than a transaction keeps, on a real desktop, typed and clicked as a user does:
// an import line whose description the user lengthened past 255 characters, booked "1 voor 1"
// (asked first: "Nee" leaves the line shown and unbooked, "Ja" books the first 255 characters);
// and "Zoeken en Vervangen" in the list window, whose replacement makes a description longer than
// it keeps (asked first: "Nee" leaves it, "Ja" replaces it cut, and the count says so).
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "../ui/import/ImportFormFixture.h"
#include "../ui/mainwindow/MainListFixture.h"
#include "X11Desktop.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/platform/KVQtText.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstEdit.h"
#include "ui/transactions/TOverlijstRibbon.h"
#include "ui/transactions/TSearchAndReplaceForm.h"

namespace kv {
namespace {

using test::MainCommands;

// Text a user pastes after a line's description: words, 280 characters.
QString LongAddition() {
  QString text;
  for (int n = 1; text.size() < 280; ++n) text += QString(" toelichting %1").arg(n);
  return text.left(280);
}

TEST_F(ImportForm, ALineWhoseDescriptionIsTooLongIsBookedOneByOneOnlyAfterTheQuestion) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  PrepareBook(*form, 63);
  if (HasFailure()) return;
  Book& b = form->run.book;
  ImportRec line;
  std::string composed;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, test::DataDir() / "import" / "statements" / "camt_letters.xml");
    GiveBankTheStatementsAccount(*form, w);
    ASSERT_TRUE(test::OnScreen(w));
    line = w->ctx.ImportRecs[static_cast<std::size_t>(w->ctx.CurIndex)];
    QPlainTextEdit* memo = w->Line->OmschrMemo;
    ASSERT_TRUE(memo->isVisible() && !memo->isReadOnly());
    // The description lengthened as a user does: a click at its end, a paste from another program.
    QGuiApplication::clipboard()->setText(LongAddition());
    test::ClickOn(memo);
    ASSERT_TRUE(test::RunUntil([&] { return QApplication::focusWidget() == memo; }));
    ASSERT_TRUE(test::Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(test::Xdo({"key", "ctrl+v"}));
    ASSERT_TRUE(test::RunUntil([&] { return memo->toPlainText().endsWith(LongAddition()); }, test::kPatienceMs));
    // Left for the date field; the length shows red.
    test::ClickOn(w->Line->BoekDatumEd);
    test::TakeEvents(300);
    composed = w->Imp.OSOmschrijving;
    ASSERT_GT(Utf8Length(AsStoredInCp1252(composed)), 255u);
    test::SaveShot(w, "x11_cut_import_line");
    host.Clear();

    // "1 voor 1" (Shift+Enter): asked; "Nee" books nothing and the line stays shown.
    host.Answer(mrNo);
    ASSERT_TRUE(test::Xdo({"key", "shift+Return"}));
    ASSERT_TRUE(test::RunUntil([&] { return host.AllAnswersUsed(); }, test::kPatienceMs));
    test::TakeEvents(300);
    EXPECT_NE(w->LineState(0), TImportLineState::Imported);
    EXPECT_TRUE(memo->toPlainText().endsWith(LongAddition())) << "the description stays as typed";
    ASSERT_EQ(host.Count(), 1u) << ::testing::PrintToString(host.Messages());
    EXPECT_NE(host.LastBox().message.find("een overschrijving bewaart er 255"), std::string::npos)
        << host.LastBox().message;

    // "Ja": booked with the first 255 characters.
    host.Answer(mrYes);
    ASSERT_TRUE(test::Xdo({"key", "shift+Return"}));
    ASSERT_TRUE(test::RunUntil([&] { return w->LineState(0) == TImportLineState::Imported; }, test::kPatienceMs));
    EXPECT_TRUE(host.AllAnswersUsed());
  });
  WOSPointer booked = nullptr;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p->ImportCode == line.ImportCode && p->ImportBanknummer == line.Formaat) booked = p;
  ASSERT_NE(booked, nullptr);
  const std::string kept = AsStoredInCp1252(composed);
  EXPECT_EQ(booked->Omschrijving, kept.substr(0, CutChars(kept, 255).size()));
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ZoekenEnVervangenAsksBeforeItCutsADescriptionAndSaysWhatItCut) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  Book& b = form->run.book;
  // A transaction of this year up to today whose description is 245 characters, beginning with a
  // word the replacement makes longer.
  WOSPointer target = nullptr;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (YearOf(p->Datum) == form->run.session.CurBoekjaar && p->Datum <= form->run.session.Today()) target = p;
  ASSERT_NE(target, nullptr);
  std::string description = "Kassabon";
  while (description.size() < 245) description += " regel " + std::to_string(description.size());
  description.resize(245);
  target->Omschrijving = description;
  const std::string replaced = "Kassabon van de supermarkt om de hoek" + description.substr(8);

  for (const int answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer == mrNo ? "Nee" : "Ja");
    bool done = false;
    std::string told;
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      // However the steps end, the list goes.
      struct TClosed {
        TKZOverlijstForm* w;
        bool& done;
        ~TClosed() {
          if (w->isVisible()) w->reject();
          done = true;
        }
      } closed{list, done};
      ASSERT_TRUE(test::OnScreen(list));
      test::ListAction(*list, "VanafStartBoekhouding")->trigger();
      TKVGrid* grid = list->DataGrid1;
      const TKVGridModel& m = grid->Model();
      int row = 0;
      ASSERT_TRUE(test::RunUntil([&] {
        for (int r = m.FixedRows(); r < m.GetRows() && row == 0; ++r)
          if (ListWOSAt(b, m.GetDataRow(r)) == target) row = r;
        return row > 0;
      }, test::kPatienceMs)) << "the transaction is listed";
      test::ClickCell(*grid, 2, row);
      test::TakeEvents(200);
      test::WhenShown<TSearchAndReplaceForm>([&](TSearchAndReplaceForm* d) {
        ASSERT_TRUE(test::OnScreen(d));
        test::ClickOn(d->VanEd);
        ASSERT_TRUE(test::RunUntil([&] { return QApplication::focusWidget() == d->VanEd; }));
        ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
        ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "Kassabon"}));
        test::ClickOn(d->NaarEd);
        ASSERT_TRUE(test::RunUntil([&] { return QApplication::focusWidget() == d->NaarEd; }));
        ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
        ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "Kassabon van de supermarkt om de hoek"}));
        ASSERT_TRUE(test::RunUntil([&] { return d->NaarEd->text() == "Kassabon van de supermarkt om de hoek"; }));
        test::SaveShot(d, "x11_cut_search_replace");
        host.Clear();
        host.Answer(answer);
        test::ClickOn(d->OKBut);
      });
      auto* button = list->findChild<TRibSpeedButton*>(list->Edit->SearchAndReplace->objectName() + "Button");
      ASSERT_NE(button, nullptr);
      // The ribbon page that holds it, by a click on its tab.
      TRibPageControl* ribbon = list->Ribbon->RibPageControl1;
      for (int i = 0; i < ribbon->PageCount(); ++i)
        if (ribbon->Page(i)->isAncestorOf(button) && ribbon->ActivePageIndex() != i) {
          test::PointerTo(ribbon->mapToGlobal(ribbon->TabRect(i).center()));
          test::ClickWherePointerIs();
        }
      ASSERT_TRUE(test::RunUntil([button] { return button->isVisible() && button->isEnabled(); }, test::kPatienceMs));
      test::TakeEvents(200);
      test::ClickOn(button);
      ASSERT_TRUE(test::RunUntil([&] { return host.AllAnswersUsed() && QApplication::activeModalWidget() == list; },
                                 test::kPatienceMs));
      test::TakeEvents(300);
      ASSERT_FALSE(host.Boxes().empty());
      told = host.LastBox().message;
      EXPECT_NE(host.Boxes().front().message.find("langer dan de 255 tekens die een omschrijving bewaart"),
                std::string::npos)
          << host.Boxes().front().message;
    });
    Run(*form, "All_OSList");
    ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
    if (answer == mrNo) {
      EXPECT_EQ(target->Omschrijving, description) << "left as it was";
      EXPECT_NE(told.find("ongewijzigd gelaten: de omschrijving zou te lang worden"), std::string::npos) << told;
    } else {
      EXPECT_EQ(target->Omschrijving, replaced.substr(0, 255));
      EXPECT_NE(told.find("1 omschrijving(en) ingekort tot 255 tekens."), std::string::npos) << told;
    }
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
