// A report worksheet over a small book with a fixed "today" (14 March 2026 unless given) and a scripted
// dialog host, addressed the way the user writes cells ("B12").
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ScriptedDialogHost.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"
#include "engine/reports/KVReportCalc.h"
#include "engine/reports/KVReportSheet.h"

namespace kv::test {

struct TReportWorld {
  explicit TReportWorld(TReportFunctions* functions = nullptr, const std::string& reportFileName = "",
                        TDateTime now = EncodeDate(2026, 3, 14) + 0.5)
      : clock(now),
        calc(sheet, view, functions ? *functions : none,
             TReportContext{book, session, DutchFormatSettings(), reportFileName}) {}

  static void Where(const std::string& address, int& column, int& row) {
    ASSERT_TRUE(ParseCellAddress(address, row, column)) << address;
  }
  void Put(const std::string& address, const std::string& text) {
    int column = 0, row = 0;
    Where(address, column, row);
    sheet.Cell(column, row).Text = text;
  }
  const ReportEntry& Entry(const std::string& address) const {
    int column = 1, row = 1;
    Where(address, column, row);
    return sheet.Cell(column, row);
  }
  const TReportShown& Shown(const std::string& address) const {
    int column = 1, row = 1;
    Where(address, column, row);
    return view.Cell(column, row);
  }
  // What the cell shows, as the grid would write it: a number in the general format.
  std::string ShownText(const std::string& address) const {
    const TReportShown& s = Shown(address);
    return s.HasValue ? FloatToStr(s.Value, DutchFormatSettings()) : s.Text;
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session{clock};
  Book book;
  TReportSheet sheet;
  TReportView view;
  TReportNoFunctions none;
  TReportCalc calc;
};

}  // namespace kv::test
