// The options window's page "&Tabellen en Subpagina's": the table colours and fonts, which act
// at once on the book's settings (Cancel puts back the working values), the 3D cells, the focus
// cell and the cell edges, shown on a sample table with the year and sub-page tabs below it.
#pragma once

#include <functional>

#include "ui/mainwindow/TOptiesFormParts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace kv {

class TKVGrid;

class TOptiesTabellenPage : public TOptiesFormPage {
public:
  // `fontChanged`: a table font changed; the sample ribbon shows the tab font too.
  TOptiesTabellenPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page,
                      std::function<void()> fontChanged);

  void Load(const TOptiesFormValues& v);
  void Read(TOptiesFormValues& v) const;
  // The sample table, the tabs and the worksheet colour as the settings now are.
  void DrawSampleGrid();

  QComboBox* TabColorCB = nullptr;
  QPushButton* TabColorBut = nullptr;
  QComboBox* TabFontCB = nullptr;
  QPushButton* TabFontBut = nullptr;
  QCheckBox* Grid3D2CB = nullptr;  // "Tabel 3D vaste cellen 2": UseFixedGridBM
  QCheckBox* Grid3D1CB = nullptr;  // "Tabel 3D vaste cellen 1": FixedGridCellShadow
  QCheckBox* FocusRectCB = nullptr;
  QCheckBox* EdgeColorCB = nullptr;
  TKVGrid* SampleGrid = nullptr;
  QTabBar* SampleYearTabs = nullptr;
  QTabBar* SampleSubTabs = nullptr;
  QLabel* SheetColorPanel = nullptr;

private:
  void TabColorButClick();
  void TabFontButClick();
  void Grid3DClick(bool second);

  std::function<void()> fontChanged_;
};

}  // namespace kv
