// The report window's commands and its ribbon: the tabs "Bestand", "Bewerken", "Tools", "Zoeken"
// and "Help" with their panels, each command an action of the window, and the boxes of the
// worksheet's size and fixed rows and columns.
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <string>
#include <utility>

#include "ui/components/controls/ColorButton.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/reports/TReportCharts.h"
#include "ui/reports/TReportFiles.h"
#include "ui/reports/TReportRowsColumns.h"
#include "ui/reports/TReportForm.h"

namespace kv {

namespace {

constexpr QRgb kRapFile = 0x2F6DB5, kRapEdit = 0x2E8B57, kRapFormat = 0xD2691E, kRapTools = 0x4F6272;

enum TRapImage : int { riFile, riPrint, riCopy, riCut, riPaste, riDelete, riEdit, riWizard, riBold, riItalic,
                       riUnderline, riAlign, riFont, riAmount, riDate, riDecimals, riLine, riMerge, riChart, riRows,
                       riList, riRecalc, riSearch, riHelp, riImageCount };

constexpr TRibbonGlyph kReportGlyphs[] = {
    {"\xE2\x96\xA4", kRapFile},    // riFile
    {"P", kRapFile},               // riPrint
    {"\xE2\x9D\x90", kRapEdit},    // riCopy
    {"\xE2\x9C\x82", kRapEdit},    // riCut
    {"\xE2\x96\xA3", kRapEdit},    // riPaste
    {"\xE2\x9C\x95", kRapEdit},    // riDelete
    {"\xE2\x9C\x8E", kRapEdit},    // riEdit
    {"fx", kRapEdit},              // riWizard
    {"B", kRapFormat},             // riBold
    {"I", kRapFormat},             // riItalic
    {"U", kRapFormat},             // riUnderline
    {"\xE2\x89\xA1", kRapFormat},  // riAlign
    {"A", kRapFormat},             // riFont
    {"\xE2\x82\xAC", kRapFormat},  // riAmount
    {"31", kRapFormat},            // riDate
    {",00", kRapFormat},           // riDecimals
    {"\xE2\x96\xA1", kRapFormat},  // riLine
    {"\xE2\x87\x94", kRapFormat},  // riMerge
    {"\xE2\x88\xA0", kRapTools},   // riChart
    {"\xE2\x96\xA6", kRapTools},   // riRows
    {"\xE2\x98\xB0", kRapTools},   // riList
    {"\xE2\x86\xBB", kRapTools},   // riRecalc
    {"?", kRapTools},              // riSearch
    {"H", kRapTools},              // riHelp
};
static_assert(sizeof(kReportGlyphs) / sizeof(kReportGlyphs[0]) == riImageCount, "one picture per index");

// Each command of `table` runs its routine on the part `part` holds when it is triggered (the
// part may be made after the commands).
template <class TPart, std::size_t N>
void ConnectCommands(TReportForm* form, TPart* const& part, const std::pair<const char*, void (TPart::*)()> (&table)[N]) {
  for (const auto& [name, handler] : table)
    QObject::connect(form->Command(name), &QAction::triggered, form, [&part, h = handler]() { (part->*h)(); });
}

}  // namespace

QAction* TReportForm::MakeAction(const char* name, const char* caption, const char* tip, int image, bool checkable) {
  auto* a = new QAction(QString::fromUtf8(caption), this);
  a->setObjectName(name);
  a->setCheckable(checkable);
  a->setShortcutContext(Qt::WindowShortcut);
  a->setToolTip(QString::fromUtf8(caption) + "\n" + QString::fromUtf8(tip));
  if (image >= 0) SetActionImageIndex(a, image);
  // Every command first folds a dropped-down minimised ribbon away.
  connect(a, &QAction::triggered, this, [this]() {
    if (RibPageControl1 && RibPageControl1->RibbonMinimized()) RibPageControl1->CollapseRibbon();
  });
  addAction(a);
  return a;
}

QAction* TReportForm::Command(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void TReportForm::Act(const char* name, void (TReportForm::*handler)()) {
  connect(Command(name), &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
}

void TReportForm::BuildActions() {
  // Bestand.
  MakeAction("BestandNieuw", "Nieuw", "Nieuw rapport", riFile);
  MakeAction("OpenReportFile", "Openen", "Rapport openen", riFile);
  MakeAction("FileSave", "Opslaan", "Rapport opslaan", riFile);
  MakeAction("FileSaveAs", "Opslaan\r\nals", "Rapport opslaan als", riFile);
  MakeAction("OpenBackup", "Backup\r\nopenen", "Back-up van het rapport openen", riFile);
  MakeAction("ChangeReportPassword", "Wachtwoord\r\nwijzigen", "Wachtwoord van het rapport wijzigen", riFile);
  MakeAction("BestandPrint", "Printen", "Rapport printen <CTRL P>", riPrint)->setShortcut(QKeySequence("Ctrl+P"));
  MakeAction("AddToFavorites", "Huidig rapport toevoegen", "Huidig rapport toevoegen aan de favorieten", riFile);
  MakeAction("FavoriteOpen", "Favoriet\r\nopenen", "Een favoriet rapport openen", riFile);
  MakeAction("DeleteReport", "Huidig rapport uit favorieten lijst verwijderen", "Uit de favorieten verwijderen", riFile);
  // Bewerken.
  MakeAction("CopyData", "Kopi\xC3\xABren", "Selectie kopi\xC3\xABren <CTRL C>", riCopy)->setShortcut(QKeySequence("Ctrl+C"));
  MakeAction("Knippen", "Knippen", "Selectie knippen <CTRL X>", riCut)->setShortcut(QKeySequence("Ctrl+X"));
  MakeAction("Plakken", "Plakken", "Selectie plakken (formules en formaten) <CTRL V>", riPaste)
      ->setShortcut(QKeySequence("Ctrl+V"));
  MakeAction("PlakkenFormules", "Formules Plakken", "Alleen de formules plakken", riPaste);
  MakeAction("PlakkenFormats", "Formaten Plakken", "Alleen de formaten plakken", riPaste);
  MakeAction("PlakkenWaarden", "Waarden Plakken", "Alleen de waarden plakken", riPaste);
  MakeAction("Verwijderen", "Verwijderen", "Inhoud van de geselecteerde cellen verwijderen <DEL>", riDelete);
  MakeAction("EditFormula", "Bewerken", "Cel bewerken <F2>", riEdit)->setShortcut(QKeySequence("F2"));
  MakeAction("FormulaWizard", "Wizard", "Formule wizard weergeven", riWizard, true);
  MakeAction("AlignLeft", "Links uitlijnen", "Links uitlijnen", riAlign);
  MakeAction("AlignMiddle", "Midden uitlijnen", "Midden uitlijnen", riAlign);
  MakeAction("AlignRight", "Rechts uitlijnen", "Rechts uitlijnen", riAlign);
  MakeAction("FontBold", "Font vet (bold)", "Vet <CTRL B>", riBold)->setShortcut(QKeySequence("Ctrl+B"));
  MakeAction("FontItalic", "Font cursief (italic)", "Cursief <CTRL I>", riItalic)->setShortcut(QKeySequence("Ctrl+I"));
  MakeAction("FontUnderline", "Font onderstreept", "Onderstreept <CTRL U>", riUnderline)
      ->setShortcut(QKeySequence("Ctrl+U"));
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    MakeAction(("SetFont" + n).c_str(), "Instellen", ("Font " + n + " voor de selectie").c_str(), riFont);
    MakeAction(("FontChange" + n).c_str(), "Wijzigen", ("Font " + n + " wijzigen").c_str(), riFont);
  }
  MakeAction("FormatBedrag", "Bedrag", "Als bedrag weergeven", riAmount);
  MakeAction("FormatDatum", "Datum", "Als datum weergeven", riDate);
  MakeAction("FormatDecimalen", "Aantal\r\ndecimalen", "Aantal decimalen instellen", riDecimals);
  const char* const sides[4] = {"links", "rechts", "boven", "onder"};
  const char* const sideNames[4] = {"Left", "Right", "Top", "Bottom"};
  for (int i = 0; i < 4; ++i) {
    MakeAction((std::string("SL") + sideNames[i]).c_str(), (std::string("Enkele lijn ") + sides[i]).c_str(), "", riLine);
    MakeAction((std::string("DL") + sideNames[i]).c_str(), (std::string("Dubbele lijn ") + sides[i]).c_str(), "", riLine);
  }
  MakeAction("SLAll", "Enkele lijn rondom", "", riLine);
  MakeAction("DLAll", "Dubbele lijn rondom", "", riLine);
  for (int k = 1; k <= 4; ++k)
    MakeAction(("BGCol" + std::to_string(k)).c_str(), ("Achtergrond kleur " + std::to_string(k)).c_str(),
               "De selectie krijgt deze achtergrond kleur", riBold);
  MakeAction("NoLine", "Verwijder\r\nalle lijnen", "Alle lijnen van de selectie verwijderen", riLine);
  MakeAction("RijNieuw", "Rij invoegen", "", riRows);
  MakeAction("RijDelete", "Rij verwijderen", "", riRows);
  MakeAction("KolomNieuw", "Kolom invoegen", "", riRows);
  MakeAction("KolomDelete", "Kolom verwijderen", "", riRows);
  MakeAction("KolomBreedte", "Kolombreedte", "", riRows);
  MakeAction("RijHoogte", "Rijhoogte", "", riRows);
  MakeAction("Merge", "Cellen\r\nsamenvoegen", "Cellen samenvoegen of splitsen", riMerge);
  // Tools.
  MakeAction("AddGraph", "Grafiek\r\ninvoegen", "Grafiek invoegen <CTRL G>", riChart)->setShortcut(QKeySequence("Ctrl+G"));
  MakeAction("GraphSettings", "Instellingen", "", riChart);
  MakeAction("ChangeSeries", "Series wijzigen", "", riChart);
  MakeAction("MoveGraph", "Verplaatsen naar selectie", "", riChart);
  MakeAction("DelGraph", "Verwijderen", "", riChart);
  MakeAction("AdjustRowsAndColumns", "Aanpassen", "", riRows);
  MakeAction("FixedColRijAanUit", "Vaste Rijen\r\nen Kolommen", "", riRows, true);
  MakeAction("InsertList", "Lijst\r\ninvoegen", "Een lijst van bronnen, groepen of beleggingsfondsen invoegen", riList);
  MakeAction("Recalc", "Rapport\r\nherberekenen", "Alle cellen opnieuw berekenen", riRecalc);
  MakeAction("StayOnTop", "Altijd op\r\nvoorgrond", "Het rapport altijd boven het hoofdvenster houden", riRecalc, true);
  MakeAction("RPSToStandard", "Instellingen als Standard opslaan", "", riFile);
  // Zoeken.
  MakeAction("ZK_Zoek", "Zoeken", "Zoeken in het rapport", riSearch);
  MakeAction("ZK_next", "Volgende\r\nzoeken", "Volgende zoeken", riSearch);
  MakeAction("ZK_SenR", "Zoeken en\r\nvervangen", "Zoeken en vervangen in de formules", riSearch);
  // Help.
  MakeAction("HelpGeneral", "Algemeen", "", riHelp);
  MakeAction("HelpFormulas", "Formules", "", riHelp);
  MakeAction("HelpGraphs", "Grafieken", "", riHelp);
  MakeAction("Errors", "Foutmeldingen", "", riHelp);
  // The grid's popup.
  MakeAction("GridOpties1", "Tabel Opties", "", -1);

  // The favourites' menu entries (shown by UpdateFavoritesMenu).
  for (int i = 1; i <= 15; ++i) {
    QAction* a = MakeAction(("FavRap" + std::to_string(i)).c_str(), "", "", riFile);
    a->setData(1000 + i);
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, i]() { Files->FavRapExecute(i); });
  }
  const std::pair<const char*, void (TReportFiles::*)()> fileCommands[] = {
      {"BestandNieuw", &TReportFiles::BestandNieuwExecute},
      {"OpenReportFile", &TReportFiles::OpenReportFileExecute},
      {"FileSave", &TReportFiles::FileSaveExecute},
      {"FileSaveAs", &TReportFiles::FileSaveAsExecute},
      {"OpenBackup", &TReportFiles::OpenBackupExecute},
      {"ChangeReportPassword", &TReportFiles::ChangeReportPasswordExecute},
      {"RPSToStandard", &TReportFiles::RPSToStandardExecute},
      {"AddToFavorites", &TReportFiles::AddToFavoritesExecute},
      {"FavoriteOpen", &TReportFiles::FavoriteOpenExecute},
      {"DeleteReport", &TReportFiles::DeleteReportExecute}};
  ConnectCommands(this, Files, fileCommands);
  const std::pair<const char*, void (TReportRowsColumns::*)()> shapeCommands[] = {
      {"RijNieuw", &TReportRowsColumns::RijNieuwExecute},
      {"RijDelete", &TReportRowsColumns::RijDeleteExecute},
      {"KolomNieuw", &TReportRowsColumns::KolomNieuwExecute},
      {"KolomDelete", &TReportRowsColumns::KolomDeleteExecute},
      {"KolomBreedte", &TReportRowsColumns::KolomBreedteExecute},
      {"RijHoogte", &TReportRowsColumns::RijHoogteExecute},
      {"AdjustRowsAndColumns", &TReportRowsColumns::AdjustRowsAndColumnsExecute},
      {"FixedColRijAanUit", &TReportRowsColumns::FixedColRijAanUitExecute}};
  ConnectCommands(this, RowsColumns, shapeCommands);
  const std::pair<const char*, void (TReportCharts::*)()> chartCommands[] = {
      {"AddGraph", &TReportCharts::AddGraphExecute},
      {"GraphSettings", &TReportCharts::GraphSettingsExecute},
      {"ChangeSeries", &TReportCharts::ChangeSeriesExecute},
      {"MoveGraph", &TReportCharts::MoveGraphExecute},
      {"DelGraph", &TReportCharts::DelGraphExecute}};
  ConnectCommands(this, ChartPart, chartCommands);

  Act("BestandPrint", &TReportForm::BestandPrintExecute);
  connect(Command("CopyData"), &QAction::triggered, this, [this]() { CutCopyExecute(false); });
  connect(Command("Knippen"), &QAction::triggered, this, [this]() { CutCopyExecute(true); });
  connect(Command("Plakken"), &QAction::triggered, this, [this]() { PasteCells(true, true, false); });
  connect(Command("PlakkenFormules"), &QAction::triggered, this, [this]() { PasteCells(true, false, false); });
  connect(Command("PlakkenFormats"), &QAction::triggered, this, [this]() { PasteCells(false, true, false); });
  connect(Command("PlakkenWaarden"), &QAction::triggered, this, [this]() { PasteCells(false, false, true); });
  Act("Verwijderen", &TReportForm::VerwijderenExecute);
  connect(Command("EditFormula"), &QAction::triggered, this, [this]() {
    EditBar->setFocus();
    EditBar->end(false);
  });
  Act("FormulaWizard", &TReportForm::WizardToggle);
  const auto format = [this](const char* name, std::function<void(const TGridRect&)> change) {
    connect(Command(name), &QAction::triggered, this, [this, change]() { FormatCommand(change); });
  };
  format("AlignLeft", [this](const TGridRect& s) { editor_.Align(s, raLeft); });
  format("AlignMiddle", [this](const TGridRect& s) { editor_.Align(s, raMiddle); });
  format("AlignRight", [this](const TGridRect& s) { editor_.Align(s, raRight); });
  format("FontBold", [this](const TGridRect& s) { editor_.ToggleCellFlag(s, cfBold); });
  format("FontItalic", [this](const TGridRect& s) { editor_.ToggleCellFlag(s, cfItalic); });
  format("FontUnderline", [this](const TGridRect& s) { editor_.ToggleCellFlag(s, cfUnderline); });
  format("FormatBedrag", [this](const TGridRect& s) { editor_.ToggleCellFlag(s, cfCurrency); });
  format("FormatDatum", [this](const TGridRect& s) { editor_.ToggleCellFlag(s, cfDate); });
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    format(("SetFont" + n).c_str(), [this, k](const TGridRect& s) { editor_.SetCellFont(s, k); });
    connect(Command(("FontChange" + n).c_str()), &QAction::triggered, this, [this, k]() { FontChangeExecute(k); });
  }
  Act("FormatDecimalen", &TReportForm::DecimalsExecute);
  const uint32_t single[4] = {cfLineLeft, cfLineRight, cfLineTop, cfLineBottom};
  const uint32_t doubles[4] = {cfThickLeft, cfThickRight, cfThickTop, cfThickBottom};
  for (int i = 0; i < 4; ++i) {
    const uint32_t s1 = single[i], d1 = doubles[i];
    format((std::string("SL") + sideNames[i]).c_str(), [this, s1](const TGridRect& s) { editor_.ToggleCellFlag(s, s1); });
    format((std::string("DL") + sideNames[i]).c_str(), [this, d1](const TGridRect& s) { editor_.ToggleCellFlag(s, d1); });
  }
  format("SLAll", [this](const TGridRect& s) { editor_.Outline(s, false); });
  format("DLAll", [this](const TGridRect& s) { editor_.Outline(s, true); });
  format("NoLine", [this](const TGridRect& s) { editor_.RemoveLines(s); });
  format("Merge", [this](const TGridRect& s) { editor_.Merge(s); });
  Act("InsertList", &TReportForm::InsertListExecute);
  Act("Recalc", &TReportForm::CalculateReport);
  Act("StayOnTop", &TReportForm::StayOnTopExecute);
  connect(Command("ZK_Zoek"), &QAction::triggered, this, [this]() { ZoekExecute(false); });
  connect(Command("ZK_next"), &QAction::triggered, this, [this]() { ZoekExecute(true); });
  Act("ZK_SenR", &TReportForm::SenRExecute);
  const std::pair<const char*, int> kReportHelp[] = {
      {"HelpGeneral", 7210}, {"HelpFormulas", 7240}, {"HelpGraphs", 7260}, {"Errors", 7270}};
  for (const auto& [name, context] : kReportHelp) {
    const int c = context;
    connect(Command(name), &QAction::triggered, this, [c]() { FormHost().ShowHelp(c); });
  }
  connect(Command("GridOpties1"), &QAction::triggered, this, [this]() { RGrid->ShowOptionsDialog(false); });
}

void TReportForm::BuildRibbon() {
  RibPageControl1 = new TRibPageControl(this);
  SetUpWindowRibbon(*RibPageControl1, kReportFormTag, session_.Regional, this, kReportGlyphs, 0.5, PNGImageList,
                    PNGImageList_16);
  TRibPage* bestand = RibPageControl1->AddPage("BestandTab", "Bestand");
  TRibPage* bewerken = RibPageControl1->AddPage("BewerkenTab", "Bewerken");
  TRibPage* tools = RibPageControl1->AddPage("ToolsTab", "Tools");
  TRibPage* zoeken = RibPageControl1->AddPage("ZoekenTab", "Zoeken");
  TRibPage* help = RibPageControl1->AddPage("HelpTab", "Help");
  const auto buttons = [this](TRibPanel* panel, std::initializer_list<std::pair<const char*, char>> list) {
    for (const auto& [name, size] : list) filler_.AddButton(panel, Command(name), size);
  };
  TRibPanel* p = bestand->AddPanel("Bestand_Panel", "Bestand");
  p->SetCollapsedImageNumber(riFile);
  buttons(p, {{"BestandNieuw", 'L'}, {"OpenReportFile", 'L'}, {"FileSave", 'L'}, {"FileSaveAs", 'L'},
              {"OpenBackup", 'L'}, {"ChangeReportPassword", 'L'}, {"BestandPrint", 'L'}});
  p = bestand->AddPanel("Favorieten_Panel", "Favorieten");
  p->SetCollapsedImageNumber(riFile);
  buttons(p, {{"FavoriteOpen", 'L'}, {"AddToFavorites", 'M'}, {"DeleteReport", 'M'}});

  p = bewerken->AddPanel("Klembord_Panel", "Klembord");
  p->SetCollapsedImageNumber(riPaste);
  buttons(p, {{"Plakken", 'L'}, {"CopyData", 'M'}, {"Knippen", 'M'}, {"Verwijderen", 'M'}, {"PlakkenFormules", 'M'},
              {"PlakkenFormats", 'M'}, {"PlakkenWaarden", 'M'}});
  p = bewerken->AddPanel("Formule_Panel", "Formule");
  p->SetCollapsedImageNumber(riEdit);
  buttons(p, {{"EditFormula", 'L'}, {"FormulaWizard", 'L'}});
  p = bewerken->AddPanel("Formaat_Panel", "Formaat");
  p->SetCollapsedImageNumber(riBold);
  buttons(p, {{"FontBold", 'S'}, {"FontItalic", 'S'}, {"FontUnderline", 'S'}, {"AlignLeft", 'S'}, {"AlignMiddle", 'S'},
              {"AlignRight", 'S'}, {"FormatBedrag", 'M'}, {"FormatDatum", 'M'}, {"FormatDecimalen", 'L'}});
  p = bewerken->AddPanel("Fonts_Panel", "Fonts");
  p->SetCollapsedImageNumber(riFont);
  buttons(p, {{"SetFont1", 'M'}, {"FontChange1", 'M'}, {"SetFont2", 'M'}, {"FontChange2", 'M'}, {"SetFont3", 'M'},
              {"FontChange3", 'M'}});
  p = bewerken->AddPanel("Kleuren_Panel", "Achtergrond kleur:");
  p->SetCollapsedImageNumber(riBold);
  for (int k = 0; k < 4; ++k) {
    auto* b = new TColorButton(p);
    b->setObjectName(QString("BGCol%1But").arg(k + 1));
    b->setText(QString::number(k + 1));
    b->setToolTip("Achtergrond kleur " + QString::number(k + 1) +
                  "\nKlik: de selectie krijgt deze kleur\nRechter muisknop: kleur wijzigen\n"
                  "Shift + rechter muisknop: toevoegen aan de buttonbar");
    b->SetBackColor(Header.BackColors[static_cast<std::size_t>(k)]);
    QAction* a = Command(("BGCol" + std::to_string(k + 1)).c_str());
    connect(b, &QPushButton::clicked, a, &QAction::trigger);
    connect(a, &QAction::triggered, this, [this, k]() { ColourButtonClick(k + 1); });
    colourButtons_[static_cast<std::size_t>(k)] = b;
    filler_.AddControl(p, b, 40);
  }
  p = bewerken->AddPanel("Lijnen_Panel", "Lijnen");
  p->SetCollapsedImageNumber(riLine);
  buttons(p, {{"SLLeft", 'S'}, {"SLRight", 'S'}, {"SLTop", 'S'}, {"SLBottom", 'S'}, {"SLAll", 'S'}, {"DLLeft", 'S'},
              {"DLRight", 'S'}, {"DLTop", 'S'}, {"DLBottom", 'S'}, {"DLAll", 'S'}, {"NoLine", 'L'}});
  p = bewerken->AddPanel("KolRij_Panel", "Kolommen en Rijen");
  p->SetCollapsedImageNumber(riRows);
  buttons(p, {{"RijNieuw", 'S'}, {"RijDelete", 'S'}, {"KolomNieuw", 'S'}, {"KolomDelete", 'S'}, {"KolomBreedte", 'S'},
              {"RijHoogte", 'S'}, {"Merge", 'L'}});

  p = tools->AddPanel("Grafieken_Panel", "Grafieken");
  p->SetCollapsedImageNumber(riChart);
  buttons(p, {{"AddGraph", 'L'}, {"GraphSettings", 'M'}, {"ChangeSeries", 'M'}, {"MoveGraph", 'M'}, {"DelGraph", 'M'}});
  p = tools->AddPanel("Size_Panel", "Aantal Rijen en Kolommen");
  p->SetCollapsedImageNumber(riRows);
  // Its boxes stay on the ribbon: the panel does not fold into a menu.
  p->SetRibPanelCanCollapse(false);
  TReportRowsColumns::TLinks rows;
  rows.Selection = [this]() { return Selection(); };
  rows.CancelCutCopy = [this](bool redraw) { CancelCutCopy(redraw); };
  rows.SetGridHeaders = [this]() { SetGridHeaders(); };
  rows.CalculateReport = [this]() { CalculateReport(); };
  rows.Command = [this](const char* name) { return Command(name); };
  RowsColumns = new TReportRowsColumns(Sheet, View, editor_, RGrid, Header, *ChartPart, *Files, commandDepth_, filler_, p,
                                       this, rows);
  buttons(p, {{"AdjustRowsAndColumns", 'L'}, {"FixedColRijAanUit", 'L'}});
  p = tools->AddPanel("Lijsten_Panel", "Lijsten");
  p->SetCollapsedImageNumber(riList);
  buttons(p, {{"InsertList", 'L'}});
  p = tools->AddPanel("Opties_Panel", "Opties");
  p->SetCollapsedImageNumber(riRecalc);
  buttons(p, {{"Recalc", 'L'}, {"StayOnTop", 'L'}, {"RPSToStandard", 'M'}});

  p = zoeken->AddPanel("Zoeken_Panel", "Zoeken");
  p->SetCollapsedImageNumber(riSearch);
  buttons(p, {{"ZK_Zoek", 'L'}, {"ZK_next", 'L'}, {"ZK_SenR", 'L'}});
  p = help->AddPanel("Help_Panel", "Help");
  p->SetCollapsedImageNumber(riHelp);
  buttons(p, {{"HelpGeneral", 'L'}, {"HelpFormulas", 'L'}, {"HelpGraphs", 'L'}, {"Errors", 'L'}});
  RibPageControl1->Loaded();
  KeepContentsBelowRibbon(this, *RibPageControl1);
  CenterActionCaptions(this, *RibPageControl1);
}

}  // namespace kv
