// The chart window: creating and showing it, the switches it keeps, the ribbon's page and state,
// the line/bar and skin switches, the call-backs to the opener, picture saving and the settings
// files. Its ribbon and actions are built in TGrafFormRibbon.cpp.
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/GrafItPicture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <filesystem>

#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/LargeWindow.h"

namespace kv {

// Runs a chart control under a ribbon and keeps the chart's settings, the ribbon's switches and
// the program's stored options in step. The constructor builds the ribbon and then applies the
// setup; FormShow lays the stored switches over that and scales the chart, done() writes them
// back, and the destructor stores the ribbon state. In between, the handlers change the chart's
// settings or call the opener back, then prepare and repaint. Graf_series counts from 0 and
// SerieVisible from 1, so switch k belongs to series k + 1.
TGrafFormSetup ChartLayoutSetup(const std::string& file, const std::string& barFile) {
  const std::string folder = FormHost().ChartLayoutFolder();
  TGrafFormSetup setup;
  // Folder and name are joined without a separator, so one of them has to bring it.
  setup.SettingsFile = folder + file;
  setup.LineSettingsFile = setup.SettingsFile;
  if (!barFile.empty()) setup.BarSettingsFile = folder + barFile;
  return setup;
}

// The body must read setup_, since the parameter has been moved from. ApplySetup comes last
// because it needs the actions and groups that BuildRibbon makes.
TGrafForm::TGrafForm(QWidget* owner, const TGrafFormContext& ctx, TGrafFormSetup setup)
    : TKZStandaardForm(owner, kGrafFormTag), TRibbonCommands(*this, RibPageControl1), ctx_(ctx),
      setup_(std::move(setup)) {
  MarkLargeWindow(this);
  setObjectName("GrafForm");
  setWindowTitle("Kasvolo Grafiek");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();

  GrafitBox1 = new TGrafitBox(this);
  GrafitBox1->setObjectName("GrafitBox1");
  GrafitBox1->ChangeChartTypeAllowed = true;
  GrafitBox1->SetDarkMode(ctx_.book.Opties.AdjustGrafColors);
  GrafitBox1->SetBackGroundColor(clNavy);
  GrafitBox1->SetBorderColor(clBlack);
  GrafitBox1->SetHeader1("Grafit Graph");
  GrafitBox1->SetXAxisTitle("Datum");
  GrafitBox1->SetYAxisTitle("Bedrag");
  GrafitBox1->SetSerieNames({"Inkomsten", "Uitgaven", "Saldo"});
  GrafitBox1->SetShowXYHints(false);
  // A click in the legend changes the visible series inside the chart; this copies the result back
  // to the ribbon's switches.
  GrafitBox1->AfterLegendClick = [this]() {
    const auto& visible = GrafitBox1->GrafIt().Settings.SerieVisible;
    for (int k = 0; k < 4; ++k) Graf_series[static_cast<std::size_t>(k)]->setChecked(visible[static_cast<std::size_t>(k) + 1] != 0);
  };
  // The templates are filled when the chart asks for its titles, so captionParams_ may still be
  // set after this assignment.
  GrafitBox1->ChangeTitles = [this](TGraphTitles& titles) {
    std::array<std::string, 5> t = {titles.Header1, titles.Header2, titles.XTitle, titles.YTitle, titles.Y2Title};
    FillCaptionTemplates(ctx_.book, ctx_.session, captionParams_, t);
    titles.Header1 = t[0];
    titles.Header2 = t[1];
    titles.XTitle = t[2];
    titles.YTitle = t[3];
    titles.Y2Title = t[4];
  };
  GrafitBox1->GrafIt().ReadyToDraw = false;
  const TGrafCaptions& c = setup_.Captions;
  SetCaptionParams(captionParams_, c.Bron, c.Groep, c.AlwaysEuro || ctx_.session.ValutaMode != 0, c.Maand,
                   c.Boekjaar != 0 ? c.Boekjaar : ctx_.session.CurBoekjaar);

  BuildRibbon();
  ClientLayout()->addWidget(GrafitBox1, 1);
  resize(900, 620);

  if (ctx_.session.Regional.DarkMode) UseDarkIcons();
  ApplyScreenTipsColors(*ScreenTipsManager1, ctx_.book.Opties, RibbonHost().RibGradientColor1(),
                        RibbonHost().RibGradientColor2(), RibPageControl1->Theme(), this);
  CenterActionCaptions(this, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
  // Hidden after the ribbon settings are loaded, so a stored state cannot leave these showing;
  // ApplySetup then brings back what this chart needs.
  GrafiekTypePanel->hide();
  VerdelingPanel->hide();
  SeriesPanel->hide();
  Graf_Percentage->setVisible(false);
  Graf_Cumulative->setVisible(false);
  ApplySetup();
}

// Most fields work in one direction: a default value leaves the window as the constructor made it,
// and only a deviating one changes something. The checks set here are provisional, as FormShow may
// replace the series switches with the stored ones.
void TGrafForm::ApplySetup() {
  const TGrafFormSetup& s = setup_;
  if (!s.Title.empty()) setWindowTitle(QStr(s.Title));
  if (!s.SettingsFile.empty()) LoadGraphSettings(s.SettingsFile);
  if (!s.LineCaption.empty()) Graf_Type_lijn->setText(QStr(s.LineCaption));
  if (!s.BarCaption.empty()) Graf_type_bar->setText(QStr(s.BarCaption));
  if (s.LineChecked) Graf_Type_lijn->setChecked(true);
  if (s.BarChecked) Graf_type_bar->setChecked(true);
  if (s.TypePanel) GrafiekTypePanel->show();
  if (s.SeriesPanel) SeriesPanel->show();
  if (s.DistributionPanel) VerdelingPanel->show();
  for (std::size_t k = 0; k < s.Series.size(); ++k) {
    const TGrafSerieSwitch& serie = s.Series[k];
    QAction* a = Graf_series[k];
    // The caption is optional rather than merely empty, so an empty text that is given does
    // replace the window's own.
    if (serie.Caption) a->setText(QStr(*serie.Caption));
    if (!serie.Shown) a->setVisible(false);
    if (!serie.Enabled) a->setEnabled(false);
    if (!serie.On) a->setChecked(false);
  }
  if (!s.OmkerenEnabled) Graf_Omkeren->setEnabled(false);
  if (s.CumulativeShown) Graf_Cumulative->setVisible(true);
  if (!s.CumulativeEnabled) Graf_Cumulative->setEnabled(false);
  if (s.CumulativeChecked) Graf_Cumulative->setChecked(true);
  if (!s.PercentageEnabled) Graf_Percentage->setEnabled(false);
  settingsLoaded_ = s.SettingsLoaded;
}

TGrafForm::~TGrafForm() {
  // A negative index, meaning no active page, is stored as 0; cast directly, -1 would become 255.
  ctx_.book.Opties.GrafFormRibbonTabsel = static_cast<uint8_t>(std::max(0, RibPageControl1->ActivePageIndex()));
  // What the window hid for its chart (the groups a chart shows when it needs them, which the
  // user may not hide, and the page hidden for a pie chart) is not the user's choice: the
  // stored state leaves it out.
  for (TRibPanel* p : {GridlijnenPanel, GrafiekTypePanel, SeriesPanel, VerdelingPanel}) p->setHidden(false);
  if (zoomHiddenForPie_) RibPageControl1->SetTabVisible(ZoomTab, true);
  StoreProgramRibSettings(*RibPageControl1);
}

void TGrafForm::LoadGraphSettings(const std::string& fileName) {
  GrafitBox1->LoadGraphSettings(fileName, ctx_.session.Regional.ThemeColors);
}

// repaint() paints before it returns, where update() would only queue it. Callers that change
// ReadyToDraw straight afterwards depend on this.
void TGrafForm::PaintNow() {
  GrafitBox1->repaint();
}

void TGrafForm::FormShow() {
  TKZStandaardForm::FormShow();
  TGrafIt& g = GrafitBox1->GrafIt();
  Graf_opties_Antialias->setChecked(ctx_.book.Opties.GraphAntiAlias);
  GrafitBox1->SetAntiAlias(ctx_.book.Opties.GraphAntiAlias);
  Graf_XYHint->setChecked(ctx_.book.Opties.GraphXYHint);
  GrafitBox1->SetShowXYHints(ctx_.book.Opties.GraphXYHint);
  Graf_DarkModeColors->setChecked(ctx_.book.Opties.AdjustGrafColors);

  // The present checks go in first, so a switch the read leaves alone keeps the value from the
  // setup.
  TGrafFormSwitches switches;
  for (int k = 0; k < 4; ++k) switches.Series[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k)]->isChecked();
  ReadGrafFormSwitches(FormDataBuf, setup_.BudgetMode, switches);
  if (FormDataBuf[kFdInUse] == 1)
    for (int k = 0; k < 4; ++k) Graf_series[static_cast<std::size_t>(k)]->setChecked(switches.Series[static_cast<std::size_t>(k)]);
  // A distribution named in the setup wins over the stored one.
  incomeDistribution_ = setup_.IncomeDistribution.value_or(switches.IncomeDistribution);
  if (!VerdelingPanel->isHidden() || setup_.IncomeDistribution)
    (incomeDistribution_ ? Graf_Ink_verdeling : Graf_Uitgaven_verdeling)->setChecked(true);
  // isHidden() looks at the panel's own flag, so it is right even before the window is on screen.
  // Without the panel the visibility from the settings file stands.
  if (!SeriesPanel->isHidden())
    for (int k = 1; k <= 4 && k <= kMaxSeries; ++k)
      g.Settings.SerieVisible[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k) - 1]->isChecked() ? 1 : 0;
  // There are two pages; another stored number leaves the active page as it is.
  const int page = ctx_.book.Opties.GrafFormRibbonTabsel;
  if (page == 0 || page == 1) RibPageControl1->SetActivePageIndex(page);
  ApplyProgramRibbonColors(*RibPageControl1, ctx_.book.Opties);
  UpdateActions();
  // Scaled only now, when the visibility of the series is settled.
  g.CheckAndScale(true);
  GrafitBox1->update();
  RibPageControl1->UpdateFonts();
}

// Derives the commands from the chart's current settings, so it has to run again whenever the
// chart type may have changed. The two options commands also follow Graf_Opties_Opties: when that
// is disabled, they are too.
void TGrafForm::UpdateActions() {
  const TGrafFormCommandState s = GrafFormCommandState(GrafitBox1->GrafIt().Settings);
  Graf_Opties_Taart->setEnabled(s.TaartOpties && Graf_Opties_Opties->isEnabled());
  Graf_Opties->setEnabled(s.AlgemeneOpties && Graf_Opties_Opties->isEnabled());
  GridlijnenPanel->setVisible(s.GridPanel);
  // The flag is set only when the page was really visible. A page the user had hidden therefore
  // stays hidden when a pie chart turns into a line chart, while one hidden here comes back.
  if (!s.ZoomPage && ZoomTab->TabVisible()) {
    RibPageControl1->SetTabVisible(ZoomTab, false);
    zoomHiddenForPie_ = true;
  } else if (s.ZoomPage && zoomHiddenForPie_) {
    RibPageControl1->SetTabVisible(ZoomTab, true);
    zoomHiddenForPie_ = false;
  }
  Graf_Grid_Horiz->setChecked(s.GridHoriz);
  Graf_Grid_Vertic->setChecked(s.GridVertic);
  // Groups may have appeared or gone above, so the active page is fitted again.
  RibPageControl1->ScalePanels(RibPageControl1->ActivePageIndex());
}

// Collects the switches before the base class ends the dialog, in the same layout FormShow reads.
// The distribution comes from the member, not from the actions' checks.
void TGrafForm::done(int result) {
  TGrafFormSwitches switches;
  for (int k = 0; k < 4; ++k) switches.Series[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k)]->isChecked();
  switches.IncomeDistribution = incomeDistribution_;
  WriteGrafFormSwitches(FormDataBuf, setup_.BudgetMode, switches);
  TKZStandaardForm::done(result);
}

// The ribbon's keyboard control gets the key first; F8 counts only when it did not use it.
void TGrafForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  if (RibPageControl1->KeyboardControlKeyReleased(event)) return;
  if (event->key() == Qt::Key_F8 && Graf_Opties_Opties->isEnabled()) OpenOptionsPage(-1);
}

// serie runs from 1 to 4: for 3 the check of Graf_series[2] goes into SerieVisible[3].
void TGrafForm::SeriesSwitched(int serie) {
  GrafitBox1->GrafIt().Settings.SerieVisible[static_cast<std::size_t>(serie)] =
      Graf_series[static_cast<std::size_t>(serie) - 1]->isChecked() ? 1 : 0;
  GrafitBox1->PrepareGraph(true);
  PaintNow();
}

// Loads the other layout and puts back what the user chose in the window. Without a file the click
// has already flipped the action's check, so it is flipped once more.
void TGrafForm::LineBarSwitch(bool bar) {
  const std::string& file = bar ? setup_.BarSettingsFile : setup_.LineSettingsFile;
  if (file.empty()) {
    // Nothing happens: the action's own check goes back.
    (bar ? Graf_type_bar : Graf_Type_lijn)->setChecked(!(bar ? Graf_type_bar : Graf_Type_lijn)->isChecked());
    return;
  }
  Graf_Type_lijn->setChecked(!bar);
  Graf_type_bar->setChecked(bar);
  TGrafIt& g = GrafitBox1->GrafIt();
  // Kept off while the settings are half replaced; the file also brings its own series visibility,
  // which the switches then overrule if their group is shown.
  g.ReadyToDraw = false;
  LoadGraphSettings(file);
  if (!SeriesPanel->isHidden())
    for (int k = 1; k <= 4; ++k)
      g.Settings.SerieVisible[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k) - 1]->isChecked() ? 1 : 0;
  if (setup_.AutoAxes)
    g.AutoAssignYAxes(true, std::vector<std::string>(setup_.SerieAxisTexts.begin(), setup_.SerieAxisTexts.end()));
  GrafitBox1->PrepareGraph(true);
  PaintNow();
  UpdateActions();
}

// Only the Deposito outcome is painted here; after any other the chart is left alone.
void TGrafForm::Cumulative() {
  const TGrafCallBackRan ran = RunCumulativeCallBack(setup_.CallBacks, Graf_Cumulative->isChecked());
  if (ran == TGrafCallBackRan::Deposito) {
    GrafitBox1->PrepareGraph(true);
    PaintNow();
    // Cleared after the immediate paint, so the new picture is already on screen.
    GrafitBox1->GrafIt().ReadyToDraw = false;
  }
}

// The last argument is true until a call-back has run: with SettingsLoaded false the first
// distribution passes true and later ones false. An outcome of None returns early and leaves that
// unchanged.
void TGrafForm::Distribution(bool income) {
  incomeDistribution_ = income;
  const TGrafDistribution ran = RunDistributionCallBack(setup_.CallBacks, setup_.BudgetMode, setup_.MultiYearMode,
                                                        income, Graf_Percentage->isChecked(), !settingsLoaded_);
  if (ran == TGrafDistribution::None) return;
  TGrafIt& g = GrafitBox1->GrafIt();
  if (ran == TGrafDistribution::Status) {
    for (int k = 1; k <= 4; ++k)
      g.Settings.SerieVisible[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k) - 1]->isChecked() ? 1 : 0;
    g.CheckAndScale(false);
  }
  settingsLoaded_ = true;
  // Raised just for this one repaint and then restored, so the opener's own handling of the flag
  // is not disturbed.
  const bool was = g.ReadyToDraw;
  g.ReadyToDraw = true;
  GrafitBox1->repaint();
  g.ReadyToDraw = was;
}

void TGrafForm::DarkColors() {
  const bool on = Graf_DarkModeColors->isChecked();
  ctx_.book.Opties.AdjustGrafColors = on;
  GrafitBox1->SetDarkMode(on);
  TGrafIt& g = GrafitBox1->GrafIt();
  const std::string resolved = g.ResolveSettingsFileName(g.SettingsFileName);
  QString upper = QStr(resolved).toUpper();
  // A layout whose name holds "_DARK", in upper or lower case, already has dark colours and is
  // loaded instead of recoloured. Switching off also loads from file, which brings the layout's
  // own colours back.
  if (on && !upper.contains("_DARK")) {
    GrafitBox1->ApplyDarkColors(ctx_.session.Regional.ThemeColors);
    return;
  }
  g.LoadSettingsFile(resolved);
  GrafitBox1->PrepareGraph(true);
  PaintNow();
}

// The values of TPictureKind have to match the kind numbers of SaveChartPictureAs, 1 for BMP up to
// 4 for PNG.
void TGrafForm::SavePicture(TPictureKind kind) {
  SaveChartPictureAs(*GrafitBox1, static_cast<int>(kind), FormHost().SavedChartsFolder(), this);
}

std::string TGrafForm::AskSettingsFile(const char* dialogName, bool save) {
  QFileDialog dialog(this, QString(), QStr(FormHost().ChartLayoutFolder()), QtNameFilters(kGofFilter).join(";;"));
  dialog.setObjectName(dialogName);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save)
    dialog.setDefaultSuffix("gof");
  else
    dialog.setFileMode(QFileDialog::ExistingFile);
  // Only the name is proposed, without its path, so the dialog stays in the layout folder:
  // "x/saldo.gof" becomes "saldo.gof".
  dialog.selectFile(QStr(std::filesystem::path(GrafitBox1->GrafIt().SettingsFileName).filename().string()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
  return StdStr(dialog.selectedFiles().first());
}

// The chart is prepared and painted again after a cancel too.
void TGrafForm::SaveSettingsFile() {
  const std::string file = AskSettingsFile("SaveDialog2", true);
  if (!file.empty()) GrafitBox1->GrafIt().SaveSettingsFile(file);
  GrafitBox1->PrepareGraph(true);
  PaintNow();
}

// An empty name means cancelled: the settings stay as they are and the chart is only redrawn.
void TGrafForm::LoadSettingsFileAsked() {
  const std::string file = AskSettingsFile("OpenDialog1", false);
  if (!file.empty()) GrafitBox1->GrafIt().LoadSettingsFile(file);
  GrafitBox1->PrepareGraph(true);
  PaintNow();
}

}  // namespace kv
