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
  // Opens on `page` (a TOptiesPage); -1 opens on the page shown at the last close.
  explicit TOptiesForm(TOptiesContext& ctx, int page = -1, QWidget* owner = nullptr);
  ~TOptiesForm() override;

  // The dialogs the window opens; tests answer them here. Unset: the toolkit's dialogs.
  std::function<bool(TColor& color)> ChooseColor;
  std::function<bool(FontRecord& font)> ChooseFont;
  std::function<bool(const std::string& caption, std::string& folder)> BrowseFolder;
  std::function<bool(std::string& fileName)> ChooseWeatherFile;

  // ---- Bottom bar ----
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;
  QPushButton* HelpBut = nullptr;
  QPushButton* DefaultBut = nullptr;  // "&Sla op als standaard voor nieuwe boekhoudingen"
  QTabWidget* PageControl1 = nullptr;
  std::vector<QWidget*> Pages;  // by TOptiesPage, the hidden page included

  // ---- "&Algemeen" ----
  QCheckBox* AutoBackupCB = nullptr;
  QSpinBox* BUTUD = nullptr;
  QLabel* MinutenLabel = nullptr;
  QCheckBox* BackupConfirmCB = nullptr;
  QCheckBox* BackupCB = nullptr;
  QSpinBox* BUTHUD = nullptr;
  QCheckBox* SnapOnCB = nullptr;
  QSpinBox* XSnapUD = nullptr;
  QSpinBox* YSnapUD = nullptr;
  QCheckBox* AutoScrollCB = nullptr;
  QLineEdit* FlEd = nullptr;
  QLineEdit* EuroEd = nullptr;
  QPushButton* CharMapBut = nullptr;
  QLineEdit* EenEuroEd = nullptr;
  QLineEdit* AltCurEd = nullptr;
  QLabel* AltCurTekenLabel = nullptr;
  QSpinBox* MaxBedrUD = nullptr;
  QLineEdit* MaxBedrEd = nullptr;
  TBronBox* StdBronCB = nullptr;
  QComboBox* StdGroupCB = nullptr;
  QCheckBox* AutoCheckCB = nullptr;
  QPushButton* Button6 = nullptr;
  QCheckBox* ToekOSCB = nullptr;
  QCheckBox* SUSCB = nullptr;
  QCheckBox* LACB = nullptr;
  QPushButton* Button11 = nullptr;
  QCheckBox* FPNCB = nullptr;
  QPushButton* Button19 = nullptr;
  QLabel* InternetLabel = nullptr;
  QCheckBox* IISCB = nullptr;
  QCheckBox* CHMCB = nullptr;
  QCheckBox* ESCCB = nullptr;
  QCheckBox* ForceSameMonitorCB = nullptr;

  // ---- "&Directories" ----
  std::array<QLineEdit*, 7> DirEds{};
  std::array<QPushButton*, 7> DirButs{};
  QCheckBox* WinCopyCB = nullptr;

  // ---- "&Printen" ----
  QSpinBox* LMarginUD = nullptr;
  QSpinBox* RMarginUD = nullptr;
  QSpinBox* TMarginUD = nullptr;
  QSpinBox* BMarginUD = nullptr;
  QPushButton* AllMarginsBut = nullptr;
  QPushButton* HeaderFontBut = nullptr;
  QPushButton* SubHeaderFontBut = nullptr;
  QPushButton* FixedFontBut = nullptr;
  QPushButton* CellFontBut = nullptr;
  QCheckBox* PrintBGCB = nullptr;
  QCheckBox* PrintColorCB = nullptr;
  QPushButton* PrinterBut = nullptr;

  // ---- "&Weergave" ----
  QCheckBox* BelfRendCB = nullptr;
  QSpinBox* BelfMonthsUD = nullptr;
  QSpinBox* BelfPercUD = nullptr;
  QCheckBox* BelfHintsCB = nullptr;
  QCheckBox* ShowHintsCB = nullptr;
  QCheckBox* RekNrHintsCB = nullptr;
  QCheckBox* BankOnlyCB = nullptr;
  QCheckBox* RenteHintsCB = nullptr;
  QCheckBox* InfoMarkerCB = nullptr;
  QCheckBox* GroupMarkerCB = nullptr;
  QCheckBox* MenuIconsCB = nullptr;
  QCheckBox* StatusbarCB = nullptr;
  QCheckBox* StatusBarLeftCB = nullptr;
  QCheckBox* FDCalCB = nullptr;
  QCheckBox* FDEDCB = nullptr;
  QPushButton* HolidaysBut = nullptr;
  QCheckBox* IBANCB = nullptr;
  QComboBox* SkinCB = nullptr;
  QLabel* SkinWarning1 = nullptr;
  QLabel* SkinWarning2 = nullptr;
  QCheckBox* AdjustTabColorsCB = nullptr;
  QCheckBox* AdjustGrafColorsCB = nullptr;
  QPushButton* SkinColorsBut = nullptr;

  // ---- "&Tabellen en Subpagina's" ----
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

  // ---- "&Ribbons" ----
  TRibPageControl* SampleRibbon = nullptr;
  QPushButton* RibFontBut = nullptr;
  QPushButton* RibColor1But = nullptr;
  QPushButton* RibColor2But = nullptr;
  QCheckBox* RibGradientCB = nullptr;
  QCheckBox* BBarGradientCB = nullptr;
  QCheckBox* RibBGColorCB = nullptr;
  QComboBox* ToolbarLocCB = nullptr;
  QPushButton* ToolbarLocBut = nullptr;
  QRadioButton* LargeIconsOnRB = nullptr;
  QRadioButton* LargeIconsOffRB = nullptr;
  QRadioButton* HintsOnRB = nullptr;
  QRadioButton* HintsOffRB = nullptr;
  QRadioButton* CollapseOnRB = nullptr;
  QRadioButton* CollapseOffRB = nullptr;
  QLineEdit* KeyEd = nullptr;
  QLabel* KeyLabel = nullptr;
  QCheckBox* KeyControlCB = nullptr;
  QCheckBox* BookSpecificCB = nullptr;

  // ---- "Benaming" ----
  QTableWidget* BronNamesGrid = nullptr;
  QTableWidget* GroepNamesGrid = nullptr;
  QPushButton* DefaultNamesBut = nullptr;
  QPushButton* AllNamesBut = nullptr;

  // ---- "Buttons en Werkblad" ----
  TYearSelector* BJYS = nullptr;
  QButtonGroup* MBSRG = nullptr;
  QButtonGroup* SBSRG = nullptr;
  QCheckBox* SunkCB = nullptr;
  QCheckBox* FBWCB = nullptr;
  QSpinBox* XUD = nullptr;
  QSpinBox* YUD = nullptr;
  QRadioButton* NewOnlyRB = nullptr;
  QRadioButton* AllButRB = nullptr;
  QLineEdit* PPIEd = nullptr;
  QSpinBox* ButWidthUD = nullptr;
  QComboBox* ButColorCB = nullptr;
  QPushButton* ButColorBut = nullptr;
  QComboBox* ButFontCB = nullptr;
  QPushButton* ButFontBut = nullptr;
  TYearSampleArea* SampleArea = nullptr;
  TNBGroupBut* SampleBut1 = nullptr;
  TNBGroupBut* SampleBut2 = nullptr;

  // ---- "KNMI data" ----
  QComboBox* StationCB = nullptr;
  QCheckBox* AutoWeatherCB = nullptr;
  QPushButton* HistoricBut = nullptr;
  QPushButton* CurrentBut = nullptr;
  TYearSelector* WeatherYS = nullptr;
  QPushButton* TestChartBut = nullptr;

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
  // The colour or font of the year sample's item chosen in `list` (`field` of the sample) changed
  // through `pick`, and the sample shown again.
  template <class V, class Stored>
  void ChangeSampleItem(QComboBox* list, Stored& (*field)(TYearSample&, int), bool (TOptiesForm::*pick)(V&));
  void PPIEdExit();

  bool PickColor(TColor& color);
  bool PickFont(FontRecord& font);

  bool eventFilter(QObject* watched, QEvent* event) override;

  TOptiesContext& ctx_;
  const int page_;  // the page asked for at opening; -1 the remembered one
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

}  // namespace kv
