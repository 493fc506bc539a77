// The report window as a test drives it: opened from the main window, cells selected, typed
// and read as the user addresses them ("B12").
#pragma once

#include <QComboBox>
#include <QTest>
#include <string>

#include "../mainwindow/MainCommandsFixture.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/reports/KVReportCalc.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/reports/TReportCharts.h"
#include "ui/reports/TReportFiles.h"
#include "ui/reports/TReportRowsColumns.h"
#include "ui/reports/TReportForm.h"
#include "ui/reports/TReportWizardPanel.h"

namespace kv {

// The report window as the user opens it: "Rapporten" on the main window's ribbon.
inline TReportForm* OpenReportWindow(TKasvoloMainForm& form) {
  QAction* reports = MainAction(&form, "Reports");
  EXPECT_NE(reports, nullptr);
  if (!reports || !reports->isEnabled()) return nullptr;
  reports->trigger();
  EXPECT_TRUE(test::RunUntil([&form]() { return form.WindowSet.ReportForm && form.WindowSet.ReportForm->isVisible(); },
                             test::kPatienceMs));
  QApplication::processEvents();
  return qobject_cast<TReportForm*>(form.WindowSet.ReportForm.data());
}

inline void ReportSelect(TReportForm& w, int left, int top, int right, int bottom) {
  w.RGrid->SelectRange(top, bottom, left, right);
  w.ShowCurrentCell();
}

inline void ReportSelect(TReportForm& w, const std::string& address) {
  int col = 1, row = 1;
  ASSERT_TRUE(ParseCellAddress(address, row, col)) << address;
  ReportSelect(w, col, row, col, row);
}

// Types `text` into cell `address` as a user does: its first character on the grid, the rest in
// the edit bar, then Enter.
inline void ReportType(TReportForm& w, const std::string& address, const std::string& text) {
  ReportSelect(w, address);
  QTest::keyClick(w.RGrid, text[0]);
  QTest::keyClicks(w.EditBar, QString::fromStdString(text.substr(1)));
  QTest::keyClick(w.EditBar, Qt::Key_Return);
}

inline std::string ReportShown(TReportForm& w, const std::string& address) {
  int col = 1, row = 1;
  ParseCellAddress(address, row, col);
  const TCellValue& v = w.RGrid->Model().CellData(col, row);
  if (v.IsFloat()) return FloatToStr(v.AsFloat(), w.RGrid->Model().FormatSettings);
  return v.IsString() ? v.AsString() : std::string();
}

inline std::string ReportText(TReportForm& w, const std::string& address) {
  int col = 1, row = 1;
  ParseCellAddress(address, row, col);
  return w.Sheet.Cell(col, row).Text;
}

inline uint32_t ReportFlags(TReportForm& w, const std::string& address) {
  int col = 1, row = 1;
  ParseCellAddress(address, row, col);
  return w.RGrid->Model().CellFlags(col, row);
}

inline void ReportChoose(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  box->setCurrentIndex(i);
  emit box->activated(i);
}


// Closes the window as a user who keeps no changes: "Nee" to the question about an unsaved
// worksheet, which comes only when the worksheet changed.
inline void CloseReportUnsaved(TReportForm* w, ScriptedDialogHost& host) {
  if (w->ReportChanged()) host.Answer(mrNo);
  w->close();
}

}  // namespace kv
