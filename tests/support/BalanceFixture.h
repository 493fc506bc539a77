// The test book of the balance tests: a fixed "now", a scripted dialog host that records every
// box, a book with its book years, and the builders of its sources, funds and groups.
#pragma once

#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVClock.h"

namespace kv {

class BalanceFixture : public ::testing::Test {
protected:
  BalanceFixture(TDateTime now, int firstYear, int lastYear)
      : clock(now), session(clock), build(book, firstYear, lastYear), groepen(book) {
    host.Attach(book);
  }

  // Books a transaction through the store; the test fails when the store refuses it.
  void Boek(int van, int naar, TDateTime date, double bedrag) {
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(van, naar, date, bedrag)));
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  GroepBuilder groepen;
};

}  // namespace kv
