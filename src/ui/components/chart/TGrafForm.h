// The program's one chart window "Kasvolo Grafiek": a chart control under a two-page ribbon
// ("Grafiek", "Zoom") with the chart's options, settings files, picture saving, printing, data
// view, series switches, line/bar switch and distributions. A chart action makes it with a
// TGrafFormSetup (title, layouts, ribbon groups and switches, modes, call-backs), which the window
// applies itself, fills its chart control and shows it modally; the window builds no chart
// itself, it calls the opener back through TGrafCallBacks where a chart is rebuilt.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/components/chart/KVGrafForm.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZKleineDiensten.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonCommands.h"

class QAction;
class QCheckBox;

namespace kv {

class TGrafitBox;
class TPNGImageList_GrayDisable;
class TRibSpeedButton;
class TScreenTipsManager;

// What the window reads and writes of the program: the settings record (anti-aliasing, X/Y
// hints, skin colours) and the session (display currency, dark look). The chart folders (the
// layouts the window loads and saves, the saved charts) come from the form host.
struct TGrafFormContext {
  Book& book;
  Session& session;
};

// What the titles' placeholders are filled with: the source or group the chart is of, the month
// and the book year (0: the session's current one); the currency is the display currency unless
// the amounts are in euro whatever it is.
struct TGrafCaptions {
  int Bron = 0;
  int Groep = 0;
  int Maand = 0;
  int Boekjaar = 0;
  bool AlwaysEuro = false;
};

// One of the four series switches ("Graf_series_1" .. "Graf_series_4").
struct TGrafSerieSwitch {
  std::optional<std::string> Caption;  // none: the window's own ("Inkomsten", "Uitgaven", "Saldo", "Bedragen")
  bool Shown = true;
  bool Enabled = true;
  bool On = true;  // before the window's kept switches are read when it shows
};

// What a chart window is opened with. The defaults are the bare window: "Kasvolo Grafiek", no
// settings file loaded, only the always-shown ribbon groups, no line/bar layouts, no call-backs.
struct TGrafFormSetup {
  std::string Title;  // empty: "Kasvolo Grafiek"
  TGrafCaptions Captions;
  // Loaded into the chart when the window is made (empty: none).
  std::string SettingsFile;
  // What "Lijn" and "Bar" load; a switch without a file does nothing.
  std::string LineSettingsFile;
  std::string BarSettingsFile;
  std::string LineCaption;  // empty: "Lijn grafiek"
  std::string BarCaption;   // empty: "Bar grafiek"
  bool LineChecked = false;
  bool BarChecked = false;
  // The ribbon groups a chart shows when it needs them.
  bool TypePanel = false;          // "Grafiek type"
  bool SeriesPanel = false;        // the series switches
  bool DistributionPanel = false;  // "Inkomsten"/"Uitgaven"
  std::array<TGrafSerieSwitch, 4> Series;
  bool OmkerenEnabled = true;
  bool CumulativeShown = false;
  bool CumulativeEnabled = true;
  bool CumulativeChecked = false;
  bool PercentageEnabled = true;
  // The distribution shown first, over the one the window kept from its last use.
  std::optional<bool> IncomeDistribution;
  // Which distribution call-back the window's "Inkomsten"/"Uitgaven" call (see
  // RunDistributionCallBack); SettingsLoaded: the opener loaded the settings file already.
  bool BudgetMode = false;
  bool MultiYearMode = false;
  bool SettingsLoaded = false;
  // With AutoAxes a line/bar switch splits the series over the two Y axes by these texts (per
  // series, 1-based).
  bool AutoAxes = false;
  std::array<std::string, 101> SerieAxisTexts;
  TGrafCallBacks CallBacks;
};

// A chart of the layout `file` of the chart settings folder, which "Lijn" loads again; "Bar"
// loads `barFile` where one is given.
TGrafFormSetup ChartLayoutSetup(const std::string& file, const std::string& barFile = std::string());

class TGrafForm : public TKZStandaardForm, public TRibbonCommands {
  Q_OBJECT
public:
  TGrafForm(QWidget* owner, const TGrafFormContext& ctx, TGrafFormSetup setup = {});
  ~TGrafForm() override;

  TGrafitBox* GrafitBox1 = nullptr;

  // The ribbon (window 4's entries in the ribbon settings): two pages and their groups.
  TRibPageControl* RibPageControl1 = nullptr;
  TRibPage* GrafiekTab = nullptr;
  TRibPage* ZoomTab = nullptr;
  TRibPanel* OptiesPanel = nullptr;
  TRibPanel* InstellingenPanel = nullptr;
  TRibPanel* GridlijnenPanel = nullptr;
  TRibPanel* GrafiekPanel = nullptr;
  TRibPanel* GrafiekTypePanel = nullptr;
  TRibPanel* SeriesPanel = nullptr;
  TRibPanel* VerdelingPanel = nullptr;
  TRibPanel* ZoomPanel = nullptr;
  std::array<QCheckBox*, 4> SerieCheckBoxes{};  // CheckBox1..CheckBox4
  // The pictures of the actions: large for the ribbon buttons, small for menus and the toolbar;
  // each picture twice, the second half drawn for the dark style.
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;
  // The look of the actions' screen tips.
  TScreenTipsManager* ScreenTipsManager1 = nullptr;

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
  // The drop-down lists of "Opties" and "Opslaan als EMF", and the commands of the small buttons.
  std::vector<QAction*> OptiesAL;
  std::vector<QAction*> SaveAsAL;
  std::vector<QAction*> SmallButAL;

  // What the window was opened with, and the switches it keeps while it is open.
  const TGrafFormSetup& Setup() const { return setup_; }
  const std::string& LineSettingsFile() const { return setup_.LineSettingsFile; }
  const std::string& BarSettingsFile() const { return setup_.BarSettingsFile; }
  const TCaptionParams& CaptionParams() const { return captionParams_; }
  bool IncomeDistribution() const { return incomeDistribution_; }
  bool SettingsLoaded() const { return settingsLoaded_; }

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
  void BuildRibbon();
  void BuildActions();
  void LayOutRibbon();
  // In the dark style the actions take the dark half of the picture lists.
  void UseDarkIcons();
  void SeriesSwitched(int serie);
  void LineBarSwitch(bool bar);
  void Cumulative();
  void Distribution(bool income);
  void DarkColors();
  void SavePicture(TPictureKind kind);
  // The settings file chosen in the chart settings folder ("SaveDialog2" to save, "OpenDialog1"
  // to open), empty when none was.
  std::string AskSettingsFile(const char* dialogName, bool save);
  void SaveSettingsFile();
  void LoadSettingsFileAsked();
  void PaintNow();
  // The commands served by the chart dialogs (options, print, data view, picture viewer); see
  // TGrafFormDialogs.cpp.
  void WireDialogCommands();
  void OpenOptionsPage(int page);
  // The setup's title, captions, settings file, ribbon groups and switches, at the end of making.
  void ApplySetup();

  TGrafFormContext ctx_;
  TGrafFormSetup setup_;
  TCaptionParams captionParams_;
  bool incomeDistribution_ = false;
  bool settingsLoaded_ = false;
  // The "Zoom" page was hidden for a pie chart (not by the user): it comes back for another
  // type and is not stored as hidden.
  bool zoomHiddenForPie_ = false;
};

}  // namespace kv
