// The year overview window's ribbon: the source or group page, the balances and distribution
// pages with their period boxes, options and charts, and the tools; the actions behind them.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <initializer_list>

#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/overviews/TOverzichtsform.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/KZChoosersQt.h"

namespace kv {

namespace {

constexpr QRgb kJOPeriod = 0x2E8B57, kJOOptions = 0x2F6DB5, kJOChart = 0xD2691E, kJOTools = 0x4F6272;

enum TJOImage : int { joiTree, joiBoekjaar, joiPrev, joiNext, joiChart, joiPie, joiList, joiDecimals, joiPrint,
                      joiOption, joiImageCount };

constexpr TRibbonGlyph kJaarOverzichtGlyphs[] = {
    {"\xE2\x9A\xB2", kJOOptions},  // joiTree
    {"BJ", kJOPeriod},             // joiBoekjaar
    {"\xE2\x97\x80", kJOPeriod},   // joiPrev
    {"\xE2\x96\xB6", kJOPeriod},   // joiNext
    {"\xE2\x88\xA0", kJOChart},    // joiChart
    {"\xE2\x97\x94", kJOChart},    // joiPie
    {"\xE2\x96\xA4", kJOTools},    // joiList
    {",00", kJOTools},             // joiDecimals
    {"P", kJOTools},               // joiPrint
    {"\xE2\x9C\x93", kJOOptions},  // joiOption
};
static_assert(sizeof(kJaarOverzichtGlyphs) / sizeof(kJaarOverzichtGlyphs[0]) == joiImageCount,
              "one picture per index");

}  // namespace

QAction* TOverzichtsform::MakeAction(const char* name, const char* caption, bool checkable, const char* tipHeader,
                                     const char* tip) {
  return TOverviewForm::MakeAction({nullptr, name, QString::fromUtf8(caption), tip, -1, {}, checkable, nullptr, tipHeader});
}

void TOverzichtsform::BuildActions() {
  auto* modes = new QActionGroup(this);
  modes->setExclusive(true);
  BronModus = MakeAction("BronModus", "Bron", true, "Bron", "Bron overzichten weergeven");
  GroepModus = MakeAction("GroepModus", "Groep", true, "Groep", "Groepoverzichten weergeven");
  modes->addAction(BronModus);
  modes->addAction(GroepModus);
  BronModus->setChecked(true);
  connect(BronModus, &QAction::triggered, this, [this]() { SetMode(true); });
  connect(GroepModus, &QAction::triggered, this, [this]() { SetMode(false); });
  Brontree = MakeAction("Brontree", "Bron-boom", false, "Bron-boom", "Bron selecteren met bronboom");
  Brontree->setShortcut(QKeySequence("Ctrl+S"));
  SetActionImageIndex(Brontree, joiTree);
  connect(Brontree, &QAction::triggered, this, [this]() {
    const int nr = ChooseBron(book_, session_, State.BronNr, "Selecteer een bron", "", this);
    if (nr <= 0) return;
    {
      const QSignalBlocker quiet(BronBox);
      BronBox->SetBronNrSelected(nr);
    }
    BronBoxChange();
  });

  SelectBoekJaar = MakeAction("SelectBoekJaar", "Boekjaar/\r\nPeriode", true, "Boekjaar/Periode",
                              "Schakelen tussen het geselecteerde boekjaar en een zelfgekozen periode ");
  SelectBoekJaar->setShortcut(QKeySequence("Ctrl+B"));
  SetActionImageIndex(SelectBoekJaar, joiBoekjaar);
  connect(SelectBoekJaar, &QAction::triggered, this, [this]() {
    JOSetBoekjaarMode(State, SelectBoekJaar->isChecked(), session_.CurBoekjaar, session_.Today());
    MaandDateRange(false, true);
  });
  JO_PrevYear = MakeAction("JO_PrevYear", "Vorig jaar", false, "Vorig jaar", "Startdatum en Einddatum met 1 jaar verlagen");
  JO_PrevYear->setShortcut(QKeySequence("Ctrl+H"));
  SetActionImageIndex(JO_PrevYear, joiPrev);
  JO_NextYear = MakeAction("JO_NextYear", "Volgend jaar", false, "Volgend jaar",
                           "Startdatum en Einddatum met 1 jaar verhogen");
  JO_NextYear->setShortcut(QKeySequence("Ctrl+J"));
  SetActionImageIndex(JO_NextYear, joiNext);
  for (QAction* a : {JO_PrevYear, JO_NextYear}) {
    const bool forward = a == JO_NextYear;
    connect(a, &QAction::triggered, this, [this, forward]() {
      JOStepYear(State, forward, book_.FirstBoekjaar, session_.CurBoekjaar, session_.Today());
      MaandDateRange(false, true);
    });
  }

  const auto option = [this](const char* name, const char* caption, const char* tip, bool& field) {
    QAction* a = MakeAction(name, caption, true, caption, tip);
    SetActionImageIndex(a, joiOption);
    bool* f = &field;
    connect(a, &QAction::triggered, this, [this, a, f]() {
      *f = a->isChecked();
      RefreshTab(State.ShownTab == 0 ? joSaldos : State.ShownTab);
    });
    return a;
  };
  JaarOZ_Netto = option("JaarOZ_Netto", "Netto",
                        "Netto saldo's weergeven. \n\nNetto = Totaal bedrag van overschrijvingen naar Bron X - Totaal "
                        "bedrag van overschrijvingen van Bron X",
                        State.Netto);
  JaarOZ_OSBinnenGroep = option("JaarOZ_OSBinnenGroep", "Overschrijvingen binnen groep",
                                "Effect van overschrijvingen binnen groep op inkomsten en uitgaven saldo's weergeven",
                                State.OSBinnenGroep);
  Verd_UseGroups = option("Verd_UseGroups", "Gebruik hoofdgroepen",
                          "Totaal van hoofdgroepen weergeven in plaats van losse bronnen", State.UseGroups);

  const auto chart = [this](const char* name, const char* caption, const char* tip, int image, auto handler) {
    QAction* a = MakeAction(name, caption, false, caption, tip);
    SetActionImageIndex(a, image);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  JaarOZ_MaandsaldosGrafiek = chart("JaarOZ_MaandsaldosGrafiek", "Maandsaldo's", "Grafiek met maandsaldo's weergeven",
                                    joiChart, [this]() { MaandsaldosGrafiek(); });
  JaarOZ_jaarsaldosGrafiek = chart("JaarOZ_jaarsaldosGrafiek", "Jaarsaldo's", "Grafiek met jaarsaldo's weergeven",
                                   joiChart, [this]() { JaarsaldosGrafiek(); });
  Verdeling_Verdeling_graph =
      chart("Verdeling_Verdeling_graph", "Verdeling",
            "Grafiek met inkomsten en uitgavenverdeling weergeven in een taartgrafiek", joiPie,
            [this]() { VerdelingGrafiek(); });
  Verdeling_PerMaand_Grafiek = chart(
      "Verdeling_PerMaand_Grafiek", "Per maand",
      "Grafiek met inkomsten of uitgavenverdeling weergeven. \n\nIndien de periode kleiner is dan 15 maanden, worden "
      "de maandsaldo's weergegeven. Anders de jaarsaldo's",
      joiChart, [this]() { PerMaandGrafiek(); });

  Tools_Decimalen = MakeAction("Tools_Decimalen", "Decimalen", true, "Decimalen", "Centen wel of niet weergeven");
  Tools_Decimalen->setShortcut(QKeySequence("Ctrl+D"));
  SetActionImageIndex(Tools_Decimalen, joiDecimals);
  connect(Tools_Decimalen, &QAction::triggered, this, [this]() {
    State.Decimalen = Tools_Decimalen->isChecked();
    ApplyDecimals();
    if (!Ready) return;
    DataGrid1->AutoSizeGrid(true);
    DataGrid2->AutoSizeGrid(true);
  });
  Tools_Overschrijvingen = MakeAction(
      "Tools_Overschrijvingen", "Overschrijvingen", false, "Overschrijvingen",
      "Overschrijvingenlijst weergeven met alle overschrijvingen die invloed hebben op het saldo van de geselecteerde "
      "groep of bron en in de geselecteerde periode.");
  Tools_Overschrijvingen->setShortcut(QKeySequence("Ctrl+O"));
  SetActionImageIndex(Tools_Overschrijvingen, joiList);
  Tools_Overschrijvingen->setEnabled(ctx_.Calls && ctx_.Calls->OffersOverLijst());
  connect(Tools_Overschrijvingen, &QAction::triggered, this, [this]() { OverschrijvingenExecute(); });
  Tools_Print = MakeAction("Tools_Print", "Print\r\ntabellen", false, "Print tabellen", "Tabellen printen");
  Tools_Print->setShortcut(QKeySequence("Ctrl+P"));
  SetActionImageIndex(Tools_Print, joiPrint);
  connect(Tools_Print, &QAction::triggered, this, [this]() { PrintTabellen(); });
}

void TOverzichtsform::BuildRibbon() {
  NewRibbon(kJaarOverzichtTag, session_.Regional, kJaarOverzichtGlyphs, 0.5);
  const char* const pageNames[4] = {"BronGroepTab", "SaldosTab", "VerdelingTab", "ToolsTab"};
  for (int p = 0; p < 4; ++p)
    Pages[static_cast<std::size_t>(p)] = RibPageControl1->AddPage(pageNames[p], kJOPageCaptions[static_cast<std::size_t>(p)]);

  // "Bron/Groep".
  TRibPanel* bg = Pages[joBronGroep]->AddPanel("BronGroep_Panel", "Bron/Groep");
  bg->SetCollapsedImageNumber(joiTree);
  filler_.AddButton(bg, Brontree, 'L');
  filler_.AddControl(bg, NewActionRadioButton(BronModus, bg, "BronModusRB"), 80);
  filler_.AddControl(bg, NewActionRadioButton(GroepModus, bg, "GroepModusRB"), 80);
  filler_.EndColumn(bg);
  GrComboBox = new QComboBox(this);
  GrComboBox->setObjectName("GrComboBox");
  GrComboBox->setMaxVisibleItems(20);
  GrComboBox->setToolTip("Groep selecteren\nSelecteer de groep waarvan u het overzicht wilt zien");
  connect(GrComboBox, qOverload<int>(&QComboBox::activated), this, [this]() { GrComboBoxChange(); });
  BronBox = new TBronBox(this);
  BronBox->setObjectName("BronBox");
  BronBox->setMaxVisibleItems(20);
  BronBox->setToolTip("Bron selecteren\nSelecteer de bron waarvan u het overzicht wilt zien");
  BronBox->OnChange = [this]() { BronBoxChange(); };
  filler_.AddControl(bg, NewLabelledBoxRow(bg, "GroepRow", "Groep", 54, {GrComboBox}, {220}), 290);
  filler_.AddControl(bg, NewLabelledBoxRow(bg, "BronRow", "Bron", 54, {BronBox}, {220}), 290);

  // The period and option panels of the two data pages.
  const auto box = [this](const QString& name, const char* header, const char* tip) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setToolTip(QString::fromUtf8(header) + "\n" + QString::fromUtf8(tip));
    connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { MaandDateRange(true, true); });
    return c;
  };
  const char* const overzicht[2] = {"jaar en maandsaldo's overzicht", "inkomsten- en uitgavenverdeling overzicht"};
  for (int t = 0; t < 2; ++t) {
    TRibPage* page = Pages[static_cast<std::size_t>(t + 1)];
    const QString suffix = t == 0 ? "" : "2";
    const std::string what = std::string(" voor het ") + overzicht[t] + " selecteren";
    QComboBox* sj = box("StartJaarCB" + suffix, "Startjaar", ("Startjaar" + what).c_str());
    QComboBox* sm = box("StartMaandCB" + suffix, "Startmaand", ("Startmaand" + what).c_str());
    QComboBox* ej = box("EindJaarCB" + suffix, "Eindjaar", ("Eindjaar" + what).c_str());
    QComboBox* em = box("EindMaandCB" + suffix, "Eindmaand", ("Eindmaand" + what).c_str());
    (t == 0 ? StartJaarCB : StartJaarCB2) = sj;
    (t == 0 ? StartMaandCB : StartMaandCB2) = sm;
    (t == 0 ? EindJaarCB : EindJaarCB2) = ej;
    (t == 0 ? EindMaandCB : EindMaandCB2) = em;
    TRibPanel* panel = page->AddPanel(QString("Instellingen_Panel%1").arg(t + 1), "Instellingen");
    panel->SetCollapsedImageNumber(joiBoekjaar);
    // One row a date: its year and its month.
    filler_.AddControl(panel, NewLabelledBoxRow(panel, "StartRow" + suffix, "Startjaar", 54, {sj, sm}, {64, 96}), 226);
    filler_.AddControl(panel, NewLabelledBoxRow(panel, "EindRow" + suffix, "Eindjaar", 54, {ej, em}, {64, 96}), 226);
    filler_.EndColumn(panel);
    filler_.AddButton(panel, SelectBoekJaar, 'L');
    filler_.AddButton(panel, JO_PrevYear, 'M');
    filler_.AddButton(panel, JO_NextYear, 'M');
    filler_.EndColumn(panel);
    filler_.AddControl(panel, NewActionCheckBox(JaarOZ_Netto, panel, "JaarOZ_NettoCB" + suffix), 200);
    QAction* second = t == 0 ? JaarOZ_OSBinnenGroep : Verd_UseGroups;
    filler_.AddControl(panel, NewActionCheckBox(second, panel, second->objectName() + "CB"), 200);
    TRibPanel* charts = page->AddPanel(QString("Grafieken_Panel%1").arg(t + 1), "Grafieken");
    charts->SetCollapsedImageNumber(t == 0 ? joiChart : joiPie);
    filler_.AddButton(charts, t == 0 ? JaarOZ_MaandsaldosGrafiek : Verdeling_Verdeling_graph, 'M');
    filler_.AddButton(charts, t == 0 ? JaarOZ_jaarsaldosGrafiek : Verdeling_PerMaand_Grafiek, 'M');
  }

  // "Tools".
  TRibPanel* tools = Pages[joTools]->AddPanel("Tools_Panel", "Tools");
  filler_.AddButton(tools, Tools_Decimalen, 'L');
  filler_.AddButton(tools, Tools_Overschrijvingen, 'L');
  filler_.AddButton(tools, Tools_Print, 'L');
  tools->SetCollapsedImageNumber(joiList);

  RibPageControl1->OnChange = [this](int page) {
    if (Ready) RibPageControl1Change(page);
  };
  FinishRibbon();
}

}  // namespace kv
