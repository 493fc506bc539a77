// Reading the grids the overview fillers leave: a cell as text or number, a row found by its
// first cells, and every text of a row or column.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

inline std::string Txt(const TKVGridModel& g, int col, int row) { return VarToStr(g.CellData(col, row), g.FormatSettings); }

inline double Num(const TKVGridModel& g, int col, int row) {
  double d = 0;
  VarToNumber(g.CellData(col, row), g.FormatSettings, d);
  return d;
}

// The stored row whose column `col` reads `text` (the first one from `from` on); -1 when none.
inline int FindRow(const TKVGridModel& g, const std::string& text, int col = 0, int from = 0) {
  for (int r = from; r < g.GetRows(); ++r)
    if (Txt(g, col, r) == text) return r;
  return -1;
}

inline std::vector<std::string> ColumnTexts(const TKVGridModel& g, int col) {
  std::vector<std::string> v;
  for (int r = 0; r < g.GetRows(); ++r) v.push_back(Txt(g, col, r));
  return v;
}

inline std::vector<std::string> RowTexts(const TKVGridModel& g, int row) {
  std::vector<std::string> v;
  for (int c = 0; c < g.GetColumns(); ++c) v.push_back(Txt(g, c, row));
  return v;
}

// A small book with its session and three grids; "now" is 1 June 2023 unless told.
struct TWereld {
  TWereld(int firstYear, int lastYear, TDateTime now = EncodeDate(2023, 6, 1))
      : clock(now), session(clock), build(book, firstYear, lastYear), groepen(book) {}
  // Books a transaction through the store; the test fails when the store refuses it.
  void Boek(int van, int naar, TDateTime date, double bedrag) {
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(van, naar, date, bedrag)));
  }
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  GroepBuilder groepen;
  TKVGridModel a{DutchFormatSettings()}, b{DutchFormatSettings()}, c{DutchFormatSettings()};
};

// The tests of the fillers: a filler that reports a failure shows an error box, which fails
// the test.
class OverzichtTest : public ::testing::Test {
protected:
  void TearDown() override { EXPECT_TRUE(host.Messages().empty()) << host.Messages().front(); }
  ScriptedDialogHost host;
};

}  // namespace kv
