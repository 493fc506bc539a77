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

// One colour for each family of commands, so the pictures of related buttons look alike. kRapTools
// is shared by the pictures of the tools, the search and the help commands.
constexpr QRgb kRapFile = 0x2F6DB5, kRapEdit = 0x2E8B57, kRapFormat = 0xD2691E, kRapTools = 0x4F6272;

// A value is both the image number of an action and the index of its picture in kReportGlyphs:
// riFile is 0, riCopy is 2 and riHelp is 23. riImageCount must stay last, because it then equals
// the number of pictures, 24 here. A new picture goes before it, with its entry at the same
// position in the table.
enum TRapImage : int { riFile, riPrint, riCopy, riCut, riPaste, riDelete, riEdit, riWizard, riBold, riItalic,
                       riUnderline, riAlign, riFont, riAmount, riDate, riDecimals, riLine, riMerge, riChart, riRows,
                       riList, riRecalc, riSearch, riHelp, riImageCount };

// The pictures are characters drawn in a colour, in exactly the order of TRapImage. The lookup
// goes by position alone; the names behind the entries are only a reading aid. Symbols outside
// ASCII are written as UTF-8 bytes, which keeps them independent of the encoding of the source.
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
// Stops the build when an index is added without a picture, or a picture without an index. Only
// the counts are compared: two swapped entries still compile and give each command the other's
// picture.
static_assert(sizeof(kReportGlyphs) / sizeof(kReportGlyphs[0]) == riImageCount, "one picture per index");

}  // namespace

// Makes each command once as a named action. BuildRibbon looks the actions up by that name, so it
// has to run after this method. The handlers capture the window and read Files, ChartPart and
// RowsColumns only when a command is run. That matters for RowsColumns, which BuildRibbon creates:
// its commands can be defined here already, but must not be triggered before the ribbon is built.
void TReportForm::BuildActions() {
  // Every command first folds a dropped-down minimised ribbon away; its screen tip's header is its
  // caption as it stands.
  FoldsRibbonBack = true;
  CaptionHeadsTip = true;
  // Turns a change of a cell range into a handler that passes it to FormatCommand, so the
  // formatting commands share one route and supply only the change itself. The handler holds its
  // own copy of the change, since it runs long after this method has returned.
  const auto format = [this](std::function<void(const TGridRect&)> change) {
    return [this, change]() { FormatCommand(change); };
  };
  // Builds on format for the commands that toggle a single cell flag: flag(cfBold) gives a handler
  // that calls ToggleCellFlag with the range and cfBold. The flag is captured by value, so each
  // action keeps its own.
  const auto flag = [this, format](uint32_t f) {
    return format([this, f](const TGridRect& s) { editor_.ToggleCellFlag(s, f); });
  };
  // The second field is the key under which AddButtons and Command find the action, so a renamed
  // command must be renamed there too. The bool after the handler is true for commands that stay
  // on or off, such as FixedColRijAanUit, whose state is read back with isChecked. The three
  // arguments of PasteCells stand for formulas, formats and values: a plain paste is (true, true,
  // false), and values are pasted alone with (false, false, true).
  MakeActions({
      // Bestand.
      {nullptr, "BestandNieuw", "Nieuw", "Nieuw rapport", riFile, [this]() { Files->BestandNieuwExecute(); }},
      {nullptr, "OpenReportFile", "Openen", "Rapport openen", riFile, [this]() { Files->OpenReportFileExecute(); }},
      {nullptr, "FileSave", "Opslaan", "Rapport opslaan", riFile, [this]() { Files->FileSaveExecute(); }},
      {nullptr, "FileSaveAs", "Opslaan\r\nals", "Rapport opslaan als", riFile, [this]() { Files->FileSaveAsExecute(); }},
      {nullptr, "OpenBackup", "Backup\r\nopenen", "Back-up van het rapport openen", riFile,
       [this]() { Files->OpenBackupExecute(); }},
      {nullptr, "ChangeReportPassword", "Wachtwoord\r\nwijzigen", "Wachtwoord van het rapport wijzigen", riFile,
       [this]() { Files->ChangeReportPasswordExecute(); }},
      {nullptr, "BestandPrint", "Printen", "Rapport printen <CTRL P>", riPrint, [this]() { BestandPrintExecute(); },
       false, "Ctrl+P"},
      {nullptr, "AddToFavorites", "Huidig rapport toevoegen", "Huidig rapport toevoegen aan de favorieten", riFile,
       [this]() { Files->AddToFavoritesExecute(); }},
      {nullptr, "FavoriteOpen", "Favoriet\r\nopenen", "Een favoriet rapport openen", riFile,
       [this]() { Files->FavoriteOpenExecute(); }},
      {nullptr, "DeleteReport", "Huidig rapport uit favorieten lijst verwijderen", "Uit de favorieten verwijderen",
       riFile, [this]() { Files->DeleteReportExecute(); }},
      // Bewerken.
      {nullptr, "CopyData", "Kopi\xC3\xABren", "Selectie kopi\xC3\xABren <CTRL C>", riCopy,
       [this]() { CutCopyExecute(false); }, false, "Ctrl+C"},
      {nullptr, "Knippen", "Knippen", "Selectie knippen <CTRL X>", riCut, [this]() { CutCopyExecute(true); }, false,
       "Ctrl+X"},
      {nullptr, "Plakken", "Plakken", "Selectie plakken (formules en formaten) <CTRL V>", riPaste,
       [this]() { PasteCells(true, true, false); }, false, "Ctrl+V"},
      {nullptr, "PlakkenFormules", "Formules Plakken", "Alleen de formules plakken", riPaste,
       [this]() { PasteCells(true, false, false); }},
      {nullptr, "PlakkenFormats", "Formaten Plakken", "Alleen de formaten plakken", riPaste,
       [this]() { PasteCells(false, true, false); }},
      {nullptr, "PlakkenWaarden", "Waarden Plakken", "Alleen de waarden plakken", riPaste,
       [this]() { PasteCells(false, false, true); }},
      {nullptr, "Verwijderen", "Verwijderen", "Inhoud van de geselecteerde cellen verwijderen <DEL>", riDelete,
       [this]() { VerwijderenExecute(); }},
      {nullptr, "EditFormula", "Bewerken", "Cel bewerken <F2>", riEdit,
       [this]() {
         // Editing a cell happens in the edit bar, not in the grid, so F2 moves the keyboard focus
         // there.
         EditBar->setFocus();
         // The argument false moves the cursor to the end without selecting, so typing adds to the
         // formula instead of replacing it.
         EditBar->end(false);
       },
       false, "F2"},
      {nullptr, "FormulaWizard", "Wizard", "Formule wizard weergeven", riWizard, [this]() { WizardToggle(); }, true},
      {nullptr, "AlignLeft", "Links uitlijnen", "Links uitlijnen", riAlign,
       format([this](const TGridRect& s) { editor_.Align(s, raLeft); })},
      {nullptr, "AlignMiddle", "Midden uitlijnen", "Midden uitlijnen", riAlign,
       format([this](const TGridRect& s) { editor_.Align(s, raMiddle); })},
      {nullptr, "AlignRight", "Rechts uitlijnen", "Rechts uitlijnen", riAlign,
       format([this](const TGridRect& s) { editor_.Align(s, raRight); })},
      {nullptr, "FontBold", "Font vet (bold)", "Vet <CTRL B>", riBold, flag(cfBold), false, "Ctrl+B"},
      {nullptr, "FontItalic", "Font cursief (italic)", "Cursief <CTRL I>", riItalic, flag(cfItalic), false, "Ctrl+I"},
      {nullptr, "FontUnderline", "Font onderstreept", "Onderstreept <CTRL U>", riUnderline, flag(cfUnderline), false,
       "Ctrl+U"},
  });
  // The three fonts get a pair of actions each: k = 2 gives "SetFont2" and "FontChange2". These
  // names are written out in the Fonts panel of BuildRibbon, so another font needs its buttons
  // there as well.
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    // The c_str() pointers refer to temporary strings that are gone after this statement, so
    // MakeAction must not hold on to them. The handler captures k by value for the same reason:
    // the loop variable no longer exists when the command runs.
    MakeAction({nullptr, ("SetFont" + n).c_str(), "Instellen", ("Font " + n + " voor de selectie").c_str(), riFont,
                format([this, k](const TGridRect& s) { editor_.SetCellFont(s, k); })});
    // Changes font k itself, not the cells, and therefore calls FontChangeExecute directly instead
    // of going through format.
    MakeAction({nullptr, ("FontChange" + n).c_str(), "Wijzigen", ("Font " + n + " wijzigen").c_str(), riFont,
                [this, k]() { FontChangeExecute(k); }});
  }
  // The lines on one side are cell flags and toggle like bold does, with a cfLine flag for a
  // single line and a cfThick flag for a double one. The lines all round go through Outline
  // instead, where the bool chooses the double line.
  MakeActions({
      {nullptr, "FormatBedrag", "Bedrag", "Als bedrag weergeven", riAmount, flag(cfCurrency)},
      {nullptr, "FormatDatum", "Datum", "Als datum weergeven", riDate, flag(cfDate)},
      {nullptr, "FormatDecimalen", "Aantal\r\ndecimalen", "Aantal decimalen instellen", riDecimals,
       [this]() { DecimalsExecute(); }},
      {nullptr, "SLLeft", "Enkele lijn links", "", riLine, flag(cfLineLeft)},
      {nullptr, "DLLeft", "Dubbele lijn links", "", riLine, flag(cfThickLeft)},
      {nullptr, "SLRight", "Enkele lijn rechts", "", riLine, flag(cfLineRight)},
      {nullptr, "DLRight", "Dubbele lijn rechts", "", riLine, flag(cfThickRight)},
      {nullptr, "SLTop", "Enkele lijn boven", "", riLine, flag(cfLineTop)},
      {nullptr, "DLTop", "Dubbele lijn boven", "", riLine, flag(cfThickTop)},
      {nullptr, "SLBottom", "Enkele lijn onder", "", riLine, flag(cfLineBottom)},
      {nullptr, "DLBottom", "Dubbele lijn onder", "", riLine, flag(cfThickBottom)},
      {nullptr, "SLAll", "Enkele lijn rondom", "", riLine, format([this](const TGridRect& s) { editor_.Outline(s, false); })},
      {nullptr, "DLAll", "Dubbele lijn rondom", "", riLine, format([this](const TGridRect& s) { editor_.Outline(s, true); })},
  });
  // The background colours; their buttons in the ribbon trigger them.
  for (int k = 1; k <= 4; ++k)
    MakeAction({nullptr, ("BGCol" + std::to_string(k)).c_str(), "Achtergrond kleur " + QString::number(k),
                "De selectie krijgt deze achtergrond kleur", riBold, [this, k]() { ColourButtonClick(k); }});
  // NoLine and Merge work on the range and go through format; the commands for rows, columns and
  // charts are passed on to RowsColumns and ChartPart, which find out for themselves what to work
  // on. ZoekExecute serves two commands: false starts a search, true looks for the next match.
  MakeActions({
      {nullptr, "NoLine", "Verwijder\r\nalle lijnen", "Alle lijnen van de selectie verwijderen", riLine,
       format([this](const TGridRect& s) { editor_.RemoveLines(s); })},
      {nullptr, "RijNieuw", "Rij invoegen", "", riRows, [this]() { RowsColumns->RijNieuwExecute(); }},
      {nullptr, "RijDelete", "Rij verwijderen", "", riRows, [this]() { RowsColumns->RijDeleteExecute(); }},
      {nullptr, "KolomNieuw", "Kolom invoegen", "", riRows, [this]() { RowsColumns->KolomNieuwExecute(); }},
      {nullptr, "KolomDelete", "Kolom verwijderen", "", riRows, [this]() { RowsColumns->KolomDeleteExecute(); }},
      {nullptr, "KolomBreedte", "Kolombreedte", "", riRows, [this]() { RowsColumns->KolomBreedteExecute(); }},
      {nullptr, "RijHoogte", "Rijhoogte", "", riRows, [this]() { RowsColumns->RijHoogteExecute(); }},
      {nullptr, "Merge", "Cellen\r\nsamenvoegen", "Cellen samenvoegen of splitsen", riMerge,
       format([this](const TGridRect& s) { editor_.Merge(s); })},
      // Tools.
      {nullptr, "AddGraph", "Grafiek\r\ninvoegen", "Grafiek invoegen <CTRL G>", riChart,
       [this]() { ChartPart->AddGraphExecute(); }, false, "Ctrl+G"},
      {nullptr, "GraphSettings", "Instellingen", "", riChart, [this]() { ChartPart->GraphSettingsExecute(); }},
      {nullptr, "ChangeSeries", "Series wijzigen", "", riChart, [this]() { ChartPart->ChangeSeriesExecute(); }},
      {nullptr, "MoveGraph", "Verplaatsen naar selectie", "", riChart, [this]() { ChartPart->MoveGraphExecute(); }},
      {nullptr, "DelGraph", "Verwijderen", "", riChart, [this]() { ChartPart->DelGraphExecute(); }},
      {nullptr, "AdjustRowsAndColumns", "Aanpassen", "", riRows,
       [this]() { RowsColumns->AdjustRowsAndColumnsExecute(); }},
      {nullptr, "FixedColRijAanUit", "Vaste Rijen\r\nen Kolommen", "", riRows,
       [this]() { RowsColumns->FixedColRijAanUitExecute(); }, true},
      {nullptr, "InsertList", "Lijst\r\ninvoegen", "Een lijst van bronnen, groepen of beleggingsfondsen invoegen", riList,
       [this]() { InsertListExecute(); }},
      {nullptr, "Recalc", "Rapport\r\nherberekenen", "Alle cellen opnieuw berekenen", riRecalc,
       [this]() { CalculateReport(); }},
      {nullptr, "StayOnTop", "Altijd op\r\nvoorgrond", "Het rapport altijd boven het hoofdvenster houden", riRecalc,
       [this]() { StayOnTopExecute(); }, true},
      {nullptr, "RPSToStandard", "Instellingen als Standard opslaan", "", riFile,
       [this]() { Files->RPSToStandardExecute(); }},
      // Zoeken.
      {nullptr, "ZK_Zoek", "Zoeken", "Zoeken in het rapport", riSearch, [this]() { ZoekExecute(false); }},
      {nullptr, "ZK_next", "Volgende\r\nzoeken", "Volgende zoeken", riSearch, [this]() { ZoekExecute(true); }},
      {nullptr, "ZK_SenR", "Zoeken en\r\nvervangen", "Zoeken en vervangen in de formules", riSearch,
       [this]() { SenRExecute(); }},
      // Help.
      {nullptr, "HelpGeneral", "Algemeen", "", riHelp, []() { FormHost().ShowHelp(7210); }},
      {nullptr, "HelpFormulas", "Formules", "", riHelp, []() { FormHost().ShowHelp(7240); }},
      {nullptr, "HelpGraphs", "Grafieken", "", riHelp, []() { FormHost().ShowHelp(7260); }},
      {nullptr, "Errors", "Foutmeldingen", "", riHelp, []() { FormHost().ShowHelp(7270); }},
      // The grid's popup.
      {nullptr, "GridOpties1", "Tabel Opties", "", -1, [this]() { RGrid->ShowOptionsDialog(false); }},
  });
  // The favourites' menu entries (shown by UpdateFavoritesMenu).
  for (int i = 1; i <= 15; ++i)
    MakeAction({.name = ("FavRap" + std::to_string(i)).c_str(), .image = riFile,
                .run = [this, i]() { Files->FavRapExecute(i); }, .data = 1000 + i, .visible = false});
}

// Lays the actions of BuildActions out on five tabs and creates RowsColumns along the way.
// ChartPart and Files are dereferenced for it, so both must exist before this method runs, and
// Header must hold the colours that the colour buttons show.
void TReportForm::BuildRibbon() {
  // Hands over the glyph table that the image numbers refer to, both those of the actions and
  // those of the panels below.
  NewRibbon(kReportFormTag, session_.Regional, kReportGlyphs, 0.5);
  TRibPage* bestand = RibPageControl1->AddPage("BestandTab", "Bestand");
  TRibPage* bewerken = RibPageControl1->AddPage("BewerkenTab", "Bewerken");
  TRibPage* tools = RibPageControl1->AddPage("ToolsTab", "Tools");
  TRibPage* zoeken = RibPageControl1->AddPage("ZoekenTab", "Zoeken");
  TRibPage* help = RibPageControl1->AddPage("HelpTab", "Help");
  // Each pair names an action and the form of its button, and the buttons follow the order of the
  // list. The text must match the name in BuildActions exactly; the compiler does not check it.
  AddButtons(bestand->AddPanel("Bestand_Panel", "Bestand"),
             {{"BestandNieuw", 'L'}, {"OpenReportFile", 'L'}, {"FileSave", 'L'}, {"FileSaveAs", 'L'},
              {"OpenBackup", 'L'}, {"ChangeReportPassword", 'L'}, {"BestandPrint", 'L'}},
             riFile);
  AddButtons(bestand->AddPanel("Favorieten_Panel", "Favorieten"),
             {{"FavoriteOpen", 'L'}, {"AddToFavorites", 'M'}, {"DeleteReport", 'M'}}, riFile);

  AddButtons(bewerken->AddPanel("Klembord_Panel", "Klembord"),
             {{"Plakken", 'L'}, {"CopyData", 'M'}, {"Knippen", 'M'}, {"Verwijderen", 'M'}, {"PlakkenFormules", 'M'},
              {"PlakkenFormats", 'M'}, {"PlakkenWaarden", 'M'}},
             riPaste);
  AddButtons(bewerken->AddPanel("Formule_Panel", "Formule"), {{"EditFormula", 'L'}, {"FormulaWizard", 'L'}}, riEdit);
  AddButtons(bewerken->AddPanel("Formaat_Panel", "Formaat"),
             {{"FontBold", 'S'}, {"FontItalic", 'S'}, {"FontUnderline", 'S'}, {"AlignLeft", 'S'}, {"AlignMiddle", 'S'},
              {"AlignRight", 'S'}, {"FormatBedrag", 'M'}, {"FormatDatum", 'M'}, {"FormatDecimalen", 'L'}},
             riBold);
  AddButtons(bewerken->AddPanel("Fonts_Panel", "Fonts"),
             {{"SetFont1", 'M'}, {"FontChange1", 'M'}, {"SetFont2", 'M'}, {"FontChange2", 'M'}, {"SetFont3", 'M'},
              {"FontChange3", 'M'}},
             riFont);
  // This panel is filled by hand because its buttons show a colour instead of a picture. The image
  // for the collapsed panel, which the other panels pass to AddButtons, is therefore set
  // separately.
  TRibPanel* p = bewerken->AddPanel("Kleuren_Panel", "Achtergrond kleur:");
  p->SetCollapsedImageNumber(riBold);
  // The index counts from 0, but names and captions count from 1: k = 0 gives the button
  // "BGCol1But", the caption "1", the colour Header.BackColors[0] and the command "BGCol1".
  for (int k = 0; k < 4; ++k) {
    auto* b = new TColorButton(p);
    b->setObjectName(QString("BGCol%1But").arg(k + 1));
    b->setText(QString::number(k + 1));
    b->setToolTip("Achtergrond kleur " + QString::number(k + 1) +
                  "\nKlik: de selectie krijgt deze kleur\nRechter muisknop: kleur wijzigen\n"
                  "Shift + rechter muisknop: toevoegen aan de buttonbar");
    // The colour comes from the report's header, so the button shows what this report uses and not
    // a fixed palette.
    b->SetBackColor(Header.BackColors[static_cast<std::size_t>(k)]);
    // The click triggers the action instead of calling ColourButtonClick itself, so button and
    // command share one route. The action has to exist already, or there is nothing to connect to.
    connect(b, &QPushButton::clicked, Command(("BGCol" + std::to_string(k + 1)).c_str()), &QAction::trigger);
    // Kept by index so that the button can be reached after this method. The index is one lower
    // than the number ColourButtonClick receives: button 4 is at 3.
    colourButtons_[static_cast<std::size_t>(k)] = b;
    filler_.AddControl(p, b, 40);
  }
  AddButtons(bewerken->AddPanel("Lijnen_Panel", "Lijnen"),
             {{"SLLeft", 'S'}, {"SLRight", 'S'}, {"SLTop", 'S'}, {"SLBottom", 'S'}, {"SLAll", 'S'}, {"DLLeft", 'S'},
              {"DLRight", 'S'}, {"DLTop", 'S'}, {"DLBottom", 'S'}, {"DLAll", 'S'}, {"NoLine", 'L'}},
             riLine);
  AddButtons(bewerken->AddPanel("KolRij_Panel", "Kolommen en Rijen"),
             {{"RijNieuw", 'S'}, {"RijDelete", 'S'}, {"KolomNieuw", 'S'}, {"KolomDelete", 'S'}, {"KolomBreedte", 'S'},
              {"RijHoogte", 'S'}, {"Merge", 'L'}},
             riRows);

  AddButtons(tools->AddPanel("Grafieken_Panel", "Grafieken"),
             {{"AddGraph", 'L'}, {"GraphSettings", 'M'}, {"ChangeSeries", 'M'}, {"MoveGraph", 'M'}, {"DelGraph", 'M'}},
             riChart);
  // From here on p is the size panel: both the constructor of RowsColumns and the AddButtons call
  // after it put their controls there.
  p = tools->AddPanel("Size_Panel", "Aantal Rijen en Kolommen");
  p->SetCollapsedImageNumber(riRows);
  // Its boxes stay on the ribbon: the panel does not fold into a menu.
  p->SetRibPanelCanCollapse(false);
  // The links let RowsColumns call back into the window without knowing its class. They capture
  // the window's pointer, so RowsColumns must not use them once the window is gone.
  TReportRowsColumns::TLinks rows;
  // A function and not a rectangle, because the selection has to be the one at the moment a
  // command runs, not the one while the ribbon is built.
  rows.Selection = [this]() { return Selection(); };
  rows.CancelCutCopy = [this](bool redraw) { CancelCutCopy(redraw); };
  rows.SetGridHeaders = [this]() { SetGridHeaders(); };
  rows.CalculateReport = [this]() { CalculateReport(); };
  // Gives access to the actions by name, for instance to read whether FixedColRijAanUit is
  // checked.
  rows.Command = [this](const char* name) { return Command(name); };
  // Created before the buttons of the panel are added, since it receives p and filler_ to place
  // its boxes. Moving it below the next call would change the order of the controls.
  RowsColumns = new TReportRowsColumns(Sheet, View, editor_, RGrid, Header, *ChartPart, *Files, commandDepth_, filler_, p,
                                       this, rows);
  // No image number here: the panel already got riRows above, and it does not collapse.
  AddButtons(p, {{"AdjustRowsAndColumns", 'L'}, {"FixedColRijAanUit", 'L'}});
  AddButtons(tools->AddPanel("Lijsten_Panel", "Lijsten"), {{"InsertList", 'L'}}, riList);
  AddButtons(tools->AddPanel("Opties_Panel", "Opties"), {{"Recalc", 'L'}, {"StayOnTop", 'L'}, {"RPSToStandard", 'M'}},
             riRecalc);

  AddButtons(zoeken->AddPanel("Zoeken_Panel", "Zoeken"), {{"ZK_Zoek", 'L'}, {"ZK_next", 'L'}, {"ZK_SenR", 'L'}},
             riSearch);
  AddButtons(help->AddPanel("Help_Panel", "Help"),
             {{"HelpGeneral", 'L'}, {"HelpFormulas", 'L'}, {"HelpGraphs", 'L'}, {"Errors", 'L'}}, riHelp);
  // The closing calls come after the last panel, so that they work on the complete ribbon. A new
  // tab or panel belongs above this line.
  RibPageControl1->Loaded();
  KeepContentsBelowRibbon(this, *RibPageControl1);
  CenterActionCaptions(this, *RibPageControl1);
}

}  // namespace kv
