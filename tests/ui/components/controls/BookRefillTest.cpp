// A window that follows the book through its refill helper: one refill after an operation of
// many changes, never inside it; a hidden window refills once it is shown; changes that do not
// concern the window refill nothing; the window's own command holds the refill, and one that
// opens a window over it says whether the window must fill itself afterwards.
#include "ui/components/controls/TBookRefill.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestUtil.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"

namespace kv {
namespace {

// A window showing what the book told it: it counts its refills and keeps the last one's changes.
class TFollowingWindow : public QDialog {
public:
  TFollowingWindow(const Book& book, TBookConcerns concerns)
      : refill(this, book, std::move(concerns), [this](const TBookChanges& changes) {
          ++refills;
          last = changes;
          shownAtRefill = isVisible();
        }) {
    resize(200, 100);
  }
  int refills = 0;
  bool shownAtRefill = false;
  TBookChanges last;
  TBookRefill refill;
};

class BookRefill : public ::testing::Test {
protected:
  BookRefill() { book.Events = &events; }
  ~BookRefill() override { book.Events = nullptr; }
  void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  TBookEvents events;
  Book book;
};

TEST_F(BookRefill, AnOperationOfManyChangesRefillsOnceAfterItIsOver) {
  TFollowingWindow w(book, TBookConcerns::All());
  w.show();
  Settle();
  ASSERT_EQ(w.refills, 0) << "showing alone refills nothing";
  {
    TBookEventBatch batch(book);
    NotifySourceChanged(book, 4);
    NotifySourceChanged(book, 2);
    NotifySourceChanged(book, 4);
    NotifyRecordsChanged(book, TRecordKind::Groups);
    NotifyRecordsChanged(book, TRecordKind::Budgets);
    NotifySettingsChanged(book);
  }
  EXPECT_EQ(w.refills, 0) << "never inside the operation";
  Settle();
  EXPECT_EQ(w.refills, 1);
  EXPECT_EQ(w.last.Sources, (std::vector<int>{4, 2}));
  EXPECT_TRUE(w.last.Has(TRecordKind::Groups));
  EXPECT_TRUE(w.last.Has(TRecordKind::Budgets));
  EXPECT_FALSE(w.last.Has(TRecordKind::Funds));
  EXPECT_TRUE(w.last.Settings);
  EXPECT_FALSE(w.last.Years);

  // Three operations told one after another before the event loop runs: one refill for all.
  NotifySourceChanged(book, 7);
  NotifyRecordsChanged(book, TRecordKind::Funds);
  NotifyYearsChanged(book);
  EXPECT_EQ(w.refills, 1);
  Settle();
  EXPECT_EQ(w.refills, 2);
  EXPECT_EQ(w.last.Sources, (std::vector<int>{7}));
  EXPECT_TRUE(w.last.Has(TRecordKind::Funds));
  EXPECT_FALSE(w.last.Has(TRecordKind::Groups)) << "what an earlier refill answered is gone";
  EXPECT_TRUE(w.last.Years);
  Settle();
  EXPECT_EQ(w.refills, 2) << "nothing new, no refill";
}

TEST_F(BookRefill, AHiddenWindowRefillsWhenShownNotBefore) {
  TFollowingWindow w(book, TBookConcerns::All());
  NotifyRecordsChanged(book, TRecordKind::Sources);  // before the first show
  Settle();
  EXPECT_EQ(w.refills, 0);
  w.show();
  Settle();
  EXPECT_EQ(w.refills, 1);
  EXPECT_TRUE(w.shownAtRefill);

  w.hide();
  NotifySourceChanged(book, 3);
  NotifyRecordsChanged(book, TRecordKind::Groups);
  Settle();
  EXPECT_EQ(w.refills, 1) << "hidden";
  w.show();
  Settle();
  EXPECT_EQ(w.refills, 2) << "once, for both changes";
  EXPECT_EQ(w.last.Sources, (std::vector<int>{3}));
  EXPECT_TRUE(w.last.Has(TRecordKind::Groups));

  // A window that fills itself on its show says so: nothing is left to refill.
  w.hide();
  NotifySourceChanged(book, 5);
  w.refill.Refilled();
  w.show();
  Settle();
  EXPECT_EQ(w.refills, 2);
}

TEST_F(BookRefill, OnlyChangesThatConcernTheWindowRefillIt) {
  struct Case {
    const char* what;
    TBookConcerns concerns;
    void (*tell)(const Book&);
    bool refills;
  };
  const TBookConcerns budgets{.Kinds = KindBits({TRecordKind::Budgets, TRecordKind::Groups})};
  const TBookConcerns sourceThree{.Sources = true, .Source = [](int bron) { return bron == 3; }};
  const TBookConcerns years{.Years = true, .Replaced = true};
  const Case cases[] = {
      {"a kind it shows", budgets, [](const Book& b) { NotifyRecordsChanged(b, TRecordKind::Groups); }, true},
      {"a kind it does not show", budgets, [](const Book& b) { NotifyRecordsChanged(b, TRecordKind::Counterparties); },
       false},
      {"a source's figures, not followed", budgets, [](const Book& b) { NotifySourceChanged(b, 3); }, false},
      {"the settings, not followed", budgets, [](const Book& b) { NotifySettingsChanged(b); }, false},
      {"its own source", sourceThree, [](const Book& b) { NotifySourceChanged(b, 3); }, true},
      {"another source", sourceThree, [](const Book& b) { NotifySourceChanged(b, 2); }, false},
      {"source records, not figures", sourceThree, [](const Book& b) { NotifyRecordsChanged(b, TRecordKind::Sources); },
       false},
      {"the years", years, [](const Book& b) { NotifyYearsChanged(b); }, true},
      {"another book", years, [](const Book& b) { NotifyBookReplaced(b); }, true},
      {"a kind, not followed", years, [](const Book& b) { NotifyRecordsChanged(b, TRecordKind::Funds); }, false},
  };
  for (const Case& c : cases) {
    TFollowingWindow w(book, c.concerns);
    w.show();
    Settle();
    c.tell(book);
    Settle();
    EXPECT_EQ(w.refills, c.refills ? 1 : 0) << c.what;
  }
}

TEST_F(BookRefill, AChangeMadeInAWindowOverItRefillsItWhileThatWindowIsOpen) {
  TFollowingWindow w(book, {.Kinds = KindBits({TRecordKind::Funds})});
  w.show();
  Settle();
  int whileOpen = -1;
  QDialog child(&w);
  auto* store = new QPushButton("&OK", &child);
  QObject::connect(store, &QPushButton::clicked, &child, [&]() {
    TBookEventBatch batch(book);
    NotifyRecordsChanged(book, TRecordKind::Funds);
    NotifySourceChanged(book, 1);
  });
  test::WhenModalShows([&](QWidget* shown) {
    store->click();
    EXPECT_EQ(w.refills, 0) << "not inside the click";
    ASSERT_TRUE(test::RunUntil([&]() { return w.refills > 0; }, 30000));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    whileOpen = w.refills;
    static_cast<QDialog*>(shown)->reject();
  });
  child.exec();
  Settle();
  EXPECT_EQ(whileOpen, 1);
  EXPECT_EQ(w.refills, 1) << "and none after the window closed";
}

TEST_F(BookRefill, TheWindowsOwnCommandHoldsTheRefill) {
  TFollowingWindow w(book, TBookConcerns::All());
  w.show();
  Settle();
  {
    const TBookRefill::THold hold = w.refill.Hold();
    NotifyRecordsChanged(book, TRecordKind::Formulas);
    Settle();
    EXPECT_EQ(w.refills, 0) << "held";
  }
  Settle();
  EXPECT_EQ(w.refills, 1) << "what was told while held follows once the hold ends";
  EXPECT_TRUE(w.last.Has(TRecordKind::Formulas));

  // A command that shows what it stored itself answers what it told.
  {
    const TBookRefill::THold hold = w.refill.Hold();
    NotifyRecordsChanged(book, TRecordKind::Formulas);
    w.refill.Refilled();
  }
  Settle();
  EXPECT_EQ(w.refills, 1);
  EXPECT_FALSE(w.refill.Pending());

  // A command that opens a window over it: the window fills itself afterwards when the command
  // says so or the book was told meanwhile what concerns it, and is not refilled again.
  EXPECT_FALSE(w.refill.During([] { return false; }));
  EXPECT_TRUE(w.refill.During([] { return true; }));
  EXPECT_TRUE(w.refill.During([&] {
    NotifyRecordsChanged(book, TRecordKind::Formulas);
    return false;
  }));
  Settle();
  EXPECT_EQ(w.refills, 1);
}

}  // namespace
}  // namespace kv
