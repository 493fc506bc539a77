// A small book for the booking tests: book years 2019..2025, today 15 March 2024, a bank and a
// savings account, income and expense sources and a source that only 2019 and 2020 have; the
// entry window's model with a scripted user in place of the window, and a dialog host whose
// closed-year guard is either scripted or the program's own decision with scripted choices.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVSession.h"
#include "engine/transactions/KZEditOS.h"
#include "engine/platform/KVClock.h"
#include "engine/tools/bookyears/KVClosedYear.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv::test {

// The closed-year window's buttons.
enum class TClosedYearChoice { Cancel, AllowSession, AllowOnce, CancelAll };

// Answers the closed-year guard: with RealGuard the program's decision asks the scripted
// choices (the window's buttons set the session's answers); otherwise the base host's queue.
class ClosedYearHost : public ScriptedDialogHost {
public:
  ClosedYearHost(const Book& book, Session& session) : book_(book), session_(session) {}

  bool CheckLocked(bool showCancelAll, const std::string& what, TDateTime date) override {
    if (!RealGuard) return ScriptedDialogHost::CheckLocked(showCancelAll, what, date);
    return kv::CheckLocked(book_.Opties, session_, showCancelAll, what, date, [this](const TClosedYearQuestion& q) {
      Asked.push_back(q);
      if (Choices.empty()) {
        ADD_FAILURE() << "unexpected closed-year question: " << q.Opdracht;
        return true;
      }
      const TClosedYearChoice c = Choices.front();
      Choices.pop_front();
      switch (c) {
        case TClosedYearChoice::AllowSession:
          ChooseAllowSession(session_);
          return false;
        case TClosedYearChoice::AllowOnce:
          ChooseAllowOnce(session_);
          return false;
        case TClosedYearChoice::CancelAll:
          ChooseCancelAll(session_);
          return true;
        default:
          return true;
      }
    });
  }

  bool RealGuard = false;
  std::deque<TClosedYearChoice> Choices;
  std::vector<TClosedYearQuestion> Asked;

private:
  const Book& book_;
  Session& session_;
};

// What the scripted user does in the entry window: edits the controls and says which button
// closes it. OK and OK-and-next pass the window's closing checks first.
using TEntryUser = std::function<int(TOverschrForm2Model&)>;

class BookingFixture : public ::testing::Test, public TEditOSWindows {
protected:
  BookingFixture()
      : clock(EncodeDate(2024, 3, 15)), session(clock), builder(book, 2019, 2025), host(book, session) {
    host.Attach(book);
    book.Events->Subscribe(&told);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    bank = builder.Bron("Bank", 1);
    spaar = builder.Bron("Spaarrekening", 1);
    salaris = builder.Bron("Salaris", 3);
    boodschappen = builder.Bron("Boodschappen", 6);
    oud = builder.Bron("Oude rekening", 1, {2019, 2020});
    model = std::make_unique<TOverschrForm2Model>(book, session);
  }

  TEditOSContext Ctx() { return TEditOSContext{book, session, *model, nullptr, *this, {}}; }

  // The booking flow's windows, recorded.
  void ReleaseBronButton(int bron) override { released.push_back(bron); }
  void UpdateMainActions() override { ++mainActionUpdates; }

  // The window as the user sees it after the booking flow filled it; then the user.
  int ShowEntryWindow(TOverschrForm2Model& m) override {
    m.FormShow();
    shown.push_back(m.Controls);
    if (users.empty()) {
      ADD_FAILURE() << "the entry window was not expected";
      return mrCancel;
    }
    const TEntryUser user = users.front();
    users.pop_front();
    const int result = user(m);
    if ((result == mrOk || result == mrEntryOKNew) && !m.FormClose(result)) {
      ADD_FAILURE() << "the entry window refused to close";
      return mrCancel;
    }
    return result;
  }

  // The user types an amount and a description (and a booking date) and presses `button`.
  static TEntryUser Fill(const std::string& bedrag, const std::string& omschrijving, TDateTime date = 0,
                         int button = mrOk) {
    return [=](TOverschrForm2Model& m) {
      m.Controls.EditBedrag = bedrag;
      m.Controls.OmschrMemo = omschrijving;
      if (date != 0) {
        m.Controls.EnterDate1 = date;
        m.EnterDate1Exit();
      }
      return button;
    };
  }
  static TEntryUser Press(int button) {
    return [button](TOverschrForm2Model&) { return button; };
  }

  // A listed transaction stored directly in the book.
  WOSPointer Listed(int van, int naar, TDateTime date, double bedrag, const std::string& omschrijving = "") {
    EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(van, naar, date, bedrag, omschrijving)));
    for (WOSPointer p = book.LastWOS(); p; p = p->Prev())
      if (p->VanBron == van && p->NaarBron == naar && p->BoekDatum == date && p->Bedrag == bedrag) return p;
    return nullptr;
  }

  std::vector<WOSPointer> ListedAll() const {
    std::vector<WOSPointer> all;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) all.push_back(p);
    return all;
  }

  double Paid(int bron, int year) const { return book.Bronnen[bron].Uitgaven[YearSlot(year)]; }
  double Received(int bron, int year) const { return book.Bronnen[bron].Inkomsten[YearSlot(year)]; }

  TFixedClock clock;
  Book book;
  Session session;
  BookBuilder builder;
  ClosedYearHost host;
  int bank = 0, spaar = 0, salaris = 0, boodschappen = 0, oud = 0;
  std::unique_ptr<TOverschrForm2Model> model;
  std::deque<TEntryUser> users;
  std::vector<TOverschrForm2Controls> shown;
  std::vector<int> released;
  // What the views were told: the sources changed since the last end of an operation, and the
  // ends of the operations (where a view acts on what it gathered).
  struct TTold : TBookListener {
    std::vector<int> pending;
    std::vector<std::vector<int>> done;
    void SourceChanged(int bron) override { pending.push_back(bron); }
    void ChangesDone() override { done.push_back(std::exchange(pending, {})); }
  } told;
  int mainActionUpdates = 0;
};

}  // namespace kv::test
