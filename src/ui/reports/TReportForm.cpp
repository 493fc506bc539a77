#include "ui/reports/TReportForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/reports/KVReportLists.h"
#include "engine/reports/KVReportTables.h"
#include "ui/components/controls/ColorButton.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/reports/TInsertListsForm.h"
#include "ui/transactions/TOverlijstZoek.h"
#include "ui/transactions/TSearchAndReplaceForm.h"

namespace kv {

namespace {

constexpr QRgb kRapFile = 0x2F6DB5, kRapEdit = 0x2E8B57, kRapFormat = 0xD2691E, kRapTools = 0x4F6272;

enum TRapImage : int { riFile, riPrint, riCopy, riCut, riPaste, riDelete, riEdit, riWizard, riBold, riItalic,
                       riUnderline, riAlign, riFont, riAmount, riDate, riDecimals, riLine, riMerge, riChart, riRows,
                       riList, riRecalc, riSearch, riHelp, riImageCount };

constexpr TRibbonGlyph kReportGlyphs[] = {
    {"\xE2\x96\xA4", kRapFile},    // riFile
    {"P", kRapFile},               // riPrint
    {"\xE2\xA7\x89", kRapEdit},    // riCopy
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

constexpr const char* kReportModule = "KVRapport";
constexpr const char* kNewReportName = "Nieuw.KRP";
// The word of the window's data that keeps whether the wizard is shown.
constexpr std::size_t kWizardWord = 19;

// The commands whose windows or files are not part of the program yet: they stay disabled.
constexpr const char* kReportCommandsToCome[] = {
    "BestandNieuw", "OpenReportFile", "FileSave", "FileSaveAs", "OpenBackup", "ChangeReportPassword",
    "AddToFavorites", "FavoriteOpen", "DeleteReport", "RPSToStandard", "RijNieuw", "RijDelete", "KolomNieuw",
    "KolomDelete", "KolomBreedte", "RijHoogte", "AddGraph", "GraphSettings", "ChangeSeries", "MoveGraph",
    "DelGraph", "AdjustRowsAndColumns", "FixedColRijAanUit"};

bool ReportGridTypes(QChar ch) {
  const ushort c = ch.unicode();
  return c == '#' || c == '$' || c == '%' || (c >= '(' && c <= '9') || (c >= '<' && c <= '?') ||
         (c >= 'A' && c <= '[') || c == ']' || (c >= 'a' && c <= 'z');
}


}  // namespace

// ---- Making the window --------------------------------------------------------------------------

TReportForm::TReportForm(QWidget* owner, Book& book, Session& session, TReportFormContext context)
    : TKZStandaardForm(owner, kReportFormTag),
      book_(book),
      session_(session),
      ctx_(std::move(context)),
      calc_(Sheet, View, functions_, TReportContext{book, session, session.Regional.UserFormatSettings, ""}) {
  setObjectName("ReportForm");
  setWindowTitle("Kasvolo rapport");
  // Modeless, with a task-bar button of its own.
  setModal(false);
  setWindowFlags(Qt::Window);
  CloseOnEscape = false;
  setMinimumSize(640, 420);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();

  RGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, this);
  RGrid->setObjectName("RGrid");
  RGrid->Options |= goRangeSelect | goColSizing;
  TKVGridModel& m = RGrid->Model();
  m.FiltersAllowed = false;
  m.SortingAllowed = false;
  m.ColorSorted = false;
  m.RightMouseOptions = false;
  m.DecimalsPerCell = true;
  m.CutCopyBackgroundcolor = gclYellow;
  m.MarkCellsColor = gclLime;
  m.PrintTopMargin = m.PrintBottomMargin = m.PrintLeftMargin = m.PrintRightMargin = 20;
  RGrid->Search.OnGetSpecialSearchString = [this](int col, int row, std::string& text) {
    if (col >= 1 && col <= kReportColumns && row >= 1 && row <= kReportRows) text = Sheet.Cell(col, row).Text;
  };

  BuildActions();
  BuildRibbon();
  BuildEditBar();
  BuildWizard();
  ClientLayout()->addWidget(RGrid, 1);
  auto* status = new QWidget(this);
  status->setObjectName("StatusBar1");
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(4, 0, 4, 0);
  StatusPanel0 = new QLabel(status);
  StatusPanel0->setObjectName("StatusPanel0");
  StatusPanel1 = new QLabel(status);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusPanel1->setAlignment(Qt::AlignCenter);
  StatusPanel1->setFixedWidth(250);
  statusRow->addWidget(StatusPanel0, 1);
  statusRow->addWidget(StatusPanel1);
  ClientLayout()->addWidget(status);

  RGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { ShowGridPopup(pos); });
  // The keys and clicks of the grid and the edit bar reach eventFilter through the base form's
  // filter of the application's events, once the window shows.
  resize(1100, 700);
  if (book_.Events) book_.Events->Subscribe(this);
}

TReportForm::~TReportForm() {
  if (book_.Events) book_.Events->Unsubscribe(this);
}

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

  for (const char* name : kReportCommandsToCome) Command(name)->setEnabled(false);

  Act("BestandPrint", &TReportForm::BestandPrintExecute);
  Act("CopyData", &TReportForm::CopyDataExecute);
  Act("Knippen", &TReportForm::KnippenExecute);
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
  const std::pair<const char*, int> help[] = {
      {"HelpGeneral", 7210}, {"HelpFormulas", 7240}, {"HelpGraphs", 7260}, {"Errors", 7270}};
  for (const auto& [name, context] : help) {
    const int c = context;
    connect(Command(name), &QAction::triggered, this, [c]() { FormHost().ShowHelp(c); });
  }
  connect(Command("GridOpties1"), &QAction::triggered, this, [this]() { RGrid->ShowOptionsDialog(false); });
}

void TReportForm::BuildRibbon() {
  RibPageControl1 = new TRibPageControl(this);
  RibPageControl1->setObjectName("RibPageControl1");
  RibPageControl1->SetTag(kReportFormTag);
  RibPageControl1->SetTheme(RibThemeOf(session_.Regional));
  NewRibbonImageLists(this, PNGImageList, PNGImageList_16);
  AddRibbonGlyphs(*PNGImageList, *PNGImageList_16, kReportGlyphs, session_.Regional.DarkMode, 0.5);
  RibPageControl1->SetRibbonImages(PNGImageList);
  RibPageControl1->SetRibbonToolbarImages(PNGImageList_16);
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
    b->SetBackColor(backColors_[static_cast<std::size_t>(k)]);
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

void TReportForm::BuildEditBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("EditPanel");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  const auto tool = [bar, row](const char* name, const char* text, const char* tip) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(tip));
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
  };
  CancelEditBut = tool("CancelEditBut", "\xE2\x9C\x95", "Wijzigingen annuleren");
  WizardBut = tool("WizardBut", "fx", "Formule invoegen met formule wizard");
  WizardBut->setCheckable(true);
  SpeedButton1 = tool("SpeedButton1", "\xE2\x9C\x93", "Formule wijzigen");
  EditBar = new QLineEdit(bar);
  EditBar->setObjectName("EditBar");
  row->addWidget(EditBar, 1);
  connect(EditBar, &QLineEdit::textEdited, this, [this]() { EditChanged = true; });
  connect(CancelEditBut, &QToolButton::clicked, this, [this]() {
    EditBar->clear();
    EditChanged = true;
  });
  connect(WizardBut, &QToolButton::clicked, this, [this]() {
    Command("FormulaWizard")->toggle();
    WizardToggle();
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this]() { SpeedButton1Click(); });
  ClientLayout()->addWidget(bar);
}

void TReportForm::BuildWizard() {
  WizardPanel = new QWidget(this);
  WizardPanel->setObjectName("WizardPanel");
  auto* all = new QVBoxLayout(WizardPanel);
  all->setContentsMargins(4, 0, 4, 2);
  auto* parts = new QHBoxLayout;
  all->addLayout(parts);
  const auto column = [this, parts](QLabel*& label, const char* caption, std::initializer_list<QWidget*> widgets) {
    auto* box = new QVBoxLayout;
    label = new QLabel(QString::fromUtf8(caption), WizardPanel);
    box->addWidget(label);
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) line->addWidget(w);
    box->addLayout(line);
    parts->addLayout(box);
  };
  SpeedButton7 = new QToolButton(WizardPanel);
  SpeedButton7->setObjectName("SpeedButton7");
  SpeedButton7->setText("Invoegen");
  connect(SpeedButton7, &QToolButton::clicked, this, [this]() { SpeedButton7Click(); });
  parts->addWidget(SpeedButton7, 0, Qt::AlignBottom);
  FunctionsCB = new QComboBox(WizardPanel);
  FunctionsCB->setObjectName("FunctionsCB");
  FunctionsCB->setMaxVisibleItems(20);
  for (const auto& [name, code] : WizardFunctions()) FunctionsCB->addItem(QStr(name), code);
  connect(FunctionsCB, qOverload<int>(&QComboBox::activated), this,
          [this]() { SelectWizardFunction(FunctionsCB->currentData().toInt()); });
  QLabel* functionLab = nullptr;
  column(functionLab, "Functie", {FunctionsCB});
  BronBox = new TBronBox(WizardPanel);
  BronBox->setObjectName("BronBox");
  BronBox->setToolTip("Klik met de rechter muistoets voor sorteer- en weergave opties");
  GroepCB = new QComboBox(WizardPanel);
  GroepCB->setObjectName("GroepCB");
  BelfondsCB = new QComboBox(WizardPanel);
  BelfondsCB->setObjectName("BelfondsCB");
  FormuleCB = new QComboBox(WizardPanel);
  FormuleCB->setObjectName("FormuleCB");
  for (QWidget* w : {static_cast<QWidget*>(BronBox), static_cast<QWidget*>(GroepCB),
                     static_cast<QWidget*>(BelfondsCB), static_cast<QWidget*>(FormuleCB)})
    w->setMinimumWidth(150);
  column(NameLab, "[Bronnaam]", {BronBox, GroepCB, BelfondsCB, FormuleCB});
  SubFunctionsCB = new QComboBox(WizardPanel);
  SubFunctionsCB->setObjectName("SubFunctionsCB");
  connect(SubFunctionsCB, qOverload<int>(&QComboBox::activated), this, [this]() { SubFunctionsCBChange(); });
  column(SubFunctionLab, ".Subfunctie", {SubFunctionsCB});
  BronBox2 = new TBronBox(WizardPanel);
  BronBox2->setObjectName("BronBox2");
  BronBox2->setMinimumWidth(150);
  column(Name2Lab, "[Bronnaam2]", {BronBox2});
  const auto storeKinds = [this](bool div, bool koers, bool bf, bool kost) {
    book_.Opties.BronListDivBron = div;
    book_.Opties.BronListKoersBron = koers;
    book_.Opties.BronlistBelfBron = bf;
    book_.Opties.BronListKostBron = kost;
  };
  BronBox->OnShowBFBronnenChanged = storeKinds;
  BronBox2->OnShowBFBronnenChanged = storeKinds;
  DateField = new TEnterdate(ctx_.Kalender, WizardPanel);
  DateField->setObjectName("DateField");
  MonthCB = new QComboBox(WizardPanel);
  MonthCB->setObjectName("MonthCB");
  for (int m = 1; m <= 12; ++m) MonthCB->addItem(QString::number(m));
  YearSel = new TYearSelector(session_.Clock(), WizardPanel);
  YearSel->setObjectName("YearSel");
  HuidigCB = new QCheckBox("Huidig", WizardPanel);
  HuidigCB->setObjectName("HuidigCB");
  HuidigCB->setToolTip("Gebruik het huidige jaar/datum in de functie");
  column(DateLab, "[Datum]", {DateField, MonthCB, YearSel, HuidigCB});
  EndDateField = new TEnterdate(ctx_.Kalender, WizardPanel);
  EndDateField->setObjectName("EndDateField");
  Huidig2CB = new QCheckBox("Huidig", WizardPanel);
  Huidig2CB->setObjectName("Huidig2CB");
  Huidig2CB->setToolTip("Gebruik het huidige jaar/datum in de functie");
  column(EndDateLab, "[EindDatum]", {EndDateField, Huidig2CB});
  SelectRangeBut = new QPushButton(kWizardRangeStart, WizardPanel);
  SelectRangeBut->setObjectName("selectrangebut");
  SelectRangeBut->setCheckable(true);
  connect(SelectRangeBut, &QPushButton::clicked, this, [this]() { SelectRangeButClick(); });
  column(RangeLab, "Selecteer een gebied", {SelectRangeBut});
  parts->addStretch(1);
  SyntaxLab = new QLabel(WizardPanel);
  SyntaxLab->setObjectName("SyntaxLab");
  HelpLab = new QLabel(WizardPanel);
  HelpLab->setObjectName("HelpLab");
  auto* lines = new QHBoxLayout;
  lines->addWidget(new QLabel("Functieformule:", WizardPanel));
  lines->addWidget(SyntaxLab, 1);
  lines->addWidget(new QLabel("Beschrijving:", WizardPanel));
  lines->addWidget(HelpLab, 1);
  all->addLayout(lines);
  ClientLayout()->addWidget(WizardPanel);
}

// ---- Showing, activation, closing ---------------------------------------------------------------------

void TReportForm::FormShow() {
  TKZStandaardForm::FormShow();
  if (!firstShow_) return;
  // The print options of this window.
  TPrintSettingsRec print = GetPrintSettings(book_.Tables, kReportFormTag);
  print.ShowFontScale = 1;
  print.ShowPrintSelection = 1;
  print.ShowAutoSelection = 1;
  print.ShowPageScale = 1;
  print.ShowAutoFitColumns = 0;
  print.ShowPrintHeaders = 1;
  PutPrintSettings(book_.Tables, kReportFormTag, print);
  // The wizard: on unless the window's data says otherwise.
  const bool saved = FormDataBuf[kFdInUse] == 1;
  const bool wizard = !saved || (FormDataBuf[kWizardWord] | FormDataBuf[kWizardWord + 1] << 8) == 1;
  Command("FormulaWizard")->setChecked(wizard);
  WizardBut->setChecked(wizard);
  WizardPanel->setVisible(wizard);
  editor_.CancelCutCopy();
  ApplyGridSettings(*RGrid, book_.Opties, session_.ValutaMode);
  TKVGridModel& m = RGrid->Model();
  m.ExportSkipFixed = true;
  m.CutCopyRangeActive = true;
  m.DrawFocusedCell = true;
  m.SetUseFixedCellBitmap(false);
  m.FiltersAllowed = false;
  m.SortingAllowed = false;
  m.RightMouseOptions = false;
  EditChanged = false;
  editor_.ReportChanged = false;
  EditCol = 1;
  EditRow = 1;
  // A Shift key held: no last report. Report files come with the file commands; until then every
  // window starts with a new worksheet.
  if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) ReportFileName.clear();
  NewWorksheet();
  FunctionsCB->setCurrentIndex(2);
  listsBook_.clear();
  listsYear_ = 0;
  SelectWizardFunction(FunctionsCB->currentData().toInt());
  RangeSelectMode = false;
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  LoadProgramRibSettings(*RibPageControl1);
  RibPageControl1->SetActivePageIndex(1);
  RibPageControl1->UpdateFonts();
  firstShow_ = false;
  RefreshWizardLists();
  CalculateReport();
  ShowCurrentCell();
  RGrid->setFocus();
}

void TReportForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  if (RibPageControl1->KeyboardControlKeyReleased(event)) RGrid->setFocus();
}

void TReportForm::ShowGridPopup(const QPoint& pos) {
  // The grid's popup: the clipboard commands, the chart and the grid's options.
  QMenu menu(this);
  menu.setObjectName("GridPopup");
  for (const char* name : {"CopyData", "Knippen", "Plakken", "PlakkenFormules", "PlakkenFormats", "PlakkenWaarden",
                           "Verwijderen"})
    menu.addAction(Command(name));
  menu.addSeparator();
  menu.addAction(Command("AddGraph"));
  menu.addAction(Command("GridOpties1"));
  menu.exec(RGrid->mapToGlobal(pos));
}

void TReportForm::changeEvent(QEvent* event) {
  TKZStandaardForm::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || firstShow_ || !isActiveWindow()) return;
  if (calc_.State().CalcFailed) {
    // The activation after the recalculation's error box does not start it again.
    calc_.State().CalcFailed = false;
    return;
  }
  RefreshWizardLists();
  if (!ReportFileName.empty()) {
    CalculateReport();
    SetReportCaption(ReportFileName);
  }
}

void TReportForm::closeEvent(QCloseEvent* event) {
  FormDataBuf[kWizardWord] = Command("FormulaWizard")->isChecked() ? 1 : 0;
  FormDataBuf[kWizardWord + 1] = 0;
  StoreProgramRibSettings(*RibPageControl1);
  TKZStandaardForm::closeEvent(event);
}

void TReportForm::resizeEvent(QResizeEvent* event) {
  TKZStandaardForm::resizeEvent(event);
  if (StatusPanel0) StatusPanel0->setMinimumWidth(std::max(0, width() - 250 - 20));
}

void TReportForm::SetReportCaption(const std::string& fileName) {
  ReportFileName = fileName;
  calc_.SetReportFileName(fileName);
  setWindowTitle(QStr("Kasvolo rapport - " + fileName + " (" + session_.DataFileName + ")"));
}

void TReportForm::SetReportDefaults() {
  Sheet.RowCount = 50;
  Sheet.ColCount = 15;
  backColors_ = {0xFFFFFF, 0xC0FFFF, 0xFFFFC0, 0xC0C0C0};
}

void TReportForm::ApplyHeaderLook() {
  TKVGridModel& m = RGrid->Model();
  m.SetGridSize(Sheet.RowCount + 1, Sheet.ColCount + 1, 1, 1);
  m.SetCellColor(backColors_[0]);
  m.BackgroundColor1 = backColors_[1];
  m.BackgroundColor2 = backColors_[2];
  m.BackgroundColor3 = backColors_[3];
  m.AltFont1 = m.Font;
  m.AltFont2 = m.Font;
  m.SetPrintFont(m.Font);
  for (int k = 0; k < 4; ++k)
    colourButtons_[static_cast<std::size_t>(k)]->SetBackColor(backColors_[static_cast<std::size_t>(k)]);
}

void TReportForm::NewWorksheet() {
  SetReportDefaults();
  Sheet.Clear();
  View = TReportView();
  editor_.CancelCutCopy();
  ApplyHeaderLook();
  SetReportCaption(ctx_.RapportenDir + kNewReportName);
  SetGridHeaders();
  RGrid->ResetRowHeights();
  RGrid->AutoSizeColumns(0, 0, 0);
  RGrid->Invalidate();
}

void TReportForm::SetGridHeaders() {
  TKVGridModel& m = RGrid->Model();
  if (m.GetColumns() != Sheet.ColCount + 1 || m.GetRows() != Sheet.RowCount + 1)
    m.SetGridSize(Sheet.RowCount + 1, Sheet.ColCount + 1, 1, 1);
  if (!m.ColWidths.empty()) m.ColWidths[0] = 30;
  for (int c = 0; c <= Sheet.ColCount; ++c) {
    m.CellFlags(c, 0) = cfText | cfCentre;
    if (c > 0) m.CellData(c, 0) = TCellValue(std::string(1, static_cast<char>('A' + c - 1)));
  }
  for (int r = 1; r <= Sheet.RowCount; ++r) {
    m.CellFlags(0, r) = cfText;
    m.CellData(0, r) = TCellValue(std::to_string(r));
  }
}

void TReportForm::ShowView() {
  TKVGridModel& m = RGrid->Model();
  for (int c = 1; c <= Sheet.ColCount; ++c)
    for (int r = 1; r <= Sheet.RowCount; ++r) {
      const TReportShown& s = View.Cell(c, r);
      m.CellData(c, r) = s.HasValue ? TCellValue(s.Value) : TCellValue(s.Text);
      m.CellFlags(c, r) = s.Flags;
      m.SetCellDecimals(c, r, s.Decimals);
    }
  if (editor_.CutCopyMode != ccNone) {
    m.CutCopyRange = editor_.CutCopyRange;
  } else {
    RGrid->ClearCutCopyRange(false);
  }
  RGrid->Invalidate();
  ShowStatus();
}

void TReportForm::CalculateReport() {
  calc_.CalculateReport();
  ShowView();
  StatusPanel1->setText(QStr(View.StatusText));
}

TGridRect TReportForm::Selection() const {
  const TGridRect& s = RGrid->Model().Selection;
  return TGridRect{std::max(1, s.Left), std::max(1, s.Top), std::max(1, s.Right), std::max(1, s.Bottom)};
}

void TReportForm::ShowStatus() {
  if (EditCol < 1 || EditRow < 1) return;
  const ReportEntry& e = Sheet.Cell(EditCol, EditRow);
  StatusPanel0->setText(e.ErrorCode != 0 ? QStr("Fout: " + GetErrorText(e.ErrorCode, e.ErrorDetail))
                                         : QStr(CellAddress(EditCol, EditRow)));
}

void TReportForm::ShowCurrentCell() {
  const TGridRect s = Selection();
  EditCol = std::min<int>(s.Left, kReportColumns);
  EditRow = std::min<int>(s.Top, kReportRows);
  EditBar->setText(QStr(Sheet.Cell(EditCol, EditRow).Text));
  EditChanged = false;
  ShowStatus();
}

void TReportForm::SpeedButton1Click() {
  if (EditChanged) {
    const bool recalculated = editor_.Commit(EditCol, EditRow, StdStr(EditBar->text()));
    if (recalculated) {
      CalculateReport();
    } else {
      ShowView();
    }
  }
  EditChanged = false;
  RangeSelectMode = false;
  if (SelectRangeBut->isChecked()) SelectRangeBut->setChecked(false);
  RGrid->setFocus();
}

void TReportForm::CancelCutCopy(bool redraw) {
  editor_.CancelCutCopy();
  RGrid->ClearCutCopyRange(redraw);
}

void TReportForm::FormatCommand(const std::function<void(const TGridRect&)>& change) {
  change(Selection());
  ShowView();
}

// ---- Following the book -------------------------------------------------------------------------

void TReportForm::SourceChanged(int) { bookChanged_ = true; }
void TReportForm::RecordsChanged(TRecordKind) { bookChanged_ = true; }
void TReportForm::SettingsChanged() { bookChanged_ = true; }
void TReportForm::YearsChanged() { bookChanged_ = true; }
void TReportForm::BookReplaced() { bookChanged_ = true; }

void TReportForm::ChangesDone() {
  if (!bookChanged_ || recalcPosted_) return;
  // The worksheet is calculated again after the operation, never inside it.
  recalcPosted_ = true;
  QTimer::singleShot(0, this, [this]() { RecalcAfterChange(); });
}

void TReportForm::RecalcAfterChange() {
  recalcPosted_ = false;
  if (!bookChanged_) return;
  bookChanged_ = false;
  RefreshWizardLists();
  CalculateReport();
  SetReportCaption(ReportFileName);
}

// ---- Keys and the mouse ----------------------------------------------------------------------------

bool TReportForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditBar && event->type() == QEvent::KeyPress) {
    if (EditBarKeyDown(static_cast<QKeyEvent*>(event))) return true;
  } else if (watched == EditBar && event->type() == QEvent::FocusIn) {
    if (editor_.CutCopyMode != ccNone) CancelCutCopy(true);
  } else if (watched == RGrid && event->type() == QEvent::KeyPress) {
    if (GridKeyPress(static_cast<QKeyEvent*>(event))) return true;
  } else if (watched == RGrid && event->type() == QEvent::KeyRelease) {
    if (GridKeyUp(static_cast<QKeyEvent*>(event))) return true;
  } else if (event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    for (std::size_t k = 0; k < colourButtons_.size(); ++k)
      if (watched == colourButtons_[k]) {
        const bool shift = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier;
        // After the press is over: the colour dialog or the question opens on its own.
        QTimer::singleShot(0, this, [this, k, shift]() { ColourButtonRightClick(static_cast<int>(k) + 1, shift); });
        return true;
      }
  } else if (watched == RGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const bool handled = TKZStandaardForm::eventFilter(watched, event);
    GridMouseUp(static_cast<QMouseEvent*>(event));
    return handled;
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

bool TReportForm::EditBarKeyDown(QKeyEvent* event) {
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  const bool commits = enter || key == Qt::Key_Up || key == Qt::Key_Down ||
                       (ctrl && (key == Qt::Key_Left || key == Qt::Key_Right));
  if (!commits && key != Qt::Key_Tab && key != Qt::Key_Escape) return false;
  if (commits) SpeedButton1Click();
  if (key == Qt::Key_Escape) EditBar->clear();
  TKVGridModel& m = RGrid->Model();
  int col = EditCol;
  int row = EditRow;
  if (enter || key == Qt::Key_Down) row = std::min<int>(row + 1, Sheet.RowCount);
  if (key == Qt::Key_Up) row = std::max(row - 1, 1);
  if (ctrl && key == Qt::Key_Left) col = std::max(col - 1, 1);
  if (ctrl && key == Qt::Key_Right) col = std::min<int>(col + 1, Sheet.ColCount);
  if (col != EditCol || row != EditRow) {
    m.SetCurrentCell(col, row);
    RGrid->ScrollIntoView(col, row);
    RGrid->SelectionChanged(false);
  }
  ShowCurrentCell();
  RGrid->setFocus();
  return true;
}

bool TReportForm::GridKeyPress(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Backspace || key == Qt::Key_Tab || key == Qt::Key_Delete || key == Qt::Key_F2) return true;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QString text = event->text();
  if (text.size() != 1 || !ReportGridTypes(text[0])) return false;
  if (RibPageControl1->KeyboardMode() && RibPageControl1->hasFocus()) return true;
  ShowCurrentCell();
  EditBar->setText(text);
  EditChanged = true;
  EditBar->setFocus();
  EditBar->end(false);
  return true;
}

bool TReportForm::GridKeyUp(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (key == Qt::Key_Backspace) {
    EditBar->setFocus();
    QString t = EditBar->text();
    if (!t.isEmpty()) {
      t.chop(1);
      EditBar->setText(t);
      EditChanged = true;
    }
    return true;
  }
  if (key == Qt::Key_Insert) {
    if (mods & Qt::ControlModifier) {
      CopyDataExecute();
    } else if (mods & Qt::ShiftModifier) {
      PasteCells(true, true, false);
    } else {
      EditBar->setFocus();
      EditBar->selectAll();
    }
    return false;
  }
  if (key == Qt::Key_Delete) {
    VerwijderenExecute();
    return true;
  }
  if (key == Qt::Key_F2) {
    EditBar->setFocus();
    EditBar->end(false);
    return true;
  }
  if (key == Qt::Key_Tab) return true;
  const TGridRect s = Selection();
  if (s.Left != EditCol || s.Top != EditRow) ShowCurrentCell();
  return false;
}

void TReportForm::GridMouseUp(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QString edit = EditBar->text();
  if ((event->modifiers() & Qt::ControlModifier) && (edit.startsWith('=') || edit.startsWith('$')) &&
      EditBar->cursorPosition() > 0) {
    int col = 0, row = 0;
    if (!RGrid->MouseToCell(event->position().toPoint(), col, row) || col < 1 || row < 1) return;
    EditBar->insert(QStr(CellAddress(col, row)));
    EditChanged = true;
    // The cell shown stays the one being edited.
    RGrid->Model().SetCurrentCell(EditCol, EditRow);
    RGrid->SelectionChanged(false);
    EditBar->setFocus();
    return;
  }
  if (RangeSelectMode) return;
  if (EditChanged) {
    // A pending edit goes into the cell that was shown, not the one clicked.
    const bool recalculated = editor_.Commit(EditCol, EditRow, StdStr(EditBar->text()));
    if (recalculated) {
      CalculateReport();
    } else {
      ShowView();
    }
    EditChanged = false;
  }
  ShowCurrentCell();
}

// ---- Commands ---------------------------------------------------------------------------------------

void TReportForm::CopyDataExecute() {
  if (EditBar->hasFocus()) {
    EditBar->copy();
    return;
  }
  const TGridRect sel = Selection();
  editor_.CutCopy(sel, false);
  RGrid->CopyToClipboard(true, false, "");
  RGrid->SelectRange(sel.Top, sel.Top, sel.Left, sel.Left);
  ShowView();
  RGrid->RedrawCutCopyRange();
}

void TReportForm::KnippenExecute() {
  if (EditBar->hasFocus()) {
    EditBar->cut();
    return;
  }
  const TGridRect sel = Selection();
  editor_.CutCopy(sel, true);
  RGrid->CopyToClipboard(true, false, "");
  RGrid->SelectRange(sel.Top, sel.Top, sel.Left, sel.Left);
  ShowView();
  RGrid->RedrawCutCopyRange();
}

void TReportForm::PasteCells(bool formulas, bool formats, bool values) {
  if (EditBar->hasFocus()) {
    EditBar->paste();
    return;
  }
  const TGridRect sel = Selection();
  if (editor_.CutCopyMode == ccNone) {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
      ShowInformation(kReportNothingToPaste);
      return;
    }
    editor_.PasteClipboardText(sel.Top, sel.Left, StdStr(text));
  } else {
    editor_.PasteCells(sel, formulas, formats, values);
  }
  SetGridHeaders();
  ShowView();
  StatusPanel1->setText(QStr(View.StatusText));
  ShowCurrentCell();
}

void TReportForm::VerwijderenExecute() {
  CancelCutCopy(true);
  editor_.ClearCells(Selection());
  EditBar->clear();
  ShowView();
  StatusPanel1->setText(QStr(View.StatusText));
}

void TReportForm::DecimalsExecute() {
  if (editor_.AskDecimals(Selection())) ShowView();
}

void TReportForm::ColourButtonClick(int colour) {
  CancelCutCopy(true);
  editor_.SetBackgroundColor(Selection(), colour);
  ShowView();
}

void TReportForm::ColourButtonRightClick(int colour, bool shift) {
  const std::size_t k = static_cast<std::size_t>(colour - 1);
  if (shift) {
    if (AskConfirmation("Toevoegen aan buttonbar ?"))
      RibPageControl1->AddToolbarAction(Command(("BGCol" + std::to_string(colour)).c_str()));
    return;
  }
  TColor c = backColors_[k];
  if (!SelectColor(c, customColors_, this)) return;
  backColors_[k] = c;
  ApplyHeaderLook();
  SetGridHeaders();
  ShowView();
}

void TReportForm::FontChangeExecute(int font) {
  TKVGridModel& m = RGrid->Model();
  TGridFont& f = font == 1 ? m.Font : font == 2 ? m.AltFont1 : m.AltFont2;
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, TKVGrid::ToQFont(f), this);
  if (!ok) return;
  f.Name = StdStr(chosen.family());
  f.Size = chosen.pointSize() > 0 ? chosen.pointSize() : f.Size;
  f.Style = static_cast<uint8_t>((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                                 (chosen.underline() ? fsUnderline : 0));
  if (font == 1) m.SetPrintFont(f);
  RGrid->Invalidate();
}

void TReportForm::BestandPrintExecute() {
  try {
    TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings, Printer);
    TKVGridPrinter printer(RGrid->Model(), printing.Engine);
    printer.ScreenPixelsPerInch = logicalDpiX();
    TPrintSettingsRec s = GetPrintSettings(book_.Tables, kReportFormTag);
    printing.Engine.PrintPagesEvent = printer.Estimator();
    int y = s.TopMargin;
    if (!printing.Engine.BeginPrintJob("Kasvolo rapport", ReportFileName, y, s, book_.Opties.PrintHeaderFont,
                                       book_.Opties.PrintSubHeaderFont)) {
      PutPrintSettings(book_.Tables, kReportFormTag, s);
      return;
    }
    RGrid->Model().PrintBGColor = book_.Opties.PrintTabelBGColor;
    printer.PrintGrid(s, y, 0, 0);
    printing.Engine.EndPrintJob();
    PutPrintSettings(book_.Tables, kReportFormTag, s);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kReportModule, "BestandPrintExecute", e.what());
  }
}

void TReportForm::ZoekExecute(bool next) {
  try {
    if (next) {
      RGrid->SearchText(book_.Opties.SearchStr, true, false, false, false);
    } else {
      TOverlijstZoek dialog(this);
      dialog.FormuleModus = true;
      dialog.setWindowTitle("Zoek in rapport");
      dialog.SelectHitsCB->setText("Zoeken in formules");
      dialog.ZoekString = book_.Opties.SearchStr;
      if (dialog.exec() != QDialog::Accepted) return;
      book_.Opties.SearchStr = dialog.ZoekString.substr(0, 255);
      RGrid->SearchText(book_.Opties.SearchStr, false, false, dialog.MarkCB->isChecked(), false);
    }
    RGrid->Invalidate();
    ShowCurrentCell();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kReportModule, "Zoek in rapport", e.what());
  }
}

void TReportForm::SenRExecute() {
  TSearchAndReplaceForm dialog(this);
  dialog.FormuleModus = true;
  if (dialog.exec() != QDialog::Accepted) return;
  SenRRapport(StdStr(dialog.VanEd->text()), StdStr(dialog.NaarEd->text()), dialog.CSCB->isChecked(),
              dialog.ConfirmCB->isChecked());
}

int TReportForm::SenRRapport(const std::string& search, const std::string& replacement, bool caseSensitive,
                             bool confirm) {
  const int count = editor_.SearchAndReplace(search, replacement, caseSensitive, confirm);
  ShowView();
  StatusPanel1->setText(QStr(View.StatusText));
  ShowCurrentCell();
  return count;
}

void TReportForm::StayOnTopExecute() {
  StayOnTopOn = Command("StayOnTop")->isChecked();
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, StayOnTopOn);
  if (visible) show();
}

void TReportForm::InsertListExecute() {
  TInsertListState preset = PresetInsertList(Sheet.Cell(EditCol, EditRow).Text, session_.CurBoekjaar, calc_);
  TInsertListsForm dialog(this, book_, session_, preset);
  if (dialog.exec() != QDialog::Accepted) return;
  Sheet.Cell(EditCol, EditRow).Text = InsertListText(dialog.State());
  calc_.CalculateReport();
  View.Cell(EditCol, EditRow).Text = calc_.Functions().FillList(EditCol, EditRow, true, calc_);
  editor_.ReportChanged = true;
  CalculateReport();
  ShowCurrentCell();
}

// ---- The formula wizard -------------------------------------------------------------------------------

void TReportForm::WizardToggle() {
  const bool on = Command("FormulaWizard")->isChecked();
  WizardBut->setChecked(on);
  WizardPanel->setVisible(on);
}

void TReportForm::RefreshWizardLists() {
  const std::string bookName = session_.DataFolder + session_.DataFileName;
  if (listsBook_ == bookName && listsYear_ == session_.CurBoekjaar) return;
  for (TBronBox* box : {BronBox, BronBox2}) {
    const int selected = box->BronNrSelected();
    BuildBronList(book_, session_, box->List(), 0);
    box->Init(selected, 0, book_.Opties.BronlistBelfBron, book_.Opties.BronListDivBron,
              book_.Opties.BronListKoersBron, book_.Opties.BronListKostBron);
  }
  const auto fill = [](QComboBox* box, const TStringList& names) {
    box->clear();
    for (const std::string& n : names) box->addItem(QStr(n));
    if (box->count() > 0) box->setCurrentIndex(0);
  };
  TStringList names;
  FillGroepList(book_, names, session_.CurBoekjaar, false, true);
  fill(GroepCB, names);
  FillBelfondsList(book_, names, session_.CurBoekjaar);
  fill(BelfondsCB, names);
  FillFormulaList(book_, names, session_.CurBoekjaar);
  fill(FormuleCB, names);
  YearSel->SetStartYear(book_.FirstBoekjaar);
  YearSel->SetEndYear(book_.LastBoekjaar);
  DateField->SetMinDate(EncodeDate(book_.FirstBoekjaar, 1, 1));
  DateField->SetMaxDate(EncodeDate(book_.LastBoekjaar + 1, 12, 31));
  SelectWizardFunction(WizardFunction);
  listsBook_ = bookName;
  listsYear_ = session_.CurBoekjaar;
}

void TReportForm::SelectWizardFunction(int code) {
  WizardFunction = code;
  const int index = FunctionsCB->findData(code);
  if (index >= 0 && FunctionsCB->currentIndex() != index) FunctionsCB->setCurrentIndex(index);
  wizard_ = WizardLayout(code);
  SubFunctionsCB->clear();
  for (const auto& [name, sub] : wizard_.SubFunctions) SubFunctionsCB->addItem(QStr(name), sub);
  if (SubFunctionsCB->count() > 0) SubFunctionsCB->setCurrentIndex(0);
  WizardSubFunction = wizard_.SubFunctions.empty() ? 0 : wizard_.SubFunctions.front().second;
  const TDateTime today = session_.Today();
  int y = 0, m = 0, d = 0;
  DecodeDate(today, y, m, d);
  if (wizard_.StartOfYear) {
    DateField->SetDateEntered(EncodeDate(y, 1, 1));
    EndDateField->SetDateEntered(today);
  }
  BronBox->SetShowSpecialItem(wizard_.BronAlle);
  if (wizard_.BronAlle) BronBox->SetSpecialItem(kWizardAlle);
  BronBox2->SetShowSpecialItem(true);
  BronBox2->SetSpecialItem(kWizardAlle);
  SelectRangeBut->setChecked(false);
  SelectRangeBut->setText(QStr(wizard_.RangeCaption));
  RangeSelectMode = false;
  if (wizard_.SubFunction && WizardFunction != 30) SubFunctionsCBChange();
  LayoutWizard(wizard_);
}

void TReportForm::SubFunctionsCBChange() {
  WizardSubFunction = SubFunctionsCB->currentData().toInt();
  WizardSubLayout(wizard_, WizardFunction, WizardSubFunction);
  if (WizardSubFunction > 0) {
    const TDateTime today = session_.Today();
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    YearSel->SetYearsel(y);
    DateField->SetDateEntered(today);
  }
  LayoutWizard(wizard_);
}

void TReportForm::LayoutWizard(const TWizardLayout& l) {
  NameLab->setVisible(l.Name);
  NameLab->setText(QStr(l.NameCaption));
  BronBox->setVisible(l.Name && l.NameKind == wnBron);
  GroepCB->setVisible(l.Name && l.NameKind == wnGroep);
  BelfondsCB->setVisible(l.Name && l.NameKind == wnBelfonds);
  FormuleCB->setVisible(l.Name && l.NameKind == wnFormule);
  SubFunctionLab->setVisible(l.SubFunction);
  SubFunctionsCB->setVisible(l.SubFunction);
  Name2Lab->setVisible(l.Name2);
  BronBox2->setVisible(l.Name2);
  DateLab->setVisible(l.Date);
  DateLab->setText(QStr(l.DateCaption));
  DateField->setVisible(l.Date && l.DateField);
  MonthCB->setVisible(l.Date && l.MonthList);
  YearSel->setVisible(l.Date && l.YearSelector);
  HuidigCB->setVisible(l.Date);
  EndDateLab->setVisible(l.EndDate);
  EndDateField->setVisible(l.EndDate);
  Huidig2CB->setVisible(l.EndDate);
  RangeLab->setVisible(l.Range);
  SelectRangeBut->setVisible(l.Range);
  SyntaxLab->setText(QStr(l.SyntaxLine));
  HelpLab->setText(QStr(l.HelpLine));
}

void TReportForm::SelectRangeButClick() {
  RangeSelectMode = SelectRangeBut->isChecked();
  if (RangeSelectMode) {
    SelectRangeBut->setText(kWizardRangeSelect);
  } else {
    const TGridRect s = Selection();
    SelectRangeBut->setText(QStr(CellAddress(s.Left, s.Top) + "," + CellAddress(s.Right, s.Bottom)));
  }
}

void TReportForm::SpeedButton7Click() {
  TWizardChoices c;
  c.Function = WizardFunction;
  c.SyntaxLine = StdStr(SyntaxLab->text());
  c.RangeCaption = StdStr(SelectRangeBut->text());
  const auto sourceOf = [this](TBronBox* box, bool& alle, std::string& name) {
    alle = box->ShowSpecialItem() && box->currentIndex() == 0;
    const int nr = box->BronNrSelected();
    name = !alle && book_.Bronnen.Valid(nr) ? book_.Bronnen[nr].Naam : std::string();
  };
  sourceOf(BronBox, c.BronAlle, c.Bron);
  sourceOf(BronBox2, c.Bron2Alle, c.Bron2);
  c.SubText = StdStr(SubFunctionsCB->currentText());
  c.Groep = StdStr(GroepCB->currentText());
  c.Belfonds = StdStr(BelfondsCB->currentText());
  c.Formule = StdStr(FormuleCB->currentText());
  c.Huidig = HuidigCB->isChecked();
  c.Huidig2 = Huidig2CB->isChecked();
  c.Date = DateField->DateEntered();
  c.EndDate = EndDateField->DateEntered();
  c.Month = MonthCB->currentIndex() + 1;
  c.Year = YearSel->Yearsel();
  const QString text = QStr(WizardFormulaText(c));
  if (EditBar->text().isEmpty()) {
    EditBar->setText("=" + text);
  } else {
    EditBar->insert(text);
  }
  EditChanged = true;
  EditBar->setFocus();
}

}  // namespace kv
