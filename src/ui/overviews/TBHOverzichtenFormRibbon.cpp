// The accounting overviews window's ribbon: its five tabs with the period, option, chart and
// field groups, the actions behind them and their pictures.
#include <QAction>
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

// One colour for each kind of command, used in the picture table below.
constexpr QRgb kBHPeriod = 0x2E8B57, kBHOptions = 0x2F6DB5, kBHChart = 0xD2691E, kBHTools = 0x4F6272;

// The values are indexes into kBHOverzichtenGlyphs, so a new picture goes in at the same place in
// both. bhiImageCount must stay last, as it is the number of pictures, now 11.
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
// Catches a picture missing or too many, but not two that have changed places; the order has to be
// kept by hand.
static_assert(sizeof(kBHOverzichtenGlyphs) / sizeof(kBHOverzichtenGlyphs[0]) == bhiImageCount, "one picture per index");

// Two boxes side by side, "van" and "t/m".
QWidget* BHBoxRow(QWidget* parent, const QString& name, QComboBox* a, QComboBox* b, int width) {
  // The caller's panel is the parent of the row, and the row becomes the parent of its boxes. With
  // b null the row holds a single box and no "t/m".
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  // The boxes are made as children of the window; from here they belong to the row and show and
  // hide with it.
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
  // Takes up the spare width, so a single box of 64 in a row of 220 stays at the left.
  l->addStretch();
  return row;
}

}  // namespace

// Fills the action members of the window. Most handlers first write the new choice into State and
// then call the method that shows it, because the fill reads State and not the actions.
void TBHOverzichtenForm::BuildActions() {
  // Every command folds a minimised ribbon back first; a screen tip is the hint alone.
  FoldsRibbonBack = true;
  HintTips = true;
  // The handlers made below keep the addresses of these fields. They stay valid because State is a
  // member of the window and is not moved.
  TBHOpties& o = State.Opties;
  // Shared by "Jaren" and "Maanden": the mode is read from one of the two, so it comes out right
  // whichever was chosen. The boxes are not read, only filled again from State.
  const auto period = [this]() {
    State.MonthsMode = Periode_Maanden->isChecked();
    SetYearMonthMode(false, true);
  };
  // An option of the overview: its field follows the tick, then the tab is filled again.
  const auto option = [this](QAction* const& action, bool& field) {
    // The action is taken by reference to the member pointer: MakeActions has yet to fill that
    // pointer when this handler is made, and a copy would stay null.
    return [this, &action, f = &field]() {
      *f = action->isChecked();
      // FillOverzicht does nothing while Filling, but the field has been set by then, so a later
      // fill uses the new choice.
      FillOverzicht();
      UpdateCaption(State.CurTab);
    };
  };
  // One of the extra columns of the transfers tab, with the columns' widths kept.
  const auto osField = [this](int f, const char* name, const char* caption) {
    // The number f, 0 to 6, is the place of the field in OSFields and in Opties.ExtraFields alike,
    // and also the command's tag, so the three must keep one numbering.
    return TRibbonCommand{.action = &OSFields[static_cast<std::size_t>(f)], .name = name, .caption = caption,
                          .image = bhiOption,
                          .run = [this, f]() {
                            // The widths are stored while the grid still has its old columns, then
                            // the field changes and the grid is filled, and last the widths go
                            // back onto the new columns. Storing after the fill would record the
                            // widths of the new columns instead.
                            StoreOSColWidths();
                            State.Opties.ExtraFields[static_cast<std::size_t>(f)] =
                                OSFields[static_cast<std::size_t>(f)]->isChecked();
                            FillOverzicht();
                            RestoreOSColWidths();
                          },
                          .checkable = true, .tag = f};
  };
  // A tick option with the common handler. It takes the address of the member pointer, as the
  // action is created later, and the field in Opties that the tick sets.
  const auto checkbox = [&](QAction** action, const char* name, const char* caption, bool& field,
                            const char* hint = "") {
    return TRibbonCommand{.action = action, .name = name, .caption = caption, .tip = hint, .image = bhiOption,
                          .run = option(*action, field), .checkable = true};
  };
  // Entries without member names follow the order action, name, caption, tip, image, handler,
  // checkable, shortcut. "Vorig jaar", for example, ends in false, "Ctrl+H": not checkable, with
  // that key.
  MakeActions({
      // The period.
      {.action = &Periode_Jaren, .name = "Periode_Jaren", .caption = "Jaren", .image = bhiYears, .run = period,
       .group = 1, .checked = true},
      {.action = &Periode_Maanden, .name = "Periode_Maanden", .caption = "Maanden", .image = bhiMonths, .run = period,
       .group = 1},
      {&Periode_JanDec, "Periode_JanDec", "Januari -\r\nDecember", "Selecteer januari t/m december als periode.",
       bhiJanDec,
       [this]() {
         // The months go into State and SetYearMonthMode is told not to read the boxes; reading
         // them would put the old selection back over 1 and 12. The year and the mode stay as they
         // are.
         State.StartMonth = 1;
         State.EndMonth = 12;
         SetYearMonthMode(false, true);
       },
       false, "Ctrl+B"},
      {&Periode_VorigJaar, "Periode_VorigJaar", "Vorig jaar", "Start- en eindjaar met 1 jaar verlagen", bhiPrev,
       [this]() { StepYear(false); }, false, "Ctrl+H"},
      {&Periode_VolgendJaar, "Periode_VolgendJaar", "Volgend jaar", "Start- en eindjaar met 1 jaar verhogen", bhiNext,
       [this]() { StepYear(true); }, false, "Ctrl+J"},
      // The options of each tab.
      checkbox(&Opties_Vermogen_RekTot, "Opties_Vermogen_RekTot", "Totaal rekeningen", o.RekTot),
      checkbox(&Opties_Vermogen_TotRestwaarde, "Opties_Vermogen_TotRestwaarde", "Totaal restwaarde bezittingen",
               o.TotRestwaarde),
      checkbox(&Opties_Vermogen_TotBelf, "Opties_Vermogen_TotBelf", "Totaal beleggingsfondsen", o.TotBelf),
      checkbox(&Optie_GebruikHoofdgroepen, "Optie_GebruikHoofdgroepen", "Gebruik Hoofdgroepen", o.UseMainGroups,
               "Hoofdgroepen weergeven in plaats van alle losse bronnen in die groep"),
      checkbox(&Optie_Percentages, "Optie_Percentages", "Percentages", o.ShowPercentages),
      {&Optie_Horizontaal, "Optie_Horizontaal", "Horizontaal",
       "Inkomsten en uitgaven horizontaal = boven elkaar weergeven. Indien uitgeschakeld worden de tabellen naast "
       "elkaar weergegeven",
       -1,
       [this]() {
         // Only the arrangement of the grids changes, so there is no refill.
         State.Opties.Stacked = Optie_Horizontaal->isChecked();
         ApplyStacking();
       },
       true},
      checkbox(&Optie_BelfTotals, "Optie_BelfTotals", "Beleggingsfonds rendementen", o.BelfTotals),
      checkbox(&Optie_NettoBelfondsTotals, "Optie_NettoBelfondsTotals", "Netto Beleggingsfonds-totalen",
               o.NetFundTotals),
      {&Optie_Totalen, "Optie_Totalen", "Totalen", "", bhiOption,
       [this, fill = option(Optie_Totalen, o.Totalen)]() {
         // Runs the common handler first, which sets Opties.Totalen and fills the tab, and then
         // shows the totals chart command only while the totals are on.
         fill();
         Grafiek_Totalen->setVisible(State.Opties.Totalen);
       },
       true},
      checkbox(&Optie_GemPerMaand, "Optie_GemPerMaand", "Gemiddelde per maand", o.GemPerMaand),
      checkbox(&Optie_OS_Totalen, "Optie_OS_Totalen", "Totalen", o.OSTotalen),
      checkbox(&Optie_OS_NoOS, "Optie_OS_NoOS", "Bronnen zonder overschrijvingen", o.OSNoOS),
      osField(0, "OSFields_Bronsaldo", "Bronsaldo"),
      osField(1, "OSFields_GroepSaldo", "Groepsaldo"),
      osField(2, "OSFields_Relatie", "Relatie"),
      osField(3, "OSFields_Code", "Code"),
      osField(4, "OSFields_RekeningNummer", "Rekeningnummer"),
      osField(5, "OSFields_TegenRekening", "TegenRekeningnummer"),
      osField(6, "OSFields_Opmerking", "Opmerking"),
      checkbox(&Optie_Saldos_GroepBronnen, "Optie_Saldos_GroepBronnen", "Groepbronnen", o.GroepBronnen),
      checkbox(&Optie_Saldos_JaarMaandSaldos, "Optie_Saldos_JaarMaandSaldos", "Start- en eindsaldos",
               o.StartEindSaldos),
      // The charts.
      {&Vermogen_Rekeningen_Grafiek, "Vermogen_Rekeningen_Grafiek", "Rekeningen en beleggingsfondsen", "", bhiChart,
       [this]() { ShowVermogenChart(0); }},
      {&Vermogen_Vermogen_Grafiek, "Vermogen_Vermogen_Grafiek", "Vermogens-bronnen", "", bhiChart,
       [this]() { ShowVermogenChart(1); }},
      {&Vermogen_Leningen_Grafiek, "Vermogen_Leningen_Grafiek", "Leningen", "", bhiChart,
       [this]() { ShowVermogenChart(2); }},
      {&Vermogen_JaarGrafiek, "Vermogen_JaarGrafiek", "Totaal\r\nsaldo's", "", bhiChart,
       [this]() { ShowVermogenChart(3); }},
      {&Grafiek_Verdeling, "Grafiek_Verdeling", "Verdeling", "", bhiPie,
       [this]() {
         // Each time the chart is asked for, negative values may be warned about again.
         NegativesWarned = false;
         ShowInkUitVerdMultiYearGraph();
       }},
      {&Grafiek_Totalen, "Grafiek_Totalen", "Totalen", "", bhiPie,
       [this]() {
         NegativesWarned = false;
         ShowTotalenChart();
       }},
      {&Grafiek_Saldos, "Grafiek_Saldos", "Saldo's",
       "Grafiek met de saldo's van de geselteerde bronnen weergeven. (alleen bronnen binnen 1 groep kunnen "
       "weergegeven worden)",
       bhiChart, [this]() { ShowSaldosChart(); }},
      // "Tools".
      {&Overschrijvingen, "Overschrijvingen", "Overschrijvingen", "", bhiList, [this]() { OverschrijvingenExecute(); },
       false, "Ctrl+O"},
      {&Decimalen, "Decimalen", "Decimalen", "Bedragen afronden op euro's of centen weergeven", bhiDecimals,
       [this]() {
         // Changes how amounts are shown without filling again. The choice is stored and applied
         // also while Filling; only the sizing of the columns is skipped then.
         State.Opties.Decimalen = Decimalen->isChecked();
         ApplyDecimals();
         if (Filling) return;
         if (State.CurTab == bhVermogen) {
           // Amounts with or without cents differ in width, so the columns are sized anew. Each
           // grid is sized by itself first, and only then are the widths of the three brought into
           // line.
           for (TKVGrid* g : {IBGrid, UBGrid, LOGrid}) g->AutoSizeGrid(true);
           SyncColWidths();
         } else if (State.CurTab == bhVerdeling) {
           IBGrid->AutoSizeGrid(true);
           UBGrid->AutoSizeGrid(true);
           // Comes after both grids are sized, since sizing them sets their widths anew.
           EqualizeColWidths();
         } else if (State.CurTab == bhSaldos) {
           UBGrid->AutoSizeGrid(true);
         }
       },
       true, "Ctrl+D"},
      {&Print_tabel, "Print_tabel", "Tabellen\r\nprinten", "", bhiPrint, [this]() { PrintTabel(); }, false, "Ctrl+P"},
  });
}

// Needs BuildActions to have run: the buttons, radio buttons and check boxes are made from the
// action pointers, which are null until then.
void TBHOverzichtenForm::BuildRibbon() {
  NewRibbon(kBHOverzichtenTag, session_.Regional, kBHOverzichtenGlyphs, 0.5);
  const char* const pageNames[5] = {"VermogenTab", "VerdelingTab", "OverschrijvingenTab", "SaldosTab", "ToolsTab"};
  for (int t = 0; t < 5; ++t)
    Tabs[static_cast<std::size_t>(t)] = RibPageControl1->AddPage(pageNames[t], kBHTabCaptions[static_cast<std::size_t>(t)]);

  // The period group of each overview tab.
  const char* const suffix[4] = {"2", "", "2", "3"};  // of the year boxes
  // The month boxes of tab 0 take "4" because tab 2 already uses "2". Tab 0 thus has VYCB2 and
  // TYCB2 beside VMCB4, TMCB4 and MYCB4. The "2" for years at tab 2 clashes with nothing, as that
  // tab makes no year boxes.
  const char* const monthSuffix[4] = {"4", "", "2", "3"};
  // Tabs 0 to 3 only; the tools tab has no period.
  for (int t = 0; t < 4; ++t) {
    TRibPage* page = Tabs[static_cast<std::size_t>(t)];
    TRibPanel* panel = page->AddPanel(QString("Periode_Panel%1").arg(t), "Periode");
    panel->SetCollapsedImageNumber(bhiYears);
    TBoxes& b = Boxes[static_cast<std::size_t>(t)];
    const auto box = [this](const QString& name, int rows) {
      auto* c = new QComboBox(this);
      c->setObjectName(name);
      c->setMaxVisibleItems(rows);
      // The activated signal comes only from a choice by the user, not from a change made in code.
      // Filling the boxes again from SetYearMonthMode therefore does not call it a second time, as
      // currentIndexChanged would.
      connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { SetYearMonthMode(true, true); });
      return c;
    };
    // The transfers tab has no choice between years and months. Its StartYear and EndYear stay
    // null, so code that goes over Boxes must test them before use.
    if (t != bhOverschrijvingen) {
      // The three tabs with these radio buttons share the same two actions, so switching the mode
      // on one tab switches it on the others.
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
    // A null second box gives the year of the months a row of its own, without "t/m".
    filler_.AddControl(panel, BHBoxRow(panel, QString("MaandJaarRow%1").arg(t), b.MonthYear, nullptr, 64), 220);
    filler_.EndColumn(panel);
    if (t != bhOverschrijvingen)
      AddButtons(panel, {{Periode_JanDec, 'L'}, {Periode_VorigJaar, 'M'}, {Periode_VolgendJaar, 'M'}});
    else
      AddButtons(panel, {{Periode_JanDec, 'L'}});
  }

  const auto checks = [this](TRibPanel* panel, std::initializer_list<QAction*> actions, int width) {
    for (QAction* a : actions) {
      // At most three boxes go in a column: the seven options of tab 1 are laid out as 3, 3 and 1.
      // Testing before adding means that exactly three, as on tab 0, leave no empty column behind.
      if (filler_.Stacked(panel) == 3) filler_.EndColumn(panel);
      // The check box is named after its action, so Optie_Totalen gives "Optie_TotalenCB"; the
      // action must have its objectName by now.
      filler_.AddControl(panel, NewActionCheckBox(a, panel, a->objectName() + "CB"), width);
    }
    panel->SetCollapsedImageNumber(bhiOption);
  };
  // "Vermogen".
  checks(Tabs[0]->AddPanel("Opties_Panel0", "Opties"),
         {Opties_Vermogen_RekTot, Opties_Vermogen_TotBelf, Opties_Vermogen_TotRestwaarde}, 210);
  AddButtons(Tabs[0]->AddPanel("Grafieken_Panel0", "Grafieken"),
             {{Vermogen_Rekeningen_Grafiek, 'M'}, {Vermogen_Vermogen_Grafiek, 'M'}, {Vermogen_Leningen_Grafiek, 'M'},
              {Vermogen_JaarGrafiek, 'L'}},
             bhiChart);
  // "Inkomsten en Uitgavenverdeling".
  checks(Tabs[1]->AddPanel("Opties_Panel1", "Opties"),
         {Optie_GebruikHoofdgroepen, Optie_Percentages, Optie_Horizontaal, Optie_BelfTotals, Optie_NettoBelfondsTotals,
          Optie_Totalen, Optie_GemPerMaand},
         210);
  AddButtons(Tabs[1]->AddPanel("Grafieken_Panel1", "Grafieken"), {{Grafiek_Verdeling, 'L'}, {Grafiek_Totalen, 'L'}},
             bhiPie);
  TRibPanel* legenda = Tabs[1]->AddPanel("Legenda_Panel", "Legenda");
  for (const char* text : {"* = &Gemengde groep", "&N/P = + en - saldo's"}) {
    // The ampersand is taken out of the text, so "&N/P" is shown as "N/P"; these labels belong to
    // no control that a shortcut key could reach.
    auto* l = new QLabel(QString(text).remove('&'), legenda);
    filler_.AddControl(legenda, l, 150);
  }
  // "Hoofdgroep- en Bronoverschrijvingen".
  checks(Tabs[2]->AddPanel("Opties_Panel2", "Opties"), {Optie_OS_NoOS, Optie_OS_Totalen}, 230);
  TRibPanel* velden = Tabs[2]->AddPanel("Velden_Panel", "Velden");
  // Listed in the order of the OSFields numbers, which is also the order in which the boxes fill
  // the columns.
  checks(velden, {OSFields[0], OSFields[1], OSFields[2], OSFields[3], OSFields[4], OSFields[5], OSFields[6]}, 170);
  // "Hoofdgroep- en Bronsaldo's".
  checks(Tabs[3]->AddPanel("Opties_Panel3", "Opties"), {Optie_Saldos_GroepBronnen, Optie_Saldos_JaarMaandSaldos}, 190);
  AddButtons(Tabs[3]->AddPanel("Grafieken_Panel3", "Grafieken"), {{Grafiek_Saldos, 'L'}}, bhiChart);
  // "Tools".
  AddButtons(Tabs[4]->AddPanel("Tools_Panel", "Tools"), {{Overschrijvingen, 'L'}, {Decimalen, 'L'}, {Print_tabel, 'L'}},
             bhiList);

  // Filling starts as true, so page changes during the building of the window do not fill
  // anything. The handler acts only once Filling has been cleared.
  RibPageControl1->OnChange = [this](int page) {
    if (!Filling) RibPageControl1Change(page);
  };
  // Comes last, when the pages, their panels and the change handler are all in place.
  FinishRibbon();
}

}  // namespace kv
