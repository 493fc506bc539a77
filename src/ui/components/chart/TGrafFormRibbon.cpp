// The chart window's ribbon: its actions with their pictures and screen tips, the two pages
// "Grafiek" and "Zoom" with their groups of buttons, and the handlers of the window's own
// commands.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <memory>

#include "ui/components/chart/TGrafForm.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/TRibSpeedButton.h"

namespace kv {

namespace {

// The pictures of the chart window's actions.
enum TGrafImage : int {
  // These numbers index the picture lists and the glyph table below, so all three keep one order.
  // giGrafImageCount stays last: it is the number of pictures, 28, and also the distance from a
  // picture to its dark copy.
  giOpties, giPage, giPrint, giAntialias, giXYHint, giData, giOpen, giSaveAs, giLoadGof, giSaveGof, giSkin,
  giGridH, giGridV, giInvert, giCumulative, giPercentage, giLine, giBar, giSeries, giIncome, giExpense, giUp,
  giDown, giLeft, giRight, giZoomIn, giZoomOut, giZoomReset, giGrafImageCount
};

// One colour per kind of command. Income and zoom in share the plus sign, expense and zoom out the
// minus sign; only kMoney against kZoom tells those pictures apart.
constexpr QRgb kOptions = 0x4F6272, kFile = 0x2F6DB5, kChart = 0x2E8B57, kZoom = 0x7B4FA8, kMoney = 0xD2691E;

// In the order of TGrafImage.
constexpr TRibbonGlyph kGrafFormRibbonGlyphs[] = {
    {"\xE2\x9A\x99", kOptions},  // giOpties: gear
    {"\xE2\x98\xB0", kOptions},  // giPage
    {"P", kOptions},             // giPrint
    {"\xE2\x88\xBF", kOptions},  // giAntialias: sine wave
    {"\xE2\x8A\x95", kOptions},  // giXYHint: circled plus
    {"\xE2\x96\xA6", kOptions},  // giData: grid
    {"\xE2\x87\xA7", kFile},     // giOpen
    {"\xE2\x87\xA9", kFile},     // giSaveAs
    {"\xE2\x86\xBB", kFile},     // giLoadGof
    {"\xE2\x9C\x8E", kFile},     // giSaveGof
    {"\xE2\x97\x90", kFile},     // giSkin: half-dark circle
    {"\xE2\x89\xA1", kChart},    // giGridH
    {"\xE2\x80\x96", kChart},    // giGridV
    {"\xE2\x86\x95", kChart},    // giInvert
    {"\xCE\xA3", kChart},        // giCumulative
    {"%", kChart},               // giPercentage
    {"\xE2\x88\xA0", kChart},    // giLine: angle
    {"\xE2\x96\x90", kChart},    // giBar
    {"\xE2\x9C\x93", kChart},    // giSeries
    {"+", kMoney},               // giIncome
    {"\xE2\x88\x92", kMoney},    // giExpense
    {"\xE2\x86\x91", kZoom},     // giUp
    {"\xE2\x86\x93", kZoom},     // giDown
    {"\xE2\x86\x90", kZoom},     // giLeft
    {"\xE2\x86\x92", kZoom},     // giRight
    {"+", kZoom},                // giZoomIn
    {"\xE2\x88\x92", kZoom},     // giZoomOut
    {"5", kZoom},                // giZoomReset
};
// This catches a missing or extra row, not rows in the wrong order: swapping two rows still
// compiles and gives two commands each other's picture.
static_assert(sizeof(kGrafFormRibbonGlyphs) / sizeof(kGrafFormRibbonGlyphs[0]) == giGrafImageCount, "one picture per index");

}  // namespace

// Builds from the outside in: the page control and its picture lists, the pages and their panels,
// the actions, and then the buttons that join actions to panels. Each stage uses pointers that the
// stage before it has set, so the order can't be changed freely.
void TGrafForm::BuildRibbon() {
  RibPageControl1 = new TRibPageControl(this);
  RibPageControl1->setObjectName("RibPageControl1");
  RibPageControl1->SetTag(kGrafFormTag);
  SetHelpContext(this, 3621);
  RibPageControl1->SetTheme(RibThemeOf(ctx_.session.Regional));

  NewRibbonImageLists(this, PNGImageList, PNGImageList_16);
  // The first pass adds the light pictures, the second the same row in dark. Picture i therefore
  // has its dark copy at i + giGrafImageCount: giPrint is 2, its dark copy 30. UseDarkIcons relies
  // on this layout.
  for (bool dark : {false, true}) AddRibbonGlyphs(*PNGImageList, *PNGImageList_16, kGrafFormRibbonGlyphs, dark);
  RibPageControl1->SetRibbonImages(PNGImageList);
  RibPageControl1->SetRibbonToolbarImages(PNGImageList_16);

  // The page and panel pointers are members because LayOutRibbon fills the panels later; a new
  // panel has to be added here before buttons can go on it.
  GrafiekTab = RibPageControl1->AddPage("GrafiekTab", "Grafiek");
  ZoomTab = RibPageControl1->AddPage("ZoomTab", "Zoom");
  OptiesPanel = GrafiekTab->AddPanel("OptiesPanel", "Opties");
  InstellingenPanel = GrafiekTab->AddPanel("InstellingenPanel", "Instellingen");
  GridlijnenPanel = GrafiekTab->AddPanel("GridlijnenPanel", "Gridlijnen");
  GrafiekPanel = GrafiekTab->AddPanel("GrafiekPanel", "Grafiek");
  GrafiekTypePanel = GrafiekTab->AddPanel("GrafiekTypePanel", "Grafiektype");
  SeriesPanel = GrafiekTab->AddPanel("SeriesPanel", "Series");
  VerdelingPanel = GrafiekTab->AddPanel("VerdelingPanel", "Verdeling");
  ZoomPanel = ZoomTab->AddPanel("ZoomPanel", "Zoom en Schuiven");
  // The groups each chart shows or hides for itself are not the user's to hide: hiding them
  // would be undone by the next chart, and the window's own hiding is not the user's choice
  // that the ribbon settings keep.
  for (TRibPanel* p : {GridlijnenPanel, GrafiekTypePanel, SeriesPanel, VerdelingPanel}) p->SetRibPanelAllowHide(false);

  ScreenTipsManager1 = new TScreenTipsManager(this);
  ScreenTipsManager1->setObjectName("ScreenTipsManager1");

  // LayOutRibbon reads the action pointers and the lists OptiesAL and SaveAsAL, which BuildActions
  // fills, so the actions have to be made first.
  BuildActions();
  LayOutRibbon();
  RibPageControl1->Loaded();
  KeepContentsBelowRibbon(this, *RibPageControl1);
}

// Moves each action of this window to the dark copy of its picture by adding giGrafImageCount to
// its index. An action without a picture has a negative index and is skipped. A second call
// changes nothing, since an index such as 30 is no longer below 28. There is no way back to the
// light pictures here.
void TGrafForm::UseDarkIcons() {
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const int image = ActionImageIndex(a);
    if (image >= 0 && image < giGrafImageCount) SetActionImageIndex(a, image + giGrafImageCount);
  }
}

// Each entry hands over the address of a member pointer, which holds the new action afterwards. An
// entry with a run handler is complete in itself; the commands that open a dialog have none and
// get theirs from WireDialogCommands at the end.
void TGrafForm::BuildActions() {
  // Every command first folds a ribbon shown minimised back to its tab row; its screen tip is
  // the header and description lines, or the caption where it has none.
  FoldsRibbonBack = true;
  HintTips = true;
  StatusTips = false;
  // Makes the handler of a save command. It captures the kind by value because the handler runs
  // long after this function has returned. The commands captioned SVG pass TPictureKind::Emf.
  const auto picture = [this](TPictureKind kind) { return [this, kind]() { SavePicture(kind); }; };
  // Options: the dialog on a page (the tag); the list drops down from "Opties".
  MakeAction({&Graf_Opties_Opties, "Graf_Opties_Opties", "Opties", "Opties\nOpent een scherm met alle grafiek opties",
              giOpties});
  // A row for a command that opens the options dialog on one page. The page number travels as the
  // action's tag, which WireDialogCommands reads back when the command is chosen.
  struct TPage {
    QAction** action;
    const char* name;
    const char* caption;
    int page;
  };
  // The page number is the dialog's own numbering and doesn't follow the row order: Titels comes
  // first here but is page 1, Type is page 0. Pages 9 and 10 are absent because
  // Graf_Opslaan_Opties and Graf_Printen, made below, carry those tags.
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
  for (const TPage& p : pages)
    MakeAction({.action = p.action, .name = p.name, .caption = p.caption, .image = giPage, .tag = p.page,
                 .list = &OptiesAL});
  MakeActions({
      {.action = &Graf_Opslaan_Opties, .name = "Graf_Opslaan_Opties", .caption = "Bewaar instellingen",
       .tip = "Bewaar instellingen\nOpties voor, het opslaan van een grafiek als plaatje, aanpassen",
       .image = giPage, .tag = 9},
      {.action = &Graf_Printen, .name = "Graf_Printen", .caption = "Printen", .tip = "Printen\nGrafiek afdrukken",
       .image = giPrint, .key = "Ctrl+P", .tag = 10},
      {&Graf_opties_Antialias, "Graf_opties_Antialias", "Antialias",
       "Antialias\nAntialias geeft mooiere schuine lijnen, maar is ook iets trager.", giAntialias,
       [this]() {
         // A reference, so flipping it changes the stored option itself. The option leads and the
         // button follows: setChecked brings the check in line with it, and doesn't emit
         // triggered, so this handler isn't run again.
         bool& on = ctx_.book.Opties.GraphAntiAlias;
         on = !on;
         Graf_opties_Antialias->setChecked(on);
         GrafitBox1->SetAntiAlias(on);
         PaintNow();
       },
       true},
      {&Graf_XYHint, "Graf_XYHint", "X,Y-Hint",
       "X,Y-Hint\nGeeft een hint met daarin de X en Y coordinaten voor elk punt in de grafiek. Ga hiervoor met de "
       "muiscursor boven het punt in de grafiek hangen.",
       giXYHint,
       [this]() {
         // Here the button leads: Qt has already toggled the check when the handler runs, so its
         // state is the new value. No repaint is needed, as hints appear only when the mouse
         // moves.
         const bool on = Graf_XYHint->isChecked();
         GrafitBox1->SetShowXYHints(on);
         ctx_.book.Opties.GraphXYHint = on;
       },
       true},
      {&Graf_Show_data, "Graf_Show_data", "Gegevens",
       "Gegevens\nDe data (gegevens) waarop de grafiek gebaseerd is weergeven en eventueel exporteren", giData},
      {&Graf_openen, "Graf_openen", "Openen", "Openen\nOpgeslagen grafiek openen en bekijken", giOpen},

      // Pictures and settings files.
      {&Graf_Opslaan_EMF, "Graf_Opslaan_EMF", "Opslaan\r\nals SVG",
       "Opslaan als SVG\nGrafiek opslaan als SVG \n(Scalable Vector Graphics). \n\nDit format heeft als voordeel dat "
       "het Vector gebaseerd is, en daardoor schaalbaar blijft.\n\nAlternatieven zijn pixel-gebaseerde formats: PNG, "
       "GIF en BMP",
       giSaveAs, picture(TPictureKind::Emf)},
      {&Graf_Opslaan_EMF2, "Graf_Opslaan_EMF2", "Opslaan als SVG", "", giSaveAs, picture(TPictureKind::Emf)},
      {&Graf_Opslaan_GIF, "Graf_Opslaan_GIF", "Opslaan als GIF", "", giSaveAs, picture(TPictureKind::Gif)},
      {&Graf_Opslaan_BMP, "Graf_Opslaan_BMP", "Opslaan als BMP", "", giSaveAs, picture(TPictureKind::Bmp)},
      {&Graf_Opslaan_PNG, "Graf_Opslaan_PNG", "Opslaan als PNG", "", giSaveAs, picture(TPictureKind::Png)},
      {&Graf_Laad_GOF, "Graf_Laad_GOF", "Instellingen laden",
       "Instellingen laden\nEen bestand met grafiek instellingen laden. ", giLoadGof,
       [this]() { LoadSettingsFileAsked(); }},
      {&Graf_Bewaar_GOF, "Graf_Bewaar_GOF", "Instellingen opslaan",
       "Instellingen opslaan\nGrafiekinstellingen opslaan in bestand zodat u deze later snel kan laden.\n\nGebruik "
       "de standaard naam om de standaard grafiekinstellingen te veranderen.",
       giSaveGof, [this]() { SaveSettingsFile(); }},
      {&Graf_DarkModeColors, "Graf_DarkModeColors", "Skin\r\nkleuren", "", giSkin, [this]() { DarkColors(); }, true},

      {&Graf_Grid_Horiz, "Graf_Grid_Horiz", "Horizontaal",
       "Horizontaal\nHorizontale gridlijnen aan of uit schakelen", giGridH,
       [this]() {
         // The setting is a byte, hence 1 or 0. Writing straight into Settings goes past the
         // setters of the chart control, so the drawing has to be asked for separately.
         GrafitBox1->GrafIt().Settings.HorGridLines = Graf_Grid_Horiz->isChecked() ? 1 : 0;
         PaintNow();
       },
       true},
      {&Graf_Grid_Vertic, "Graf_Grid_Vertic", "Vertikaal", "Vertikaal\nVertikale gridlijnen aan of uit schakelen",
       giGridV,
       [this]() {
         GrafitBox1->GrafIt().Settings.VertGridLines = Graf_Grid_Vertic->isChecked() ? 1 : 0;
         PaintNow();
       },
       true},

      {.action = &Graf_Omkeren, .name = "Graf_Omkeren", .caption = "Omkeren",
       .tip = "Omkeren\nKeer de Y-as om. Dit geeft in sommige gevallen een logischere grafiek", .image = giInvert,
       .run = [this]() {
         // The stored values themselves change sign, so there is no on or off state to show and
         // the action isn't checkable: choosing it twice turns 5 into -5 and back into 5.
         GrafitBox1->InvertValues();
         GrafitBox1->update();
       },
       .key = "Ctrl+O"},
      {&Graf_Cumulative, "Graf_Cumulative", "Cumulatief", "Cumulatief\nGeef de gegevens cumulatief (opgeteld) weer",
       giCumulative, [this]() { Cumulative(); }, true},
      {&Graf_Percentage, "Graf_Percentage", "Percentage", "Percentage\nGeef de gegevens weer als percentage",
       giPercentage, {}, true},

      {&Graf_Type_lijn, "Graf_Type_lijn", "Lijn\r\ngrafiek", "Lijn grafiek\nGrafiek type kiezen", giLine,
       [this]() { LineBarSwitch(false); }, true},
      {&Graf_type_bar, "Graf_type_bar", "Bar\r\ngrafiek", "Bar grafiek\nGrafiek type kiezen", giBar,
       [this]() { LineBarSwitch(true); }, true},
  });
  // The series switches; each screen tip's header is its caption.
  const char* const serieNames[4] = {"Graf_series_1", "Graf_series_2", "Graf_series_3", "Graf_series_4"};
  const char* const serieCaptions[4] = {"Inkomsten", "Uitgaven", "Saldo", "Bedragen"};
  // The arrays count from 0, the series from 1. Both the tag and the number given to
  // SeriesSwitched are therefore k + 1: the switch "Saldo" is element 2 and series 3.
  for (int k = 0; k < 4; ++k) {
    // The entry below only points into this string, so it has to stay alive until MakeAction has
    // returned; building the text inside the braces as a temporary would be easy to get wrong.
    const std::string tip =
        std::string(serieCaptions[k]) + "\nSelecteer welke series weergegeven worden in de grafiek";
    MakeAction({.action = &Graf_series[static_cast<std::size_t>(k)], .name = serieNames[k],
                .caption = serieCaptions[k], .tip = tip.c_str(), .image = giSeries,
                .run = [this, k]() { SeriesSwitched(k + 1); }, .checkable = true, .checked = true, .tag = k + 1});
  }
  // The two distributions share group 1, and income starts as the checked one. The flag given to
  // Distribution is true for income and false for expenses.
  MakeActions({
      {.action = &Graf_Ink_verdeling, .name = "Graf_Ink_verdeling", .caption = "Inkomsten",
       .tip = "Inkomsten\nGrafiek met inkomstenverdeling", .image = giIncome, .run = [this]() { Distribution(true); },
       .group = 1, .checked = true},
      {.action = &Graf_Uitgaven_verdeling, .name = "Graf_Uitgaven_verdeling", .caption = "Uitgaven",
       .tip = "Uitgaven\nGrafiek met uitgavenverdeling", .image = giExpense,
       .run = [this]() { Distribution(false); }, .group = 1},
  });
  // The zoom commands: each does what its key of the numeric keypad does, which its screen tip
  // names.
  struct TZoom {
    QAction** action;
    const char* name;
    const char* caption;
    const char* text;
    int image;
    // The character that ZoomKeyPress gets, and that the screen tip shows between angle brackets.
    char key;
    // Equal to the digit for the four scroll commands; zoom in, zoom out and reset have 10, 11 and
    // 12.
    int tag;
  };
  const TZoom zooms[] = {
      {&Graf_Zoom_Omhoog, "Graf_Zoom_Omhoog", "Omhoog", "Omhoog scrollen in de grafiek", giUp, '8', 8},
      {&Graf_Zoom_Omlaag, "Graf_Zoom_Omlaag", "Omlaag", "Omlaag scrollen in de grafiek", giDown, '2', 2},
      {&Graf_Zoom_Links, "Graf_Zoom_Links", "Links", "Naar links scrollen in de grafiek", giLeft, '4', 4},
      {&Graf_Zoom_Rechts, "Graf_Zoom_Rechts", "Rechts", "Naar rechts scrollen in de grafiek", giRight, '6', 6},
      {&Graf_Zoom_In, "Graf_Zoom_In", "Zoom in", "Inzoomen op de grafiek", giZoomIn, '+', 10},
      {&Graf_Zoom_Uit, "Graf_Zoom_Uit", "Zoom uit", "Uitzoomen van de grafiek", giZoomOut, '-', 11},
      {&Graf_Zoom_reset, "Graf_Zoom_reset", "Zoom reset",
       "Reset de zoom. \n\nDe X-as en Y-as schaal worden op automatisch gezet.", giZoomReset, '5', 12}};
  for (const TZoom& z : zooms) {
    // For the first zoom command this gives "Zoom in", its description on the next line, a blank
    // line and then "<+> numeriek keypad". As with the series, the string has to outlive the
    // MakeAction call.
    const std::string tip = std::string(z.caption) + "\n" + z.text + "\n\n<" + z.key + "> numeriek keypad";
    // A copy for the handler to capture. The table zooms is gone once this function returns, so a
    // handler that held a reference to z would read freed memory.
    const char key = z.key;
    MakeAction({.action = z.action, .name = z.name, .caption = z.caption, .tip = tip.c_str(), .image = z.image,
                .run = [this, key]() { GrafitBox1->ZoomKeyPress(key); }, .tag = z.tag});
  }
  // The list copies the pointers, so it can be filled only after the actions exist. Its SVG entry
  // is Graf_Opslaan_EMF2, which has a caption on one line; the large button uses Graf_Opslaan_EMF
  // with a caption on two.
  SaveAsAL = {Graf_Opslaan_EMF2, Graf_Opslaan_GIF, Graf_Opslaan_BMP, Graf_Opslaan_PNG, Graf_Opslaan_Opties};
  // Comes last because it connects to the actions made above, through pointers that are not set
  // any earlier.
  WireDialogCommands();
}

// Places the actions on their panels, in the order in which they are listed. An action can only be
// placed here after BuildActions has made it; what a button does is settled there, not here.
void TGrafForm::LayOutRibbon() {
  // The button runs its own action and also drops down OptiesAL, the list of commands for the
  // separate dialog pages.
  filler_.AddButton(OptiesPanel, Graf_Opties_Opties, 'L')->SetRibPopupActionlist(OptiesAL);
  AddButtons(OptiesPanel, {{Graf_Printen, 'L'}, {Graf_opties_Antialias, 'M'}, {Graf_XYHint, 'M'},
                           {Graf_Show_data, 'M'}, {Graf_openen, 'L'}},
             giOpties);
  OptiesPanel->SetPanelAction(Graf_Opties_Opties);

  // The button itself saves as SVG; its list offers SVG again, the pixel formats and the page with
  // the save options.
  filler_.AddButton(InstellingenPanel, Graf_Opslaan_EMF, 'L')->SetRibPopupActionlist(SaveAsAL);
  AddButtons(InstellingenPanel, {{Graf_Laad_GOF, 'M'}, {Graf_Bewaar_GOF, 'M'}, {Graf_DarkModeColors, 'L'}}, giSaveAs);
  AddButtons(GridlijnenPanel, {{Graf_Grid_Horiz, 'M'}, {Graf_Grid_Vertic, 'M'}}, giGridH);
  AddButtons(GrafiekPanel, {{Graf_Omkeren, 'M'}, {Graf_Cumulative, 'M'}, {Graf_Percentage, 'M'}}, giInvert);
  AddButtons(GrafiekTypePanel, {{Graf_Type_lijn, 'L'}, {Graf_type_bar, 'L'}}, giLine);

  // The series switches: check boxes that show their action's caption and check, three to a
  // column.
  for (int k = 0; k < 4; ++k) {
    QCheckBox* box =
        NewActionCheckBox(Graf_series[static_cast<std::size_t>(k)], SeriesPanel, QString("CheckBox%1").arg(k + 1));
    // Column k / 3, row k % 3. The third box lands at 6, 47 and the fourth starts a new column at
    // 116, 3. The steps of 110 and 22 leave a few pixels between boxes of 105 by 21.
    box->setGeometry(6 + (k / 3) * 110, 3 + (k % 3) * 22, 105, 21);
    SerieCheckBoxes[static_cast<std::size_t>(k)] = box;
  }
  // The other panels pass their picture as the last argument of AddButtons. This one is filled
  // with check boxes instead, so its picture is set directly.
  SeriesPanel->SetCollapsedImageNumber(giSeries);

  AddButtons(VerdelingPanel, {{Graf_Ink_verdeling, 'L'}, {Graf_Uitgaven_verdeling, 'L'}}, giIncome);
  AddButtons(ZoomPanel, {{Graf_Zoom_In, 'L'}, {Graf_Zoom_Uit, 'L'}, {Graf_Zoom_reset, 'L'}, {Graf_Zoom_Omhoog, 'M'},
                         {Graf_Zoom_Omlaag, 'M'}, {Graf_Zoom_Links, 'M'}, {Graf_Zoom_Rechts, 'M'}},
             giZoomIn);
}

}  // namespace kv
