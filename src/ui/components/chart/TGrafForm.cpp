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

namespace kv {

TGrafForm::TGrafForm(QWidget* owner, const TGrafFormContext& ctx) : TKZStandaardForm(owner, kGrafFormTag), ctx_(ctx) {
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
  GrafitBox1->AfterLegendClick = [this]() {
    const auto& visible = GrafitBox1->GrafIt().Settings.SerieVisible;
    for (int k = 0; k < 4; ++k) Graf_series[static_cast<std::size_t>(k)]->setChecked(visible[static_cast<std::size_t>(k) + 1] != 0);
  };
  GrafitBox1->ChangeTitles = [this](TGraphTitles& titles) {
    std::array<std::string, 5> t = {titles.Header1, titles.Header2, titles.XTitle, titles.YTitle, titles.Y2Title};
    FillCaptionTemplates(ctx_.book, ctx_.session, CaptionParams, t);
    titles.Header1 = t[0];
    titles.Header2 = t[1];
    titles.XTitle = t[2];
    titles.YTitle = t[3];
    titles.Y2Title = t[4];
  };
  GrafitBox1->GrafIt().ReadyToDraw = false;
  SetCaptionParams(CaptionParams, 0, 0, ctx_.session.ValutaMode != 0, 0, ctx_.session.CurBoekjaar);

  BuildRibbon();
  ClientLayout()->addWidget(GrafitBox1, 1);
  resize(900, 620);

  if (ctx_.session.Regional.DarkMode) UseDarkIcons();
  ApplyScreenTipsColors(*ScreenTipsManager1, ctx_.book.Opties, RibbonHost().RibGradientColor1(),
                        RibbonHost().RibGradientColor2(), RibPageControl1->Theme(), this);
  CenterActionCaptions(this, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
  AutoAxes = false;
  GrafiekTypePanel->hide();
  VerdelingPanel->hide();
  SeriesPanel->hide();
  Graf_Percentage->setVisible(false);
  Graf_Cumulative->setVisible(false);
}

TGrafForm::~TGrafForm() {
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

  TGrafFormSwitches switches;
  for (int k = 0; k < 4; ++k) switches.Series[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k)]->isChecked();
  ReadGrafFormSwitches(FormDataBuf, BudgetMode, switches);
  if (FormDataBuf[kFdInUse] == 1)
    for (int k = 0; k < 4; ++k) Graf_series[static_cast<std::size_t>(k)]->setChecked(switches.Series[static_cast<std::size_t>(k)]);
  IncomeDistribution = switches.IncomeDistribution;
  if (!VerdelingPanel->isHidden())
    (IncomeDistribution ? Graf_Ink_verdeling : Graf_Uitgaven_verdeling)->setChecked(true);
  if (!SeriesPanel->isHidden())
    for (int k = 1; k <= 4 && k <= kMaxSeries; ++k)
      g.Settings.SerieVisible[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k) - 1]->isChecked() ? 1 : 0;
  const int page = ctx_.book.Opties.GrafFormRibbonTabsel;
  if (page == 0 || page == 1) RibPageControl1->SetActivePageIndex(page);
  ApplyProgramRibbonColors(*RibPageControl1, ctx_.book.Opties);
  UpdateActions();
  g.CheckAndScale(true);
  GrafitBox1->update();
  RibPageControl1->UpdateFonts();
}

void TGrafForm::UpdateActions() {
  const TGrafFormCommandState s = GrafFormCommandState(GrafitBox1->GrafIt().Settings);
  Graf_Opties_Taart->setEnabled(s.TaartOpties && Graf_Opties_Opties->isEnabled());
  Graf_Opties->setEnabled(s.AlgemeneOpties && Graf_Opties_Opties->isEnabled());
  GridlijnenPanel->setVisible(s.GridPanel);
  if (!s.ZoomPage && ZoomTab->TabVisible()) {
    RibPageControl1->SetTabVisible(ZoomTab, false);
    zoomHiddenForPie_ = true;
  } else if (s.ZoomPage && zoomHiddenForPie_) {
    RibPageControl1->SetTabVisible(ZoomTab, true);
    zoomHiddenForPie_ = false;
  }
  Graf_Grid_Horiz->setChecked(s.GridHoriz);
  Graf_Grid_Vertic->setChecked(s.GridVertic);
  RibPageControl1->ScalePanels(RibPageControl1->ActivePageIndex());
}

void TGrafForm::done(int result) {
  TGrafFormSwitches switches;
  for (int k = 0; k < 4; ++k) switches.Series[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k)]->isChecked();
  switches.IncomeDistribution = IncomeDistribution;
  WriteGrafFormSwitches(FormDataBuf, BudgetMode, switches);
  TKZStandaardForm::done(result);
}

void TGrafForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  if (RibPageControl1->KeyboardControlKeyReleased(event)) return;
  if (event->key() == Qt::Key_F8 && Graf_Opties_Opties->isEnabled()) OpenOptionsPage(-1);
}

void TGrafForm::SeriesSwitched(int serie) {
  GrafitBox1->GrafIt().Settings.SerieVisible[static_cast<std::size_t>(serie)] =
      Graf_series[static_cast<std::size_t>(serie) - 1]->isChecked() ? 1 : 0;
  GrafitBox1->PrepareGraph(true);
  PaintNow();
}

void TGrafForm::LineBarSwitch(bool bar) {
  const std::string& file = bar ? BarSettingsFile : LineSettingsFile;
  if (file.empty()) {
    // Nothing happens: the action's own check goes back.
    (bar ? Graf_type_bar : Graf_Type_lijn)->setChecked(!(bar ? Graf_type_bar : Graf_Type_lijn)->isChecked());
    return;
  }
  Graf_Type_lijn->setChecked(!bar);
  Graf_type_bar->setChecked(bar);
  TGrafIt& g = GrafitBox1->GrafIt();
  g.ReadyToDraw = false;
  LoadGraphSettings(file);
  if (!SeriesPanel->isHidden())
    for (int k = 1; k <= 4; ++k)
      g.Settings.SerieVisible[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k) - 1]->isChecked() ? 1 : 0;
  if (AutoAxes) g.AutoAssignYAxes(true, std::vector<std::string>(SerieAxisTexts.begin(), SerieAxisTexts.end()));
  GrafitBox1->PrepareGraph(true);
  PaintNow();
  UpdateActions();
}

void TGrafForm::Cumulative() {
  const TGrafCallBackRan ran = RunCumulativeCallBack(CallBacks, Graf_Cumulative->isChecked());
  if (ran == TGrafCallBackRan::Deposito) {
    GrafitBox1->PrepareGraph(true);
    PaintNow();
    GrafitBox1->GrafIt().ReadyToDraw = false;
  }
}

void TGrafForm::Distribution(bool income) {
  IncomeDistribution = income;
  const TGrafDistribution ran = RunDistributionCallBack(CallBacks, BudgetMode, MultiYearMode, income,
                                                        Graf_Percentage->isChecked(), !SettingsLoaded);
  if (ran == TGrafDistribution::None) return;
  TGrafIt& g = GrafitBox1->GrafIt();
  if (ran == TGrafDistribution::Status) {
    for (int k = 1; k <= 4; ++k)
      g.Settings.SerieVisible[static_cast<std::size_t>(k)] = Graf_series[static_cast<std::size_t>(k) - 1]->isChecked() ? 1 : 0;
    g.CheckAndScale(false);
  }
  SettingsLoaded = true;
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
  if (on && !upper.contains("_DARK")) {
    GrafitBox1->ApplyDarkColors(ctx_.session.Regional.ThemeColors);
    return;
  }
  g.LoadSettingsFile(resolved);
  GrafitBox1->PrepareGraph(true);
  PaintNow();
}

void TGrafForm::SavePicture(TPictureKind kind) {
  SaveChartPictureAs(*GrafitBox1, static_cast<int>(kind), FormHost().SavedChartsFolder(), this);
}

void TGrafForm::SaveSettingsFile() {
  TGrafIt& g = GrafitBox1->GrafIt();
  QFileDialog dialog(this, QString(), QStr(FormHost().ChartLayoutFolder()), QtNameFilters(kGofFilter).join(";;"));
  dialog.setObjectName("SaveDialog2");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("gof");
  dialog.selectFile(QStr(std::filesystem::path(g.SettingsFileName).filename().string()));
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    g.SaveSettingsFile(StdStr(dialog.selectedFiles().first()));
  GrafitBox1->PrepareGraph(true);
  PaintNow();
}

void TGrafForm::LoadSettingsFileAsked() {
  TGrafIt& g = GrafitBox1->GrafIt();
  QFileDialog dialog(this, QString(), QStr(FormHost().ChartLayoutFolder()), QtNameFilters(kGofFilter).join(";;"));
  dialog.setObjectName("OpenDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.selectFile(QStr(std::filesystem::path(g.SettingsFileName).filename().string()));
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    g.LoadSettingsFile(StdStr(dialog.selectedFiles().first()));
  GrafitBox1->PrepareGraph(true);
  PaintNow();
}

}  // namespace kv
