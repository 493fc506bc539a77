// "Algemene Instellingen": the general options window. Ten pages (one of them never shown) edit
// the book's settings record, the per-user values of the program, the table and ribbon look,
// the words for money flows and the look of each book year's worksheet. The table page and the
// ribbon colours act at once with samples that show the effect; Cancel puts back what the
// table page changed of the colours and fonts; everything else is stored by OK.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/records/KVFontRecord.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/platform/KVColors.h"
#include "engine/mainwindow/KVOptiesForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTableWidget;

namespace kv {

class TBronBox;
class TKVGrid;
class TNBGroupBut;
class TPNGImageList_GrayDisable;
class TRibPageControl;
class TYearSampleArea;
class TYearSelector;

class TOptiesForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TOptiesForm(TOptiesContext& ctx, QWidget* owner = nullptr);
  ~TOptiesForm() override;

  // The page to open on; -1 (at creation) the page shown at the last close.
  int Page = -1;

  // The dialogs the window opens; tests answer them here. Unset: the toolkit's dialogs.
  std::function<bool(TColor& color)> ChooseColor;
  std::function<bool(FontRecord& font)> ChooseFont;
  std::function<bool(const std::string& caption, std::string& folder)> BrowseFolder;
  std::function<bool(std::string& fileName)> ChooseWeatherFile;
  std::function<void()> PrinterSetup;

  // ---- Bottom bar ----
  QPushButton* OKBut;
  QPushButton* CancelBut;
  QPushButton* HelpBut;
  QPushButton* DefaultBut;  // "&Sla op als standaard voor nieuwe boekhoudingen"
  QTabWidget* PageControl1;
  std::vector<QWidget*> Pages;  // by TOptiesPage, the hidden page included

  // ---- "&Algemeen" ----
  QCheckBox* AutoBackupCB;
  QSpinBox* BUTUD;
  QLabel* MinutenLabel;
  QCheckBox* BackupConfirmCB;
  QCheckBox* BackupCB;
  QSpinBox* BUTHUD;
  QCheckBox* SnapOnCB;
  QSpinBox* XSnapUD;
  QSpinBox* YSnapUD;
  QCheckBox* AutoScrollCB;
  QLineEdit* FlEd;
  QLineEdit* EuroEd;
  QPushButton* CharMapBut;
  QLineEdit* EenEuroEd;
  QLineEdit* AltCurEd;
  QLabel* AltCurTekenLabel;
  QSpinBox* MaxBedrUD;
  QLineEdit* MaxBedrEd;
  TBronBox* StdBronCB;
  QComboBox* StdGroupCB;
  QCheckBox* AutoCheckCB;
  QPushButton* Button6;
  QCheckBox* ToekOSCB;
  QCheckBox* SUSCB;
  QCheckBox* LACB;
  QPushButton* Button11;
  QCheckBox* FPNCB;
  QPushButton* Button19;
  QLabel* InternetLabel;
  QCheckBox* IISCB;
  QCheckBox* CHMCB;
  QCheckBox* ESCCB;
  QCheckBox* ForceSameMonitorCB;

  // ---- "&Directories" ----
  std::array<QLineEdit*, 7> DirEds{};
  std::array<QPushButton*, 7> DirButs{};
  QCheckBox* WinCopyCB;

  // ---- "&Printen" ----
  QSpinBox* LMarginUD;
  QSpinBox* RMarginUD;
  QSpinBox* TMarginUD;
  QSpinBox* BMarginUD;
  QPushButton* AllMarginsBut;
  QPushButton* HeaderFontBut;
  QPushButton* SubHeaderFontBut;
  QPushButton* FixedFontBut;
  QPushButton* CellFontBut;
  QCheckBox* PrintBGCB;
  QCheckBox* PrintColorCB;
  QPushButton* PrinterBut;

  // ---- "&Weergave" ----
  QCheckBox* BelfRendCB;
  QSpinBox* BelfMonthsUD;
  QSpinBox* BelfPercUD;
  QCheckBox* BelfHintsCB;
  QCheckBox* ShowHintsCB;
  QCheckBox* RekNrHintsCB;
  QCheckBox* BankOnlyCB;
  QCheckBox* RenteHintsCB;
  QCheckBox* InfoMarkerCB;
  QCheckBox* GroupMarkerCB;
  QCheckBox* MenuIconsCB;
  QCheckBox* StatusbarCB;
  QCheckBox* StatusBarLeftCB;
  QCheckBox* FDCalCB;
  QCheckBox* FDEDCB;
  QPushButton* HolidaysBut;
  QCheckBox* IBANCB;
  QComboBox* SkinCB;
  QLabel* SkinWarning1;
  QLabel* SkinWarning2;
  QCheckBox* AdjustTabColorsCB;
  QCheckBox* AdjustGrafColorsCB;
  QPushButton* SkinColorsBut;

  // ---- "&Tabellen en Subpagina's" ----
  QComboBox* TabColorCB;
  QPushButton* TabColorBut;
  QComboBox* TabFontCB;
  QPushButton* TabFontBut;
  QCheckBox* Grid3D2CB;  // "Tabel 3D vaste cellen 2": UseFixedGridBM
  QCheckBox* Grid3D1CB;  // "Tabel 3D vaste cellen 1": FixedGridCellShadow
  QCheckBox* FocusRectCB;
  QCheckBox* EdgeColorCB;
  TKVGrid* SampleGrid;
  QTabBar* SampleYearTabs;
  QTabBar* SampleSubTabs;
  QLabel* SheetColorPanel;

  // ---- "&Ribbons" ----
  TRibPageControl* SampleRibbon;
  QPushButton* RibFontBut;
  QPushButton* RibColor1But;
  QPushButton* RibColor2But;
  QCheckBox* RibGradientCB;
  QCheckBox* BBarGradientCB;
  QCheckBox* RibBGColorCB;
  QComboBox* ToolbarLocCB;
  QPushButton* ToolbarLocBut;
  QRadioButton* LargeIconsOnRB;
  QRadioButton* LargeIconsOffRB;
  QRadioButton* HintsOnRB;
  QRadioButton* HintsOffRB;
  QRadioButton* CollapseOnRB;
  QRadioButton* CollapseOffRB;
  QLineEdit* KeyEd;
  QLabel* KeyLabel;
  QCheckBox* KeyControlCB;
  QCheckBox* BookSpecificCB;

  // ---- "Benaming" ----
  QTableWidget* BronNamesGrid;
  QTableWidget* GroepNamesGrid;
  QPushButton* DefaultNamesBut;
  QPushButton* AllNamesBut;

  // ---- "Buttons en Werkblad" ----
  TYearSelector* BJYS;
  QButtonGroup* MBSRG;
  QButtonGroup* SBSRG;
  QCheckBox* SunkCB;
  QCheckBox* FBWCB;
  QSpinBox* XUD;
  QSpinBox* YUD;
  QRadioButton* NewOnlyRB;
  QRadioButton* AllButRB;
  QLineEdit* PPIEd;
  QSpinBox* ButWidthUD;
  QComboBox* ButColorCB;
  QPushButton* ButColorBut;
  QComboBox* ButFontCB;
  QPushButton* ButFontBut;
  TYearSampleArea* SampleArea;
  TNBGroupBut* SampleBut1;
  TNBGroupBut* SampleBut2;

  // ---- "KNMI data" ----
  QComboBox* StationCB;
  QCheckBox* AutoWeatherCB;
  QPushButton* HistoricBut;
  QPushButton* CurrentBut;
  TYearSelector* WeatherYS;
  QPushButton* TestChartBut;

  // The year the page "Buttons en Werkblad" shows, and its sample.
  int ShownYear() const { return shownYear_; }
  const TYearSample& Sample() const { return sample_; }

public slots:
  void done(int result) override;

protected:
  void FormShow() override;

private:
  // Building the pages (one file per group of pages).
  void BuildAlgemeen(QWidget* page);
  void BuildDirectories(QWidget* page);
  void BuildPrinten(QWidget* page);
  void BuildWeergave(QWidget* page);
  void BuildKNMI(QWidget* page);
  void BuildTabellen(QWidget* page);
  void BuildRibbons(QWidget* page);
  void BuildBenaming(QWidget* page);
  void BuildButtons(QWidget* page);

  // Loading and storing.
  void LoadControls();
  TOptiesFormValues ReadControls() const;
  bool StoreAll();
  void OKButClick();
  void DefaultButClick();

  // "&Algemeen", "&Printen", "&Weergave", "KNMI data".
  void AutoBackupCBClick();
  void Button6Click();
  void Button11Click();
  void Button19Click();
  void BrowseDir(int index);
  void ChangePrintFont(FontRecord TOpties::*field);
  void BelfRendCBClick();
  void HolidaysButClick();
  void SkinCBChange();
  void AdjustTabColorsCBClick();
  void SkinColorsButClick();
  void ShowSkinWarnings(bool highlighted);
  void StationCBChange();
  void CurrentButClick();
  void FillStdBronCB();

  // "&Tabellen en Subpagina's".
  void TabColorButClick();
  void TabFontButClick();
  void Grid3DClick(bool second);
  void DrawSampleGrid();
  TStyleColors ActiveStyleColors() const;
  // "&Ribbons".
  void BuildSampleRibbon(QWidget* holder);
  void DrawSampleRibbon();
  void RibColorButClick(bool bottom);
  void RibGradientCBClick();
  void ToolbarLocButClick();
  void KeyEdKey(QKeyEvent* event);
  bool WindowsStyle() const;
  // "Benaming".
  void LoadNameGrids();
  TNameTables ReadNameGrids() const;

  // "Buttons en Werkblad".
  void ShowYearSample(int year);
  void ReadSampleControls();
  void ApplySample();
  void BJYSClick();
  void AllButRBClick();
  void ButColorButClick();
  void ButFontButClick();
  void PPIEdExit();

  bool PickColor(TColor& color);
  bool PickFont(FontRecord& font);

  bool eventFilter(QObject* watched, QEvent* event) override;

  TOptiesContext& ctx_;
  TOptiesWorkingCopy working_;
  TNameTables names_;
  bool loading_ = false;  // the previews are not redrawn while the controls are filled
  std::vector<std::string> skinItems_;
  int shownYear_ = 0;
  TYearSample sample_;
  bool allButtonsAsked_ = false;
  bool stdBronChosen_ = false;  // the standard source is stored only once the user chose one
  TPNGImageList_GrayDisable* ribbonLarge_ = nullptr;
  TPNGImageList_GrayDisable* ribbonSmall_ = nullptr;
};

// The options window on `page` (-1: the page of the last close), after hiding the floating
// windows. True when it closed with OK; the caller then applies the settings to its windows.
bool ShowOptiesForm(TOptiesContext& ctx, int page, QWidget* owner = nullptr);

}  // namespace kv
