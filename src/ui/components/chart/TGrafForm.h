// The program's one chart window "Kasvolo Grafiek": a chart control under a two-page ribbon
// ("Grafiek", "Zoom") with the chart's options, settings files, picture saving, printing, data
// view, series switches, line/bar switch and distributions. A chart action creates it, fills its
// chart control, shows the ribbon groups it needs and shows it modally; the window builds no
// chart itself, it calls the opener back through TGrafCallBacks where a chart is rebuilt.
#pragma once

#include <array>
#include <string>

#include "engine/components/chart/KVGrafForm.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZKleineDiensten.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QTabWidget;
class QToolButton;

namespace kv {

class TGrafitBox;

// What the window reads and writes of the program: the settings record (anti-aliasing, X/Y
// hints, skin colours), the session (display currency, dark look), the chart settings folder and
// the pictures folder.
struct TGrafFormContext {
  Book& book;
  Session& session;
  std::string GrafOptFolder;
  std::string GrafiekenDir;
};

class TGrafForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TGrafForm(QWidget* owner, const TGrafFormContext& ctx);
  ~TGrafForm() override;

  TGrafitBox* GrafitBox1 = nullptr;

  // The ribbon: two pages and their groups.
  QTabWidget* RibPageControl1 = nullptr;
  QWidget* GrafiekTab = nullptr;
  QWidget* ZoomTab = nullptr;
  QGroupBox* OptiesPanel = nullptr;
  QGroupBox* InstellingenPanel = nullptr;
  QGroupBox* GridlijnenPanel = nullptr;
  QGroupBox* GrafiekPanel = nullptr;
  QGroupBox* GrafiekTypePanel = nullptr;
  QGroupBox* SeriesPanel = nullptr;
  QGroupBox* VerdelingPanel = nullptr;
  QGroupBox* ZoomPanel = nullptr;
  std::array<QCheckBox*, 4> SerieCheckBoxes{};  // CheckBox1..CheckBox4

  // Actions (objectName = the name below).
  QAction* Graf_Opties_Opties = nullptr;
  QAction* Graf_Opties_Titels = nullptr;
  QAction* Graf_Opties_Type = nullptr;
  QAction* Graf_Opties_Schalen = nullptr;
  QAction* Graf_Opties_Fonts = nullptr;
  QAction* Graf_Opties_Series = nullptr;
  QAction* Graf_Opties_Grid = nullptr;
  QAction* Graf_Opties_Legenda = nullptr;
  QAction* Graf_Opties_Kleuren = nullptr;
  QAction* Graf_Opties_Taart = nullptr;
  QAction* Graf_Opties = nullptr;
  QAction* Graf_Opslaan_Opties = nullptr;
  QAction* Graf_Printen = nullptr;
  QAction* Graf_Omkeren = nullptr;
  QAction* Graf_Percentage = nullptr;
  QAction* Graf_Cumulative = nullptr;
  QAction* Graf_opties_Antialias = nullptr;
  QAction* Graf_XYHint = nullptr;
  QAction* Graf_Laad_GOF = nullptr;
  QAction* Graf_Bewaar_GOF = nullptr;
  QAction* Graf_DarkModeColors = nullptr;
  QAction* Graf_Grid_Horiz = nullptr;
  QAction* Graf_Grid_Vertic = nullptr;
  QAction* Graf_Opslaan_EMF = nullptr;
  QAction* Graf_Opslaan_EMF2 = nullptr;
  QAction* Graf_Opslaan_GIF = nullptr;
  QAction* Graf_Opslaan_BMP = nullptr;
  QAction* Graf_Opslaan_PNG = nullptr;
  QAction* Graf_openen = nullptr;
  QAction* Graf_Show_data = nullptr;
  QAction* Graf_Type_lijn = nullptr;
  QAction* Graf_type_bar = nullptr;
  std::array<QAction*, 4> Graf_series{};  // Graf_series_1 .. Graf_series_4
  QAction* Graf_Ink_verdeling = nullptr;
  QAction* Graf_Uitgaven_verdeling = nullptr;
  QAction* Graf_Zoom_Omhoog = nullptr;
  QAction* Graf_Zoom_Omlaag = nullptr;
  QAction* Graf_Zoom_Links = nullptr;
  QAction* Graf_Zoom_Rechts = nullptr;
  QAction* Graf_Zoom_In = nullptr;
  QAction* Graf_Zoom_Uit = nullptr;
  QAction* Graf_Zoom_reset = nullptr;

  // Set by the chart action before showing.
  bool BudgetMode = false;
  bool MultiYearMode = false;
  bool SettingsLoaded = false;
  bool IncomeDistribution = false;
  std::string LineSettingsFile;
  std::string BarSettingsFile;
  std::array<std::string, 101> SerieAxisTexts;
  bool AutoAxes = false;
  TGrafCallBacks CallBacks;
  // What the titles' placeholders are filled with.
  TCaptionParams CaptionParams;

  // Loads a chart settings file of the settings folder into the chart (dark colours applied as
  // the control does).
  void LoadGraphSettings(const std::string& fileName);
  // The command states for the chart's type (after showing, an options page, a line/bar switch).
  void UpdateActions();

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;
  void done(int result) override;

private:
  QAction* MakeAction(const char* name, const QString& caption, bool checkable = false);
  QToolButton* AddButton(QGroupBox* panel, QAction* action);
  void BuildRibbon();
  void SeriesSwitched(int serie);
  void LineBarSwitch(bool bar);
  void Cumulative();
  void Distribution(bool income);
  void DarkColors();
  void SavePicture(TPictureKind kind);
  void SaveSettingsFile();
  void LoadSettingsFileAsked();
  void PaintNow();
  // The commands served by the chart dialogs (options, print, data view, picture viewer); see
  // TGrafFormDialogs.cpp.
  void WireDialogCommands();
  void OpenOptionsPage(int page);

  TGrafFormContext ctx_;
};

}  // namespace kv
