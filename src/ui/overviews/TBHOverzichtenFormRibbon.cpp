// The accounting overviews window's ribbon: its five tabs with the period, option, chart and
// field groups, the actions behind them and their pictures.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <initializer_list>

#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/overviews/TBHOverzichtenForm.h"

namespace kv {

namespace {

constexpr QRgb kBHPeriod = 0x2E8B57, kBHOptions = 0x2F6DB5, kBHChart = 0xD2691E, kBHTools = 0x4F6272;

enum TBHImage : int { bhiYears, bhiMonths, bhiJanDec, bhiPrev, bhiNext, bhiChart, bhiPie, bhiList, bhiDecimals,
                      bhiPrint, bhiOption, bhiImageCount };

constexpr TRibbonGlyph kBHOverzichtenGlyphs[] = {
    {"J", kBHPeriod},              // bhiYears
    {"M", kBHPeriod},              // bhiMonths
    {"1-12", kBHPeriod},           // bhiJanDec
    {"\xE2\x97\x80", kBHPeriod},   // bhiPrev
    {"\xE2\x96\xB6", kBHPeriod},   // bhiNext
    {"\xE2\x88\xA0", kBHChart},    // bhiChart
    {"\xE2\x97\x94", kBHChart},    // bhiPie
    {"\xE2\x96\xA4", kBHTools},    // bhiList
    {",00", kBHTools},             // bhiDecimals
    {"P", kBHTools},               // bhiPrint
    {"\xE2\x9C\x93", kBHOptions},  // bhiOption
};
static_assert(sizeof(kBHOverzichtenGlyphs) / sizeof(kBHOverzichtenGlyphs[0]) == bhiImageCount, "one picture per index");

// Two boxes side by side, "van" and "t/m".
QWidget* BHBoxRow(QWidget* parent, const QString& name, QComboBox* a, QComboBox* b, int width) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  a->setParent(row);
  l->addWidget(a);
  if (b) {
    auto* tm = new QLabel("t/m", row);
    l->addWidget(tm);
    b->setParent(row);
    l->addWidget(b);
  }
  a->setFixedWidth(width);
  if (b) b->setFixedWidth(width);
  l->addStretch();
  return row;
}

}  // namespace

QAction* TBHOverzichtenForm::MakeAction(const char* name, const char* caption, bool checkable, const char* hint) {
  auto* a = new QAction(QString::fromUtf8(caption), this);
  a->setObjectName(name);
  a->setCheckable(checkable);
  a->setShortcutContext(Qt::WindowShortcut);
  if (*hint) a->setToolTip(QString::fromUtf8(hint));
  FoldRibbonBackOn(a);
  addAction(a);
  return a;
}

QAction* TBHOverzichtenForm::MakeOption(const char* name, const char* caption, bool& field, const char* hint) {
  QAction* a = MakeAction(name, caption, true, hint);
  SetActionImageIndex(a, bhiOption);
  bool* f = &field;
  connect(a, &QAction::triggered, this, [this, a, f]() {
    *f = a->isChecked();
    FillOverzicht();
    UpdateCaption(State.CurTab);
  });
  return a;
}

void TBHOverzichtenForm::BuildActions() {
  TBHOpties& o = State.Opties;
  // The period.
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  Periode_Jaren = MakeAction("Periode_Jaren", "Jaren", true);
  Periode_Maanden = MakeAction("Periode_Maanden", "Maanden", true);
  group->addAction(Periode_Jaren);
  group->addAction(Periode_Maanden);
  Periode_Jaren->setChecked(true);
  for (QAction* a : {Periode_Jaren, Periode_Maanden})
    connect(a, &QAction::triggered, this, [this]() {
      State.MonthsMode = Periode_Maanden->isChecked();
      SetYearMonthMode(false, true);
    });
  Periode_JanDec = MakeAction("Periode_JanDec", "Januari -\r\nDecember", false, "Selecteer januari t/m december als periode.");
  Periode_JanDec->setShortcut(QKeySequence("Ctrl+B"));
  connect(Periode_JanDec, &QAction::triggered, this, [this]() {
    State.StartMonth = 1;
    State.EndMonth = 12;
    SetYearMonthMode(false, true);
  });
  Periode_VorigJaar = MakeAction("Periode_VorigJaar", "Vorig jaar", false, "Start- en eindjaar met 1 jaar verlagen");
  Periode_VorigJaar->setShortcut(QKeySequence("Ctrl+H"));
  connect(Periode_VorigJaar, &QAction::triggered, this, [this]() { StepYear(false); });
  Periode_VolgendJaar = MakeAction("Periode_VolgendJaar", "Volgend jaar", false, "Start- en eindjaar met 1 jaar verhogen");
  Periode_VolgendJaar->setShortcut(QKeySequence("Ctrl+J"));
  connect(Periode_VolgendJaar, &QAction::triggered, this, [this]() { StepYear(true); });
  SetActionImageIndex(Periode_Jaren, bhiYears);
  SetActionImageIndex(Periode_Maanden, bhiMonths);
  SetActionImageIndex(Periode_JanDec, bhiJanDec);
  SetActionImageIndex(Periode_VorigJaar, bhiPrev);
  SetActionImageIndex(Periode_VolgendJaar, bhiNext);

  // The options of each tab.
  Opties_Vermogen_RekTot = MakeOption("Opties_Vermogen_RekTot", "Totaal rekeningen", o.RekTot);
  Opties_Vermogen_TotRestwaarde =
      MakeOption("Opties_Vermogen_TotRestwaarde", "Totaal restwaarde bezittingen", o.TotRestwaarde);
  Opties_Vermogen_TotBelf = MakeOption("Opties_Vermogen_TotBelf", "Totaal beleggingsfondsen", o.TotBelf);
  Optie_GebruikHoofdgroepen = MakeOption("Optie_GebruikHoofdgroepen", "Gebruik Hoofdgroepen", o.UseMainGroups,
                                         "Hoofdgroepen weergeven in plaats van alle losse bronnen in die groep");
  Optie_Percentages = MakeOption("Optie_Percentages", "Percentages", o.ShowPercentages);
  Optie_Horizontaal = MakeAction("Optie_Horizontaal", "Horizontaal", true,
                                 "Inkomsten en uitgaven horizontaal = boven elkaar weergeven. Indien uitgeschakeld "
                                 "worden de tabellen naast elkaar weergegeven");
  connect(Optie_Horizontaal, &QAction::triggered, this, [this]() {
    State.Opties.Stacked = Optie_Horizontaal->isChecked();
    ApplyStacking();
  });
  Optie_BelfTotals = MakeOption("Optie_BelfTotals", "Beleggingsfonds rendementen", o.BelfTotals);
  Optie_NettoBelfondsTotals =
      MakeOption("Optie_NettoBelfondsTotals", "Netto Beleggingsfonds-totalen", o.NetFundTotals);
  Optie_Totalen = MakeOption("Optie_Totalen", "Totalen", o.Totalen);
  connect(Optie_Totalen, &QAction::triggered, this, [this]() { Grafiek_Totalen->setVisible(State.Opties.Totalen); });
  Optie_GemPerMaand = MakeOption("Optie_GemPerMaand", "Gemiddelde per maand", o.GemPerMaand);
  Optie_OS_Totalen = MakeOption("Optie_OS_Totalen", "Totalen", o.OSTotalen);
  Optie_OS_NoOS = MakeOption("Optie_OS_NoOS", "Bronnen zonder overschrijvingen", o.OSNoOS);
  const char* const fieldNames[7] = {"OSFields_Bronsaldo", "OSFields_GroepSaldo",      "OSFields_Relatie",
                                     "OSFields_Code",      "OSFields_RekeningNummer", "OSFields_TegenRekening",
                                     "OSFields_Opmerking"};
  const char* const fieldCaptions[7] = {"Bronsaldo",      "Groepsaldo",          "Relatie",  "Code",
                                        "Rekeningnummer", "TegenRekeningnummer", "Opmerking"};
  for (int f = 0; f < 7; ++f) {
    QAction* a = MakeAction(fieldNames[f], fieldCaptions[f], true);
    a->setProperty("Tag", f);
    SetActionImageIndex(a, bhiOption);
    connect(a, &QAction::triggered, this, [this, a, f]() {
      StoreOSColWidths();
      State.Opties.ExtraFields[static_cast<std::size_t>(f)] = a->isChecked();
      FillOverzicht();
      RestoreOSColWidths();
    });
    OSFields[static_cast<std::size_t>(f)] = a;
  }
  Optie_Saldos_GroepBronnen = MakeOption("Optie_Saldos_GroepBronnen", "Groepbronnen", o.GroepBronnen);
  Optie_Saldos_JaarMaandSaldos = MakeOption("Optie_Saldos_JaarMaandSaldos", "Start- en eindsaldos", o.StartEindSaldos);

  // The charts.
  const auto chart = [this](const char* name, const char* caption, int image, auto handler) {
    QAction* a = MakeAction(name, caption, false);
    SetActionImageIndex(a, image);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  Vermogen_Rekeningen_Grafiek = chart("Vermogen_Rekeningen_Grafiek", "Rekeningen en beleggingsfondsen", bhiChart,
                                      [this]() { ShowVermogenChart(0); });
  Vermogen_Vermogen_Grafiek =
      chart("Vermogen_Vermogen_Grafiek", "Vermogens-bronnen", bhiChart, [this]() { ShowVermogenChart(1); });
  Vermogen_Leningen_Grafiek = chart("Vermogen_Leningen_Grafiek", "Leningen", bhiChart, [this]() { ShowVermogenChart(2); });
  Vermogen_JaarGrafiek = chart("Vermogen_JaarGrafiek", "Totaal\r\nsaldo's", bhiChart, [this]() { ShowVermogenChart(3); });
  Grafiek_Verdeling = chart("Grafiek_Verdeling", "Verdeling", bhiPie, [this]() {
    NegativesWarned = false;
    ShowInkUitVerdMultiYearGraph();
  });
  Grafiek_Totalen = chart("Grafiek_Totalen", "Totalen", bhiPie, [this]() {
    NegativesWarned = false;
    ShowTotalenChart();
  });
  Grafiek_Saldos = chart("Grafiek_Saldos", "Saldo's", bhiChart, [this]() { ShowSaldosChart(); });
  Grafiek_Saldos->setToolTip("Grafiek met de saldo's van de geselteerde bronnen weergeven. (alleen bronnen binnen 1 "
                             "groep kunnen weergegeven worden)");

  // "Tools".
  Overschrijvingen = MakeAction("Overschrijvingen", "Overschrijvingen", false);
  Overschrijvingen->setShortcut(QKeySequence("Ctrl+O"));
  SetActionImageIndex(Overschrijvingen, bhiList);
  connect(Overschrijvingen, &QAction::triggered, this, [this]() { OverschrijvingenExecute(); });
  Decimalen = MakeAction("Decimalen", "Decimalen", true, "Bedragen afronden op euro's of centen weergeven");
  Decimalen->setShortcut(QKeySequence("Ctrl+D"));
  SetActionImageIndex(Decimalen, bhiDecimals);
  connect(Decimalen, &QAction::triggered, this, [this]() {
    State.Opties.Decimalen = Decimalen->isChecked();
    ApplyDecimals();
    if (Filling) return;
    if (State.CurTab == bhVermogen) {
      for (TKVGrid* g : {IBGrid, UBGrid, LOGrid}) g->AutoSizeGrid(true);
      SyncColWidths();
    } else if (State.CurTab == bhVerdeling) {
      IBGrid->AutoSizeGrid(true);
      UBGrid->AutoSizeGrid(true);
      EqualizeColWidths();
    } else if (State.CurTab == bhSaldos) {
      UBGrid->AutoSizeGrid(true);
    }
  });
  Print_tabel = MakeAction("Print_tabel", "Tabellen\r\nprinten", false);
  Print_tabel->setShortcut(QKeySequence("Ctrl+P"));
  SetActionImageIndex(Print_tabel, bhiPrint);
  connect(Print_tabel, &QAction::triggered, this, [this]() { PrintTabel(); });
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    if (!a->toolTip().isEmpty() && a->toolTip() != a->text()) a->setStatusTip("<F1> voor help");
}

void TBHOverzichtenForm::BuildRibbon() {
  NewRibbon(kBHOverzichtenTag, session_.Regional, kBHOverzichtenGlyphs, 0.5);
  const char* const pageNames[5] = {"VermogenTab", "VerdelingTab", "OverschrijvingenTab", "SaldosTab", "ToolsTab"};
  for (int t = 0; t < 5; ++t)
    Tabs[static_cast<std::size_t>(t)] = RibPageControl1->AddPage(pageNames[t], kBHTabCaptions[static_cast<std::size_t>(t)]);

  // The period group of each overview tab.
  const char* const suffix[4] = {"2", "", "2", "3"};  // of the year boxes
  const char* const monthSuffix[4] = {"4", "", "2", "3"};
  for (int t = 0; t < 4; ++t) {
    TRibPage* page = Tabs[static_cast<std::size_t>(t)];
    TRibPanel* panel = page->AddPanel(QString("Periode_Panel%1").arg(t), "Periode");
    panel->SetCollapsedImageNumber(bhiYears);
    TBoxes& b = Boxes[static_cast<std::size_t>(t)];
    const auto box = [this](const QString& name, int rows) {
      auto* c = new QComboBox(this);
      c->setObjectName(name);
      c->setMaxVisibleItems(rows);
      connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { SetYearMonthMode(true, true); });
      return c;
    };
    if (t != bhOverschrijvingen) {
      filler_.AddControl(panel, NewActionRadioButton(Periode_Jaren, panel, QString("JarenRB%1").arg(t), false), 90);
      filler_.AddControl(panel, NewActionRadioButton(Periode_Maanden, panel, QString("MaandenRB%1").arg(t), false), 90);
      filler_.EndColumn(panel);
      b.StartYear = box(QString("VYCB%1").arg(suffix[t]), 20);
      b.EndYear = box(QString("TYCB%1").arg(suffix[t]), 20);
      filler_.AddControl(panel, BHBoxRow(panel, QString("JarenRow%1").arg(t), b.StartYear, b.EndYear, 64), 160);
    }
    b.StartMonth = box(QString("VMCB%1").arg(monthSuffix[t]), 12);
    b.EndMonth = box(QString("TMCB%1").arg(monthSuffix[t]), 12);
    b.MonthYear = box(QString("MYCB%1").arg(monthSuffix[t]), 20);
    filler_.AddControl(panel, BHBoxRow(panel, QString("MaandenRow%1").arg(t), b.StartMonth, b.EndMonth, 92), 220);
    filler_.AddControl(panel, BHBoxRow(panel, QString("MaandJaarRow%1").arg(t), b.MonthYear, nullptr, 64), 220);
    filler_.EndColumn(panel);
    filler_.AddButton(panel, Periode_JanDec, 'L');
    if (t != bhOverschrijvingen) {
      filler_.AddButton(panel, Periode_VorigJaar, 'M');
      filler_.AddButton(panel, Periode_VolgendJaar, 'M');
    }
  }

  const auto checks = [this](TRibPanel* panel, std::initializer_list<QAction*> actions, int width) {
    for (QAction* a : actions) {
      if (filler_.Stacked(panel) == 3) filler_.EndColumn(panel);
      filler_.AddControl(panel, NewActionCheckBox(a, panel, a->objectName() + "CB"), width);
    }
    panel->SetCollapsedImageNumber(bhiOption);
  };
  // "Vermogen".
  checks(Tabs[0]->AddPanel("Opties_Panel0", "Opties"),
         {Opties_Vermogen_RekTot, Opties_Vermogen_TotBelf, Opties_Vermogen_TotRestwaarde}, 210);
  TRibPanel* g0 = Tabs[0]->AddPanel("Grafieken_Panel0", "Grafieken");
  filler_.AddButton(g0, Vermogen_Rekeningen_Grafiek, 'M');
  filler_.AddButton(g0, Vermogen_Vermogen_Grafiek, 'M');
  filler_.AddButton(g0, Vermogen_Leningen_Grafiek, 'M');
  filler_.AddButton(g0, Vermogen_JaarGrafiek, 'L');
  g0->SetCollapsedImageNumber(bhiChart);
  // "Inkomsten en Uitgavenverdeling".
  checks(Tabs[1]->AddPanel("Opties_Panel1", "Opties"),
         {Optie_GebruikHoofdgroepen, Optie_Percentages, Optie_Horizontaal, Optie_BelfTotals, Optie_NettoBelfondsTotals,
          Optie_Totalen, Optie_GemPerMaand},
         210);
  TRibPanel* g1 = Tabs[1]->AddPanel("Grafieken_Panel1", "Grafieken");
  filler_.AddButton(g1, Grafiek_Verdeling, 'L');
  filler_.AddButton(g1, Grafiek_Totalen, 'L');
  g1->SetCollapsedImageNumber(bhiPie);
  TRibPanel* legenda = Tabs[1]->AddPanel("Legenda_Panel", "Legenda");
  for (const char* text : {"* = &Gemengde groep", "&N/P = + en - saldo's"}) {
    auto* l = new QLabel(QString(text).remove('&'), legenda);
    filler_.AddControl(legenda, l, 150);
  }
  // "Hoofdgroep- en Bronoverschrijvingen".
  checks(Tabs[2]->AddPanel("Opties_Panel2", "Opties"), {Optie_OS_NoOS, Optie_OS_Totalen}, 230);
  TRibPanel* velden = Tabs[2]->AddPanel("Velden_Panel", "Velden");
  checks(velden, {OSFields[0], OSFields[1], OSFields[2], OSFields[3], OSFields[4], OSFields[5], OSFields[6]}, 170);
  // "Hoofdgroep- en Bronsaldo's".
  checks(Tabs[3]->AddPanel("Opties_Panel3", "Opties"), {Optie_Saldos_GroepBronnen, Optie_Saldos_JaarMaandSaldos}, 190);
  TRibPanel* g3 = Tabs[3]->AddPanel("Grafieken_Panel3", "Grafieken");
  filler_.AddButton(g3, Grafiek_Saldos, 'L');
  g3->SetCollapsedImageNumber(bhiChart);
  // "Tools".
  TRibPanel* tools = Tabs[4]->AddPanel("Tools_Panel", "Tools");
  filler_.AddButton(tools, Overschrijvingen, 'L');
  filler_.AddButton(tools, Decimalen, 'L');
  filler_.AddButton(tools, Print_tabel, 'L');
  tools->SetCollapsedImageNumber(bhiList);

  RibPageControl1->OnChange = [this](int page) {
    if (!Filling) RibPageControl1Change(page);
  };
  FinishRibbon();
}

}  // namespace kv
