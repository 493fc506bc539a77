// The chart window: its ribbon, the switches it keeps, the line/bar and skin switches, the
// call-backs to the opener, picture saving and the settings files.
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/GrafItPicture.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// "Text|*.a;*.b|..." as a Qt filter "Text (*.a *.b);;...".
QString QtFilter(const std::string& filter) {
  const QStringList parts = QStr(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out.join(";;");
}


struct TScreenTip {
  const char* action;
  const char* text;
};
// The screen tips: the header, then the description lines.
const TScreenTip kScreenTips[] = {
    {"Graf_Opties_Opties", "Opties\nOpent een scherm met alle grafiek opties"},
    {"Graf_Printen", "Printen\nGrafiek afdrukken"},
    {"Graf_openen", "Openen\nOpgeslagen grafiek openen en bekijken"},
    {"Graf_Opslaan_EMF",
     "Opslaan als EMF\nGrafiek opslaan als EMF \n(Enhanced Meta File). \n\nDit format heeft als voordeel dat het "
     "Vector gebaseerd is, en daardoor schaalbaar blijft.\n\nAlternatieven zijn pixel-gebaseerde formats: PNG, GIF "
     "en BMP"},
    {"Graf_Opslaan_Opties", "Bewaar instellingen\nOpties voor, het opslaan van een grafiek als plaatje, aanpassen"},
    {"Graf_Show_data",
     "Gegevens\nDe data (gegevens) waarop de grafiek gebaseerd is weergeven en eventueel exporteren"},
    {"Graf_opties_Antialias", "Antialias\nAntialias geeft mooiere schuine lijnen, maar is ook iets trager."},
    {"Graf_XYHint",
     "X,Y-Hint\nGeeft een hint met daarin de X en Y coordinaten voor elk punt in de grafiek. Ga hiervoor met de "
     "muiscursor boven het punt in de grafiek hangen."},
    {"Graf_Type_lijn", "Lijn grafiek\nGrafiek type kiezen"},
    {"Graf_type_bar", "Bar grafiek\nGrafiek type kiezen"},
    {"Graf_series_1", "Inkomsten\nSelecteer welke series weergegeven worden in de grafiek"},
    {"Graf_series_2", "Uitgaven\nSelecteer welke series weergegeven worden in de grafiek"},
    {"Graf_series_3", "Saldo\nSelecteer welke series weergegeven worden in de grafiek"},
    {"Graf_series_4", "Bedragen\nSelecteer welke series weergegeven worden in de grafiek"},
    {"Graf_Ink_verdeling", "Inkomsten\nGrafiek met inkomstenverdeling"},
    {"Graf_Uitgaven_verdeling", "Uitgaven\nGrafiek met uitgavenverdeling"},
    {"Graf_Zoom_reset",
     "Zoom reset\nReset de zoom. \n\nDe X-as en Y-as schaal worden op automatisch gezet.\n\n<5> numeriek keypad"},
    {"Graf_Cumulative", "Cumulatief\nGeef de gegevens cumulatief (opgeteld) weer"},
    {"Graf_Percentage", "Percentage\nGeef de gegevens weer als percentage"},
    {"Graf_Omkeren", "Omkeren\nKeer de Y-as om. Dit geeft in sommige gevallen een logischere grafiek"},
    {"Graf_Laad_GOF", "Instellingen laden\nEen bestand met grafiek instellingen laden. "},
    {"Graf_Bewaar_GOF",
     "Instellingen opslaan\nGrafiekinstellingen opslaan in bestand zodat u deze later snel kan laden.\n\nGebruik "
     "de standaard naam om de standaard grafiekinstellingen te veranderen."},
    {"Graf_Zoom_Omhoog", "Omhoog\nOmhoog scrollen in de grafiek\n\n<8> numeriek keypad"},
    {"Graf_Zoom_Omlaag", "Omlaag\nOmlaag scrollen in de grafiek\n\n<2> numeriek keypad"},
    {"Graf_Zoom_Links", "Links\nNaar links scrollen in de grafiek\n\n<4> numeriek keypad"},
    {"Graf_Zoom_Rechts", "Rechts\nNaar rechts scrollen in de grafiek\n\n<6> numeriek keypad"},
    {"Graf_Zoom_In", "Zoom in\nInzoomen op de grafiek\n\n<+> numeriek keypad"},
    {"Graf_Zoom_Uit", "Zoom uit\nUitzoomen van de grafiek\n\n<-> numeriek keypad"},
    {"Graf_Grid_Horiz", "Horizontaal\nHorizontale gridlijnen aan of uit schakelen"},
    {"Graf_Grid_Vertic", "Vertikaal\nVertikale gridlijnen aan of uit schakelen"},
};

}  // namespace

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
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(RibPageControl1);
  layout->addWidget(GrafitBox1, 1);
  resize(900, 620);

  AutoAxes = false;
  GrafiekTypePanel->hide();
  VerdelingPanel->hide();
  SeriesPanel->hide();
  Graf_Percentage->setVisible(false);
  Graf_Cumulative->setVisible(false);
}

TGrafForm::~TGrafForm() {
  WriteGrafFormRibbonPage(FormDataBuf, RibPageControl1->currentIndex());
}

QAction* TGrafForm::MakeAction(const char* name, const QString& caption, bool checkable) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  a->setCheckable(checkable);
  for (const TScreenTip& tip : kScreenTips)
    if (std::string(tip.action) == name) a->setToolTip(QString::fromUtf8(tip.text));
  return a;
}

QToolButton* TGrafForm::AddButton(QGroupBox* panel, QAction* action) {
  auto* b = new QToolButton(panel);
  b->setDefaultAction(action);
  b->setObjectName(QString("%1But").arg(action->objectName()));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  panel->layout()->addWidget(b);
  return b;
}

void TGrafForm::BuildRibbon() {
  RibPageControl1 = new QTabWidget(this);
  RibPageControl1->setObjectName("RibPageControl1");
  RibPageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  GrafiekTab = new QWidget;
  GrafiekTab->setObjectName("GrafiekTab");
  ZoomTab = new QWidget;
  ZoomTab->setObjectName("ZoomTab");
  RibPageControl1->addTab(GrafiekTab, "Grafiek");
  RibPageControl1->addTab(ZoomTab, "Zoom");
  auto* grafiekRow = new QHBoxLayout(GrafiekTab);
  auto* zoomRow = new QHBoxLayout(ZoomTab);
  grafiekRow->setContentsMargins(2, 2, 2, 2);
  zoomRow->setContentsMargins(2, 2, 2, 2);
  const auto panel = [this](QHBoxLayout* row, const char* name, const char* caption) {
    auto* g = new QGroupBox(caption, this);
    g->setObjectName(name);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(1);
    row->addWidget(g);
    return g;
  };
  OptiesPanel = panel(grafiekRow, "OptiesPanel", "Opties");
  InstellingenPanel = panel(grafiekRow, "InstellingenPanel", "Instellingen");
  GridlijnenPanel = panel(grafiekRow, "GridlijnenPanel", "Gridlijnen");
  GrafiekPanel = panel(grafiekRow, "GrafiekPanel", "Grafiek");
  GrafiekTypePanel = panel(grafiekRow, "GrafiekTypePanel", "Grafiektype");
  SeriesPanel = panel(grafiekRow, "SeriesPanel", "Series");
  VerdelingPanel = panel(grafiekRow, "VerdelingPanel", "Verdeling");
  grafiekRow->addStretch(1);
  ZoomPanel = panel(zoomRow, "ZoomPanel", "Zoom en Schuiven");
  zoomRow->addStretch(1);

  // Options: the dialog on a page (the tag), the list drops down from "Opties".
  Graf_Opties_Opties = MakeAction("Graf_Opties_Opties", "Opties");
  struct TPage {
    QAction** action;
    const char* name;
    const char* caption;
    int page;
  };
  const TPage pages[] = {{&Graf_Opties_Titels, "Graf_Opties_Titels", "Titels", 1},
                         {&Graf_Opties_Type, "Graf_Opties_Type", "Type", 0},
                         {&Graf_Opties_Schalen, "Graf_Opties_Schalen", "Schalen", 2},
                         {&Graf_Opties_Fonts, "Graf_Opties_Fonts", "Fonts", 3},
                         {&Graf_Opties_Series, "Graf_Opties_Series", "Series", 4},
                         {&Graf_Opties_Grid, "Graf_Opties_Grid", "Gridlijnen en assen", 5},
                         {&Graf_Opties_Legenda, "Graf_Opties_Legenda", "Legenda", 6},
                         {&Graf_Opties_Kleuren, "Graf_Opties_Kleuren", "Kleuren", 7},
                         {&Graf_Opties_Taart, "Graf_Opties_Taart", "Taart Opties", 8},
                         {&Graf_Opties, "Graf_Opties", "Algemene opties", 11}};
  QToolButton* optionsBut = AddButton(OptiesPanel, Graf_Opties_Opties);
  optionsBut->setPopupMode(QToolButton::MenuButtonPopup);
  for (const TPage& p : pages) {
    *p.action = MakeAction(p.name, p.caption);
    (*p.action)->setProperty("Tag", p.page);
    optionsBut->addAction(*p.action);
  }
  Graf_Opslaan_Opties = MakeAction("Graf_Opslaan_Opties", "Bewaar instellingen");
  Graf_Opslaan_Opties->setProperty("Tag", 9);
  Graf_Printen = MakeAction("Graf_Printen", "Printen");
  Graf_Printen->setProperty("Tag", 10);
  Graf_Printen->setShortcut(QKeySequence("Ctrl+P"));
  Graf_opties_Antialias = MakeAction("Graf_opties_Antialias", "Antialias", true);
  Graf_XYHint = MakeAction("Graf_XYHint", "X,Y-Hint", true);
  Graf_Show_data = MakeAction("Graf_Show_data", "Gegevens");
  Graf_openen = MakeAction("Graf_openen", "Openen");
  AddButton(OptiesPanel, Graf_Printen);
  AddButton(OptiesPanel, Graf_opties_Antialias);
  AddButton(OptiesPanel, Graf_XYHint);
  AddButton(OptiesPanel, Graf_Show_data);
  AddButton(OptiesPanel, Graf_openen);

  // Pictures and settings files.
  Graf_Opslaan_EMF = MakeAction("Graf_Opslaan_EMF", "Opslaan\nals EMF");
  Graf_Opslaan_EMF2 = MakeAction("Graf_Opslaan_EMF2", "Opslaan als EMF");
  Graf_Opslaan_GIF = MakeAction("Graf_Opslaan_GIF", "Opslaan als GIF");
  Graf_Opslaan_BMP = MakeAction("Graf_Opslaan_BMP", "Opslaan als BMP");
  Graf_Opslaan_PNG = MakeAction("Graf_Opslaan_PNG", "Opslaan als PNG");
  QToolButton* saveBut = AddButton(InstellingenPanel, Graf_Opslaan_EMF);
  saveBut->setPopupMode(QToolButton::MenuButtonPopup);
  for (QAction* a : {Graf_Opslaan_EMF2, Graf_Opslaan_GIF, Graf_Opslaan_BMP, Graf_Opslaan_PNG, Graf_Opslaan_Opties})
    saveBut->addAction(a);
  Graf_Laad_GOF = MakeAction("Graf_Laad_GOF", "Instellingen laden");
  Graf_Bewaar_GOF = MakeAction("Graf_Bewaar_GOF", "Instellingen opslaan");
  Graf_DarkModeColors = MakeAction("Graf_DarkModeColors", "Skin\nkleuren", true);
  AddButton(InstellingenPanel, Graf_Laad_GOF);
  AddButton(InstellingenPanel, Graf_Bewaar_GOF);
  AddButton(InstellingenPanel, Graf_DarkModeColors);

  Graf_Grid_Horiz = MakeAction("Graf_Grid_Horiz", "Horizontaal", true);
  Graf_Grid_Vertic = MakeAction("Graf_Grid_Vertic", "Vertikaal", true);
  AddButton(GridlijnenPanel, Graf_Grid_Horiz);
  AddButton(GridlijnenPanel, Graf_Grid_Vertic);

  Graf_Omkeren = MakeAction("Graf_Omkeren", "Omkeren");
  Graf_Omkeren->setShortcut(QKeySequence("Ctrl+O"));
  Graf_Cumulative = MakeAction("Graf_Cumulative", "Cumulatief", true);
  Graf_Percentage = MakeAction("Graf_Percentage", "Percentage", true);
  AddButton(GrafiekPanel, Graf_Omkeren);
  AddButton(GrafiekPanel, Graf_Cumulative);
  AddButton(GrafiekPanel, Graf_Percentage);

  Graf_Type_lijn = MakeAction("Graf_Type_lijn", "Lijn\ngrafiek", true);
  Graf_type_bar = MakeAction("Graf_type_bar", "Bar\ngrafiek", true);
  AddButton(GrafiekTypePanel, Graf_Type_lijn);
  AddButton(GrafiekTypePanel, Graf_type_bar);

  const char* const serieNames[4] = {"Graf_series_1", "Graf_series_2", "Graf_series_3", "Graf_series_4"};
  const char* const serieCaptions[4] = {"Inkomsten", "Uitgaven", "Saldo", "Bedragen"};
  for (int k = 0; k < 4; ++k) {
    QAction* a = MakeAction(serieNames[k], serieCaptions[k], true);
    a->setProperty("Tag", k + 1);
    a->setChecked(true);
    Graf_series[static_cast<std::size_t>(k)] = a;
    auto* box = new QCheckBox(serieCaptions[k], SeriesPanel);
    box->setObjectName(QString("CheckBox%1").arg(k + 1));
    SeriesPanel->layout()->addWidget(box);
    SerieCheckBoxes[static_cast<std::size_t>(k)] = box;
    // The check box is the action's face: the action's state shows, a click runs the action.
    connect(a, &QAction::changed, box, [a, box]() {
      box->setText(a->text());
      box->setChecked(a->isChecked());
      box->setEnabled(a->isEnabled());
      box->setVisible(a->isVisible());
    });
    box->setChecked(true);
    connect(box, &QCheckBox::clicked, a, [a]() { a->trigger(); });
    connect(a, &QAction::triggered, this, [this, k]() { SeriesSwitched(k + 1); });
  }

  Graf_Ink_verdeling = MakeAction("Graf_Ink_verdeling", "Inkomsten", true);
  Graf_Uitgaven_verdeling = MakeAction("Graf_Uitgaven_verdeling", "Uitgaven", true);
  auto* distribution = new QActionGroup(this);
  distribution->addAction(Graf_Ink_verdeling);
  distribution->addAction(Graf_Uitgaven_verdeling);
  Graf_Ink_verdeling->setChecked(true);
  AddButton(VerdelingPanel, Graf_Ink_verdeling);
  AddButton(VerdelingPanel, Graf_Uitgaven_verdeling);

  struct TZoom {
    QAction** action;
    const char* name;
    const char* caption;
    int tag;
    char key;
  };
  const TZoom zooms[] = {{&Graf_Zoom_Omhoog, "Graf_Zoom_Omhoog", "Omhoog", 8, '8'},
                         {&Graf_Zoom_Omlaag, "Graf_Zoom_Omlaag", "Omlaag", 2, '2'},
                         {&Graf_Zoom_Links, "Graf_Zoom_Links", "Links", 4, '4'},
                         {&Graf_Zoom_Rechts, "Graf_Zoom_Rechts", "Rechts", 6, '6'},
                         {&Graf_Zoom_In, "Graf_Zoom_In", "Zoom in", 10, '+'},
                         {&Graf_Zoom_Uit, "Graf_Zoom_Uit", "Zoom uit", 11, '-'},
                         {&Graf_Zoom_reset, "Graf_Zoom_reset", "Zoom reset", 12, '5'}};
  for (const TZoom& z : zooms) {
    *z.action = MakeAction(z.name, z.caption);
    (*z.action)->setProperty("Tag", z.tag);
    AddButton(ZoomPanel, *z.action);
    const char key = z.key;
    connect(*z.action, &QAction::triggered, this, [this, key]() { GrafitBox1->ZoomKeyPress(key); });
  }

  // The handlers of the window's own commands.
  connect(Graf_Omkeren, &QAction::triggered, this, [this]() {
    GrafitBox1->InvertValues();
    GrafitBox1->update();
  });
  connect(Graf_Cumulative, &QAction::triggered, this, [this]() { Cumulative(); });
  connect(Graf_Ink_verdeling, &QAction::triggered, this, [this]() { Distribution(true); });
  connect(Graf_Uitgaven_verdeling, &QAction::triggered, this, [this]() { Distribution(false); });
  connect(Graf_opties_Antialias, &QAction::triggered, this, [this]() {
    bool& on = ctx_.book.Opties.GraphAntiAlias;
    on = !on;
    Graf_opties_Antialias->setChecked(on);
    GrafitBox1->SetAntiAlias(on);
    PaintNow();
  });
  connect(Graf_XYHint, &QAction::triggered, this, [this](bool on) {
    GrafitBox1->SetShowXYHints(on);
    ctx_.book.Opties.GraphXYHint = on;
  });
  connect(Graf_Grid_Horiz, &QAction::triggered, this, [this](bool on) {
    GrafitBox1->GrafIt().Settings.HorGridLines = on ? 1 : 0;
    PaintNow();
  });
  connect(Graf_Grid_Vertic, &QAction::triggered, this, [this](bool on) {
    GrafitBox1->GrafIt().Settings.VertGridLines = on ? 1 : 0;
    PaintNow();
  });
  connect(Graf_Type_lijn, &QAction::triggered, this, [this]() { LineBarSwitch(false); });
  connect(Graf_type_bar, &QAction::triggered, this, [this]() { LineBarSwitch(true); });
  connect(Graf_DarkModeColors, &QAction::triggered, this, [this]() { DarkColors(); });
  connect(Graf_Opslaan_EMF, &QAction::triggered, this, [this]() { SavePicture(TPictureKind::Emf); });
  connect(Graf_Opslaan_EMF2, &QAction::triggered, this, [this]() { SavePicture(TPictureKind::Emf); });
  connect(Graf_Opslaan_GIF, &QAction::triggered, this, [this]() { SavePicture(TPictureKind::Gif); });
  connect(Graf_Opslaan_BMP, &QAction::triggered, this, [this]() { SavePicture(TPictureKind::Bmp); });
  connect(Graf_Opslaan_PNG, &QAction::triggered, this, [this]() { SavePicture(TPictureKind::Png); });
  connect(Graf_Bewaar_GOF, &QAction::triggered, this, [this]() { SaveSettingsFile(); });
  connect(Graf_Laad_GOF, &QAction::triggered, this, [this]() { LoadSettingsFileAsked(); });
  addActions(findChildren<QAction*>());
  WireDialogCommands();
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
  RibPageControl1->setCurrentIndex(ReadGrafFormRibbonPage(FormDataBuf));
  UpdateActions();
  g.CheckAndScale(true);
  GrafitBox1->update();
}

void TGrafForm::UpdateActions() {
  const TGrafFormCommandState s = GrafFormCommandState(GrafitBox1->GrafIt().Settings);
  Graf_Opties_Taart->setEnabled(s.TaartOpties && Graf_Opties_Opties->isEnabled());
  Graf_Opties->setEnabled(s.AlgemeneOpties && Graf_Opties_Opties->isEnabled());
  GridlijnenPanel->setVisible(s.GridPanel);
  RibPageControl1->setTabVisible(RibPageControl1->indexOf(ZoomTab), s.ZoomPage);
  Graf_Grid_Horiz->setChecked(s.GridHoriz);
  Graf_Grid_Vertic->setChecked(s.GridVertic);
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
  SaveChartPictureAs(*GrafitBox1, static_cast<int>(kind), ctx_.GrafiekenDir, this);
}

void TGrafForm::SaveSettingsFile() {
  TGrafIt& g = GrafitBox1->GrafIt();
  QFileDialog dialog(this, QString(), QStr(ctx_.GrafOptFolder), QtFilter(kGofFilter));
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
  QFileDialog dialog(this, QString(), QStr(ctx_.GrafOptFolder), QtFilter(kGofFilter));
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
