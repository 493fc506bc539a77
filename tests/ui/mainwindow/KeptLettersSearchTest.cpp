// A search typed with letters the book's code page lacks: "Pierogi uit Łódź" was typed in the
// entry window and is kept as "Pierogi uit Lódz" (the user was told). A search for "Łódź" finds
// it, in the description search and in the transaction search, in the session and after the book
// was opened again: the letters the user typed are compared as the book keeps them.
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include "KeyUtil.h"
#include "MainCommandsFixture.h"
#include "TypedLetters.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/tools/search/TZoekOmschrForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverschrForm2.h"
#include "ui/transactions/TZoekOverForm.h"

namespace kv {
namespace {

using test::MainCommands;

int KeptSearchBron(const Book& book, const std::string& naam) {
  for (int i = 1; i <= book.Bronnen.Count(); ++i)
    if (book.Bronnen[i].Naam == naam) return i;
  return 0;
}

// Types `text` into `field` as the user does, after a click on it.
void TypeInto(QWidget* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  field->setFocus();
  ASSERT_TRUE(test::RunUntil([field] { return QApplication::focusWidget() == field; }));
  test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(test::TypeAsUser(text));
}

// The descriptions of the rows the next list window shows.
struct TFound {
  bool shown = false;
  std::vector<std::string> descriptions;
};
void WhenListShows(TFound& found) {
  test::WhenShown<TKZOverlijstForm>([&found](TKZOverlijstForm* list) {
    found.shown = true;
    for (int row = 1; row <= list->List.RowCount(); ++row)
      if (WOSPointer w = list->List.RowWOS(row)) found.descriptions.push_back(w->Omschrijving);
    test::SaveShot(list, "search_kept_letters");
    list->reject();
  });
}

// The searches a user types "Łódź" into.
enum class TSearch { Description, Transactions };

TFound Search(TKasvoloMainForm& form, TSearch how) {
  TFound found;
  WhenListShows(found);
  if (how == TSearch::Description) {
    test::WhenShown<TZoekOmschrForm>([](TZoekOmschrForm* dlg) {
      TypeInto(dlg->ZoekEd, test::kLodz);
      QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
    });
    QAction* a = MainAction(&form, "SearchDescription");
    EXPECT_TRUE(a && a->isEnabled());
    if (a) a->trigger();
  } else {
    test::WhenShown<TZoekOverForm>([](TZoekOverForm* dlg) {
      // Any amount.
      TypeInto(dlg->BedragEd, "0");
      QTest::mouseClick(dlg->GroterdanRB, Qt::LeftButton);
      TypeInto(dlg->ZoekOpdrEd, test::kLodz);
      QTest::mouseClick(dlg->ZoekBtn, Qt::LeftButton);
    });
    QAction* a = MainAction(&form, "SearchTrans");
    EXPECT_TRUE(a && a->isEnabled());
    if (a) a->trigger();
  }
  EXPECT_TRUE(test::RunUntil([&] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  QApplication::processEvents();
  return found;
}

class KeptLettersSearch : public MainCommands {
protected:
  // Both searches typed "Łódź" find the one transaction kept as `kept`.
  void SearchBoth(TKasvoloMainForm& form, const std::string& kept, const char* when) {
    for (TSearch how : {TSearch::Description, TSearch::Transactions}) {
      SCOPED_TRACE(std::string(how == TSearch::Description ? "description search, " : "transaction search, ") + when);
      host.Clear();
      const TFound found = Search(form, how);
      EXPECT_TRUE(found.shown) << ::testing::PrintToString(host.Messages());
      EXPECT_EQ(found.descriptions, std::vector<std::string>{kept});
      // The description search's text is only looked for; the transaction search's may be kept
      // as a selection, and is watched as any text the book keeps.
      if (how == TSearch::Description) {
        EXPECT_EQ(test::LettersNoticeCount(host), 0u);
      }
    }
  }
};

TEST_F(KeptLettersSearch, ASearchTypedWithLettersTheBookLacksFindsWhatTheBookKeeps) {
  const std::string kept = "Pierogi uit " + test::kLodzKept;
  {
    auto form = Start({book});
    Book& b = form->run.book;
    ASSERT_TRUE(KeptSearchBron(b, "Betaalrekening") && KeptSearchBron(b, "Boodschappen"));
    // Booked in the entry window, the description typed.
    bool booked = false;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
      // However the steps end, the window goes.
      struct TClosed {
        TOverschrForm2* w;
        ~TClosed() {
          if (w->isVisible()) w->reject();
        }
      } closed{entry};
      // The sources chosen in their boxes.
      entry->VanBronBox->setCurrentIndex(entry->VanBronBox->findText("Betaalrekening"));
      entry->NaarBronBox->setCurrentIndex(entry->NaarBronBox->findText("Boodschappen"));
      TypeInto(entry->OmschrMemo, "Pierogi uit " + test::kLodz);
      TypeInto(entry->EditBedrag, "12,50");
      QTest::mouseClick(entry->OKBut, Qt::LeftButton);
      booked = !entry->isVisible();
      EXPECT_TRUE(booked) << "the entry window stays: " << entry->EditBedrag->text().toStdString() << " / "
                          << entry->OmschrMemo->toPlainText().toStdString() << " / "
                          << ::testing::PrintToString(host.Messages());
    });
    Run(*form, "MaakNieuwOver");
    ASSERT_TRUE(test::RunUntil([&] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
    ASSERT_TRUE(booked);
    QApplication::processEvents();  // the notice, once the click that left the field is done
    const auto notices = test::LettersNotices(host);
    ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(notices[0].kept, kept);

    SearchBoth(*form, kept, "in the session");
    form->close();  // saves the book
  }
  auto again = Start({book});
  SearchBoth(*again, kept, "opened again");
  again->run.SaveOnClose = false;
  again->close();
}

}  // namespace
}  // namespace kv
