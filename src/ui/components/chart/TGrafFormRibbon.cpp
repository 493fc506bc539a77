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
  giOpties, giPage, giPrint, giAntialias, giXYHint, giData, giOpen, giSaveAs, giLoadGof, giSaveGof, giSkin,
  giGridH, giGridV, giInvert, giCumulative, giPercentage, giLine, giBar, giSeries, giIncome, giExpense, giUp,
  giDown, giLeft, giRight, giZoomIn, giZoomOut, giZoomReset, giGrafImageCount
};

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
static_assert(sizeof(kGrafFormRibbonGlyphs) / sizeof(kGrafFormRibbonGlyphs[0]) == giGrafImageCount, "one picture per index");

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
     "Opslaan als SVG\nGrafiek opslaan als SVG \n(Scalable Vector Graphics). \n\nDit format heeft als voordeel dat het "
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

QAction* TGrafForm::MakeAction(const char* name, const QString& caption, int image, bool checkable) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  a->setCheckable(checkable);
  a->setShortcutContext(Qt::WindowShortcut);
  SetActionImageIndex(a, image);
  for (const TScreenTip& tip : kScreenTips)
    if (std::string(tip.action) == name) a->setToolTip(QString::fromUtf8(tip.text));
  // Every command first folds a ribbon shown minimised back to its tab row.
  connect(a, &QAction::triggered, this, [this]() {
    if (RibPageControl1->RibbonMinimized()) RibPageControl1->CollapseRibbon();
  });
  addAction(a);
  return a;
}

TRibSpeedButton* TGrafForm::AddButton(TRibPanel* panel, QAction* action, char size) {
  if (size == 'S') SmallButAL.push_back(action);
  return filler_.AddButton(panel, action, size);
}

void TGrafForm::BuildRibbon() {
  RibPageControl1 = new TRibPageControl(this);
  RibPageControl1->setObjectName("RibPageControl1");
  RibPageControl1->SetTag(kGrafFormTag);
  SetHelpContext(this, 3621);
  RibPageControl1->SetTheme(RibThemeOf(ctx_.session.Regional));

  NewRibbonImageLists(this, PNGImageList, PNGImageList_16);
  for (bool dark : {false, true}) AddRibbonGlyphs(*PNGImageList, *PNGImageList_16, kGrafFormRibbonGlyphs, dark);
  RibPageControl1->SetRibbonImages(PNGImageList);
  RibPageControl1->SetRibbonToolbarImages(PNGImageList_16);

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

  BuildActions();
  LayOutRibbon();
  RibPageControl1->Loaded();
  KeepContentsBelowRibbon(this, *RibPageControl1);
}

void TGrafForm::UseDarkIcons() {
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const int image = ActionImageIndex(a);
    if (image >= 0 && image < giGrafImageCount) SetActionImageIndex(a, image + giGrafImageCount);
  }
}

void TGrafForm::BuildActions() {
  // Options: the dialog on a page (the tag); the list drops down from "Opties".
  Graf_Opties_Opties = MakeAction("Graf_Opties_Opties", "Opties", giOpties);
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
  for (const TPage& p : pages) {
    *p.action = MakeAction(p.name, p.caption, giPage);
    (*p.action)->setProperty("Tag", p.page);
    OptiesAL.push_back(*p.action);
  }
  Graf_Opslaan_Opties = MakeAction("Graf_Opslaan_Opties", "Bewaar instellingen", giPage);
  Graf_Opslaan_Opties->setProperty("Tag", 9);
  Graf_Printen = MakeAction("Graf_Printen", "Printen", giPrint);
  Graf_Printen->setProperty("Tag", 10);
  Graf_Printen->setShortcut(QKeySequence("Ctrl+P"));
  Graf_opties_Antialias = MakeAction("Graf_opties_Antialias", "Antialias", giAntialias, true);
  Graf_XYHint = MakeAction("Graf_XYHint", "X,Y-Hint", giXYHint, true);
  Graf_Show_data = MakeAction("Graf_Show_data", "Gegevens", giData);
  Graf_openen = MakeAction("Graf_openen", "Openen", giOpen);

  // Pictures and settings files.
  Graf_Opslaan_EMF = MakeAction("Graf_Opslaan_EMF", "Opslaan\r\nals SVG", giSaveAs);
  Graf_Opslaan_EMF2 = MakeAction("Graf_Opslaan_EMF2", "Opslaan als SVG", giSaveAs);
  Graf_Opslaan_GIF = MakeAction("Graf_Opslaan_GIF", "Opslaan als GIF", giSaveAs);
  Graf_Opslaan_BMP = MakeAction("Graf_Opslaan_BMP", "Opslaan als BMP", giSaveAs);
  Graf_Opslaan_PNG = MakeAction("Graf_Opslaan_PNG", "Opslaan als PNG", giSaveAs);
  SaveAsAL = {Graf_Opslaan_EMF2, Graf_Opslaan_GIF, Graf_Opslaan_BMP, Graf_Opslaan_PNG, Graf_Opslaan_Opties};
  Graf_Laad_GOF = MakeAction("Graf_Laad_GOF", "Instellingen laden", giLoadGof);
  Graf_Bewaar_GOF = MakeAction("Graf_Bewaar_GOF", "Instellingen opslaan", giSaveGof);
  Graf_DarkModeColors = MakeAction("Graf_DarkModeColors", "Skin\r\nkleuren", giSkin, true);

  Graf_Grid_Horiz = MakeAction("Graf_Grid_Horiz", "Horizontaal", giGridH, true);
  Graf_Grid_Vertic = MakeAction("Graf_Grid_Vertic", "Vertikaal", giGridV, true);

  Graf_Omkeren = MakeAction("Graf_Omkeren", "Omkeren", giInvert);
  Graf_Omkeren->setShortcut(QKeySequence("Ctrl+O"));
  Graf_Cumulative = MakeAction("Graf_Cumulative", "Cumulatief", giCumulative, true);
  Graf_Percentage = MakeAction("Graf_Percentage", "Percentage", giPercentage, true);

  Graf_Type_lijn = MakeAction("Graf_Type_lijn", "Lijn\r\ngrafiek", giLine, true);
  Graf_type_bar = MakeAction("Graf_type_bar", "Bar\r\ngrafiek", giBar, true);

  const char* const serieNames[4] = {"Graf_series_1", "Graf_series_2", "Graf_series_3", "Graf_series_4"};
  const char* const serieCaptions[4] = {"Inkomsten", "Uitgaven", "Saldo", "Bedragen"};
  for (int k = 0; k < 4; ++k) {
    QAction* a = MakeAction(serieNames[k], serieCaptions[k], giSeries, true);
    a->setProperty("Tag", k + 1);
    a->setChecked(true);
    Graf_series[static_cast<std::size_t>(k)] = a;
    connect(a, &QAction::triggered, this, [this, k]() { SeriesSwitched(k + 1); });
  }

  Graf_Ink_verdeling = MakeAction("Graf_Ink_verdeling", "Inkomsten", giIncome, true);
  Graf_Uitgaven_verdeling = MakeAction("Graf_Uitgaven_verdeling", "Uitgaven", giExpense, true);
  auto* distribution = new QActionGroup(this);
  distribution->addAction(Graf_Ink_verdeling);
  distribution->addAction(Graf_Uitgaven_verdeling);
  Graf_Ink_verdeling->setChecked(true);

  struct TZoom {
    QAction** action;
    const char* name;
    const char* caption;
    int tag;
    char key;
    int image;
  };
  const TZoom zooms[] = {{&Graf_Zoom_Omhoog, "Graf_Zoom_Omhoog", "Omhoog", 8, '8', giUp},
                         {&Graf_Zoom_Omlaag, "Graf_Zoom_Omlaag", "Omlaag", 2, '2', giDown},
                         {&Graf_Zoom_Links, "Graf_Zoom_Links", "Links", 4, '4', giLeft},
                         {&Graf_Zoom_Rechts, "Graf_Zoom_Rechts", "Rechts", 6, '6', giRight},
                         {&Graf_Zoom_In, "Graf_Zoom_In", "Zoom in", 10, '+', giZoomIn},
                         {&Graf_Zoom_Uit, "Graf_Zoom_Uit", "Zoom uit", 11, '-', giZoomOut},
                         {&Graf_Zoom_reset, "Graf_Zoom_reset", "Zoom reset", 12, '5', giZoomReset}};
  for (const TZoom& z : zooms) {
    *z.action = MakeAction(z.name, z.caption, z.image);
    (*z.action)->setProperty("Tag", z.tag);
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
  WireDialogCommands();
}

void TGrafForm::LayOutRibbon() {
  AddButton(OptiesPanel, Graf_Opties_Opties, 'L')->SetRibPopupActionlist(OptiesAL);
  AddButton(OptiesPanel, Graf_Printen, 'L');
  AddButton(OptiesPanel, Graf_opties_Antialias, 'M');
  AddButton(OptiesPanel, Graf_XYHint, 'M');
  AddButton(OptiesPanel, Graf_Show_data, 'M');
  AddButton(OptiesPanel, Graf_openen, 'L');
  OptiesPanel->SetPanelAction(Graf_Opties_Opties);
  OptiesPanel->SetCollapsedImageNumber(giOpties);

  AddButton(InstellingenPanel, Graf_Opslaan_EMF, 'L')->SetRibPopupActionlist(SaveAsAL);
  AddButton(InstellingenPanel, Graf_Laad_GOF, 'M');
  AddButton(InstellingenPanel, Graf_Bewaar_GOF, 'M');
  AddButton(InstellingenPanel, Graf_DarkModeColors, 'L');
  InstellingenPanel->SetCollapsedImageNumber(giSaveAs);

  AddButton(GridlijnenPanel, Graf_Grid_Horiz, 'M');
  AddButton(GridlijnenPanel, Graf_Grid_Vertic, 'M');
  GridlijnenPanel->SetCollapsedImageNumber(giGridH);

  AddButton(GrafiekPanel, Graf_Omkeren, 'M');
  AddButton(GrafiekPanel, Graf_Cumulative, 'M');
  AddButton(GrafiekPanel, Graf_Percentage, 'M');
  GrafiekPanel->SetCollapsedImageNumber(giInvert);

  AddButton(GrafiekTypePanel, Graf_Type_lijn, 'L');
  AddButton(GrafiekTypePanel, Graf_type_bar, 'L');
  GrafiekTypePanel->SetCollapsedImageNumber(giLine);

  // The series switches: check boxes that show their action's caption and check, three to a
  // column.
  for (int k = 0; k < 4; ++k) {
    QCheckBox* box =
        NewActionCheckBox(Graf_series[static_cast<std::size_t>(k)], SeriesPanel, QString("CheckBox%1").arg(k + 1));
    box->setGeometry(6 + (k / 3) * 110, 3 + (k % 3) * 22, 105, 21);
    SerieCheckBoxes[static_cast<std::size_t>(k)] = box;
  }
  SeriesPanel->SetCollapsedImageNumber(giSeries);

  AddButton(VerdelingPanel, Graf_Ink_verdeling, 'L');
  AddButton(VerdelingPanel, Graf_Uitgaven_verdeling, 'L');
  VerdelingPanel->SetCollapsedImageNumber(giIncome);

  AddButton(ZoomPanel, Graf_Zoom_In, 'L');
  AddButton(ZoomPanel, Graf_Zoom_Uit, 'L');
  AddButton(ZoomPanel, Graf_Zoom_reset, 'L');
  for (QAction* a : {Graf_Zoom_Omhoog, Graf_Zoom_Omlaag, Graf_Zoom_Links, Graf_Zoom_Rechts}) AddButton(ZoomPanel, a, 'M');
  ZoomPanel->SetCollapsedImageNumber(giZoomIn);
}

}  // namespace kv
