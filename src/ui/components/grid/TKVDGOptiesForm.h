// The options dialog of a data grid, "Tabel Opties": the table opened in a spreadsheet
// program, print fonts, decimals and cell sizes, export to the clipboard or a text file,
// statistics of the selected cells, and search. The grid creates it, shows it and reads back
// the page it was left on.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace kv {

class TKVGrid;

// The pages, in tab order.
enum TGridOptionsPage : int {
  gopOpenIn = 0,
  gopPrint = 1,
  gopTools = 2,
  gopExport = 3,
  gopStatistics = 4,
  gopSearch = 5,
};

class TKVDGOptiesForm : public QDialog {
  Q_OBJECT
public:
  explicit TKVDGOptiesForm(TKVGrid& grid, QWidget* parent = nullptr);
  // As the grid opens it (F8, its menu): the row-select button when the grid selects whole rows,
  // the last sort's time, and the search page with `searchPage`, else the page shown last.
  TKVDGOptiesForm(TKVGrid& grid, bool searchPage, QWidget* parent);

  static constexpr int kHelpContext = 3611;

  // The export choice, 0..4, and its caption.
  int ExportIndex() const;
  void SetExportIndex(int index);
  std::string ExportCaption(int index) const;
  // Fills the statistics box from the grid's selection.
  void ComputeStatistics();
  // Carries out the chosen export; what "&Exporteren" does.
  void ExportButtonClick();

  // The change switches: the decimals are put into the grid when the dialog closes.
  bool CurDecChanged = false;
  bool RealDecChanged = false;

  QTabWidget* PageControl1 = nullptr;
  // "Openen in"
  QWidget* OpenSheet = nullptr;
  QPushButton* OOButton = nullptr;
  QPushButton* ExcelButton = nullptr;
  QCheckBox* SkipFixedCB = nullptr;
  // "Printen"
  QWidget* PrintSheet = nullptr;
  QPushButton* CellFontButton = nullptr;
  QPushButton* FixedFontButton = nullptr;
  QPushButton* PrintButton = nullptr;
  // "Tools"
  QWidget* ToolsSheet = nullptr;
  QSpinBox* CurDecEdit = nullptr;
  QSpinBox* RealDecEdit = nullptr;
  QPushButton* AutoSizeButton = nullptr;
  QPushButton* DefaultSizeButton = nullptr;
  QCheckBox* ColorSortedCB = nullptr;
  QLabel* SortTimeLabel = nullptr;
  // "Exporteren"
  QWidget* ExportSheet = nullptr;
  QGroupBox* ExportRG = nullptr;
  std::array<QRadioButton*, 5> ExportItems{};
  QLabel* FileNameLabel = nullptr;
  QLineEdit* FileNameEdit = nullptr;
  QPushButton* BrowseButton = nullptr;
  QCheckBox* TableNameCB = nullptr;
  QLineEdit* TableNameEdit = nullptr;
  QPushButton* ExportButton = nullptr;
  // "Statistieken"
  QWidget* StatsSheet = nullptr;
  QPlainTextEdit* StatsMemo = nullptr;
  QSpinBox* StatDecEdit = nullptr;
  QPushButton* RowSelectButton = nullptr;
  // "Zoeken"
  QWidget* SearchSheet = nullptr;
  QLineEdit* SearchEdit = nullptr;
  QPushButton* SearchButton = nullptr;
  QPushButton* SearchNextButton = nullptr;
  QCheckBox* MarkCB = nullptr;
  QCheckBox* FixedCellsCB = nullptr;
  QCheckBox* SelectRowsCB = nullptr;

  QPushButton* OKButton = nullptr;
  QPushButton* HelpButton = nullptr;

public slots:
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormActivate();
  void PageChanged(int page);
  void EnableFileControls();
  void BrowseButtonClick();
  void SearchClick(bool next);
  void PickPrintFont(bool fixed);
  void RowSelectButtonClick();

  TKVGrid& grid_;
};

}  // namespace kv
