// The transaction list window's ribbon: the pages "Overschrijvingen", "Periode", "Opties" and
// "Zoeken" with their groups, the pictures of the commands, the page and the ribbon's state kept
// in the settings, and the ribbon's keyboard key.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <initializer_list>
#include <memory>

#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {

namespace {

// The window's number: its ribbon's entries in the settings table.
constexpr int kOverlijstFormTag = 11;

constexpr QRgb kEdit = 0x2F6DB5, kPeriod = 0x2E8B57, kTable = 0x4F6272, kFiles = 0xD2691E, kFind = 0x7B4FA8;

enum TListImage : int {
  liBron, liNew, liDelete, liChange, liCopy, liSplit, liField, liUndo, liView, liFirst, liLast, liBack, liForward,
  liFilter, liDagSaldo, liYear, liPeriod, liPrev, liNext, liJan, liDec, liDetails, liFuture, liChart, liPrint,
  liAttach, liColumns, liColours, liFind, liFindNext, liReplace, liMark, liListImageCount
};

// In the order of TListImage.
constexpr TRibbonGlyph kKZOverlijstFormRibbonPagesGlyphs[] = {
    {"\xE2\x96\xA4", kEdit},      // liBron: list
    {"+", kEdit},                 // liNew
    {"\xC3\x97", kEdit},          // liDelete: times
    {"\xE2\x9C\x8E", kEdit},      // liChange: pencil
    {"2", kEdit},                 // liCopy
    {"\xC3\xB7", kEdit},          // liSplit: division sign
    {"\xE2\x96\xA5", kEdit},      // liField
    {"\xE2\x86\xB6", kEdit},      // liUndo
    {"\xE2\x97\x90", kTable},     // liView
    {"\xE2\x87\xA4", kTable},     // liFirst
    {"\xE2\x87\xA5", kTable},     // liLast
    {"\xE2\x86\x90", kTable},     // liBack
    {"\xE2\x86\x92", kTable},     // liForward
    {"\xE2\x96\xBD", kTable},     // liFilter
    {"\xCE\xA3", kTable},         // liDagSaldo
    {"J", kPeriod},               // liYear
    {"\xE2\x96\xA6", kPeriod},    // liPeriod
    {"\xE2\x97\x80", kPeriod},    // liPrev
    {"\xE2\x96\xB6", kPeriod},    // liNext
    {"1", kPeriod},               // liJan
    {"31", kPeriod},              // liDec
    {"i", kTable},                // liDetails
    {"\xC2\xBB", kTable},          // liFuture: guillemet
    {"\xE2\x88\xA0", kFiles},     // liChart
    {"P", kFiles},                // liPrint
    {"@", kFiles},                // liAttach
    {"\xE2\x96\xA5", kFiles},     // liColumns
    {"\xE2\x96\xA7", kFiles},     // liColours
    {"?", kFind},                 // liFind
    {"\xE2\x86\xB7", kFind},      // liFindNext
    {"\xE2\x87\x84", kFind},      // liReplace
    {"\xE2\x9C\x93", kFind},      // liMark
};
static_assert(sizeof(kKZOverlijstFormRibbonPagesGlyphs) / sizeof(kKZOverlijstFormRibbonPagesGlyphs[0]) == liListImageCount, "one picture per index");

}  // namespace

void TKZOverlijstForm::BuildRibbon() {
  RibPageControl1 = new TRibPageControl(this);
  SetUpWindowRibbon(*RibPageControl1, kOverlijstFormTag, session_.Regional, this, kKZOverlijstFormRibbonPagesGlyphs, 0.58,
                    PNGImageList, PNGImageList_16);

  OverschrijvingenTab = RibPageControl1->AddPage("OverschrijvingenTab", "Overschrijvingen");
  PeriodeTab = RibPageControl1->AddPage("PeriodeTab", "Periode");
  OptiesTab = RibPageControl1->AddPage("OptiesTab", "Opties");
  ZoekenTab = RibPageControl1->AddPage("ZoekenTab", "Zoeken");
  BronPanel = OverschrijvingenTab->AddPanel("BronPanel", "Bron");
  GroupPanel = OverschrijvingenTab->AddPanel("GroupPanel", "Selectie");
  BewerkenPanel = OverschrijvingenTab->AddPanel("BewerkenPanel", "Bewerken");
  WeergavePanel = OverschrijvingenTab->AddPanel("WeergavePanel", "Weergave");
  TabelPanel = OverschrijvingenTab->AddPanel("TabelPanel", "Tabel");
  StartPanel = PeriodeTab->AddPanel("StartPanel", "Startdatum");
  EindPanel = PeriodeTab->AddPanel("EindPanel", "Einddatum");
  PeriodePanel = PeriodeTab->AddPanel("PeriodePanel", "Periode");
  PanelenPanel = OptiesTab->AddPanel("PanelenPanel", "Panelen");
  GrafiekPanel = OptiesTab->AddPanel("GrafiekPanel", "Grafiek en Tabel");
  BijlagePanel = OptiesTab->AddPanel("BijlagePanel", "Bijlagen");
  ExtraVeldenPanel = OptiesTab->AddPanel("ExtraVeldenPanel", "Extra velden");
  OptiesPanel = OptiesTab->AddPanel("OptiesPanel", "Opties");
  ZoekPanel = ZoekenTab->AddPanel("ZoekPanel", "Zoeken");
  TypeOSPanel = ZoekenTab->AddPanel("TypeOSPanel", "Selecteer");
  // The list kind shows or hides these groups itself: they are not the user's to hide.
  for (TRibPanel* p : {BronPanel, GroupPanel, WeergavePanel}) p->SetRibPanelAllowHide(false);
}

QAction* TKZOverlijstForm::RibAction(QAction* action) {
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, [this]() {
    if (RibPageControl1->RibbonMinimized()) RibPageControl1->CollapseRibbon();
  });
  addAction(action);
  return action;
}

QCheckBox* TKZOverlijstForm::AddCheck(TRibPanel* panel, QAction* action, const char* name, int width) {
  QCheckBox* box = NewActionCheckBox(action, panel, name);
  Filler.AddControl(panel, box, width);
  return box;
}

void TKZOverlijstForm::FinishRibbon() {
  struct TPicture {
    QAction* action;
    int image;
  };
  const TPicture pictures[] = {
      {BronTreeAc, liBron},       {NewOS, liNew},           {DeleteOS, liDelete},       {ChangeOS, liChange},
      {CopyOS, liCopy},           {SplitOS2, liSplit},      {ChangeSingleField, liField}, {UndoChanges, liUndo},
      {ShowNeutralOS, liView},    {OSinGroep, liView},      {GoToFirst, liFirst},       {GoToLast, liLast},
      {MonthBackward, liBack},    {MonthForward, liForward}, {Filter, liFilter},        {DagSaldos, liDagSaldo},
      {DitBoekjaar, liYear},      {SelectPeriod, liPeriod}, {PrevYear, liPrev},         {PrevMonth, liPrev},
      {NextMonth, liNext},        {NextYear, liNext},       {Date1Jan, liJan},          {Date31Dec, liDec},
      {StartDatum_selecteren, liPeriod}, {EindDatum_selecteren, liPeriod}, {Details, liDetails},
      {ToekOsPanel, liFuture},    {SladoVerloopGrafiek, liChart}, {PrintTable, liPrint}, {OpenDigiDoc, liAttach},
      {EditDigiDocs, liAttach},   {EditBijlage, liAttach},  {OpenBijlage, liAttach},    {ColorSorted, liColours},
      {SearchOS, liFind},         {SearchNextOS, liFindNext}, {SearchAndReplace, liReplace}, {SelNormalOS, liMark},
      {SelAutoOs, liMark},        {SelImported, liMark},    {SelBelfOS, liMark},
  };
  for (const TPicture& p : pictures) SetActionImageIndex(p.action, p.image);
  // A ribbon caption breaks its line at a carriage return.
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    if (a->text().contains('\n') && !a->text().contains('\r')) a->setText(a->text().replace("\n", "\r\n"));
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind)
    SetActionImageIndex(PeriodActions[static_cast<std::size_t>(kind)], liPeriod);

  // Medium buttons two to a column, and the panel's picture when it is collapsed.
  const auto addInPairs = [this](TRibPanel* panel, std::initializer_list<QAction*> actions, int image) {
    for (QAction* a : actions) {
      if (Filler.Stacked(panel) == 2) Filler.EndColumn(panel);
      Filler.AddButton(panel, a, 'M');
    }
    panel->SetCollapsedImageNumber(image);
  };

  // "Overschrijvingen".
  Filler.AddButton(BronPanel, BronTreeAc, 'L');
  Filler.EndColumn(BronPanel);
  Filler.AddControl(BronPanel, BronBox, 240);
  AddCheck(BronPanel, BJOnly, "BJOnlyCB", 240);
  BronPanel->SetCollapsedImageNumber(liBron);
  Filler.AddControl(GroupPanel, SourceCB, 240);
  AddCheck(GroupPanel, SJOnly, "SJOnlyCB", 240);
  GroupPanel->SetCollapsedImageNumber(liBron);
  Filler.AddButton(BewerkenPanel, NewOS, 'L');
  Filler.AddButton(BewerkenPanel, DeleteOS, 'L');
  Filler.AddButton(BewerkenPanel, ChangeOS, 'M');
  Filler.AddButton(BewerkenPanel, CopyOS, 'M');
  Filler.AddButton(BewerkenPanel, SplitOS2, 'M');
  Filler.EndColumn(BewerkenPanel);
  Filler.AddControl(BewerkenPanel, ChangeCB, 150);
  Filler.AddButton(BewerkenPanel, ChangeSingleField, 'M');
  Filler.AddButton(BewerkenPanel, UndoChanges, 'L');
  BewerkenPanel->SetCollapsedImageNumber(liChange);
  AddCheck(WeergavePanel, ShowNeutralOS, "ShowNeutralOSCB", 190);
  AddCheck(WeergavePanel, OSinGroep, "OSinGroepCB", 190);
  WeergavePanel->SetCollapsedImageNumber(liView);
  Filler.AddButton(TabelPanel, GoToFirst, 'M');
  Filler.AddButton(TabelPanel, GoToLast, 'M');
  Filler.AddButton(TabelPanel, Filter, 'M');
  Filler.AddButton(TabelPanel, MonthBackward, 'M');
  Filler.AddButton(TabelPanel, MonthForward, 'M');
  Filler.AddButton(TabelPanel, DagSaldos, 'M');
  TabelPanel->SetCollapsedImageNumber(liFirst);

  // "Periode": each date's group opens the date picker from its launcher.
  struct TDateGroup {
    TRibPanel* panel;
    QAction* jump;
    QLabel* caption;
    QComboBox *dag, *maand, *jaar;
    QAction* pick;
  };
  for (const TDateGroup& d : {TDateGroup{StartPanel, Date1Jan, StartDatumPanel, StartDagCB, StartMaandCB, StartJaarCB,
                                         StartDatum_selecteren},
                              TDateGroup{EindPanel, Date31Dec, EindDatumPanel, EindDagCB, EindMaandCB, EindJaarCB,
                                         EindDatum_selecteren}}) {
    Filler.AddButton(d.panel, d.jump, 'L');
    Filler.EndColumn(d.panel);
    Filler.AddControl(d.panel, d.caption, 200);
    // The three boxes side by side in one row under the date.
    auto* row = new QWidget(d.panel);
    row->setObjectName(d.caption->objectName() + "Boxes");
    d.dag->setParent(row);
    d.maand->setParent(row);
    d.jaar->setParent(row);
    d.dag->setGeometry(0, 0, 46, 22);
    d.maand->setGeometry(48, 0, 96, 22);
    d.jaar->setGeometry(146, 0, 60, 22);
    Filler.AddControl(d.panel, row, 206);
    d.panel->SetPanelAction(d.pick);
    d.panel->SetCollapsedImageNumber(liPeriod);
  }
  Filler.AddButton(PeriodePanel, DitBoekjaar, 'L');
  std::vector<QAction*> kinds;
  for (int kind = psDezeMaand; kind <= psVariabel; ++kind) kinds.push_back(PeriodActions[static_cast<std::size_t>(kind)]);
  Filler.AddButton(PeriodePanel, SelectPeriod, 'L')->SetRibPopupActionlist(kinds);
  Filler.AddButton(PeriodePanel, NextMonth, 'M');
  Filler.AddButton(PeriodePanel, PrevMonth, 'M');
  Filler.EndColumn(PeriodePanel);
  Filler.AddButton(PeriodePanel, NextYear, 'M');
  Filler.AddButton(PeriodePanel, PrevYear, 'M');
  PeriodePanel->SetCollapsedImageNumber(liPeriod);

  // "Opties".
  Filler.AddButton(PanelenPanel, Details, 'M');
  Filler.AddButton(PanelenPanel, ToekOsPanel, 'M');
  PanelenPanel->SetCollapsedImageNumber(liDetails);
  Filler.AddButton(GrafiekPanel, SladoVerloopGrafiek, 'L');
  Filler.AddButton(GrafiekPanel, PrintTable, 'L');
  GrafiekPanel->SetCollapsedImageNumber(liChart);
  addInPairs(BijlagePanel, {OpenDigiDoc, EditDigiDocs, EditBijlage, OpenBijlage}, liAttach);
  for (int k = 0; k < kColumnTagCount; ++k) {
    QAction* a = KolomActions[static_cast<std::size_t>(k)];
    AddCheck(ExtraVeldenPanel, a, (a->objectName() + "CB").toUtf8().constData(), 140);
  }
  ExtraVeldenPanel->SetCollapsedImageNumber(liColumns);
  Filler.AddButton(OptiesPanel, ColorSorted, 'L');
  OptiesPanel->SetCollapsedImageNumber(liColours);

  // "Zoeken".
  Filler.AddButton(ZoekPanel, SearchOS, 'L');
  Filler.AddButton(ZoekPanel, SearchNextOS, 'L');
  Filler.AddButton(ZoekPanel, SearchAndReplace, 'L');
  ZoekPanel->SetCollapsedImageNumber(liFind);
  addInPairs(TypeOSPanel, {SelNormalOS, SelAutoOs, SelImported, SelBelfOS}, liMark);

  RibPageControl1->Loaded();
  KeepContentsBelowRibbon(this, *RibPageControl1);
  CenterActionCaptions(this, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
}

void TKZOverlijstForm::ShowRibbon() {
  ribbonStored_ = false;
  const int page = book_.Opties.KZOverlijstRibbonTabSel;
  if (page >= 0 && page < RibPageControl1->PageCount()) RibPageControl1->SetActivePageIndex(page);
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  RibPageControl1->UpdateFonts();
  RibPageControl1->ScalePanels(RibPageControl1->ActivePageIndex());
}

void TKZOverlijstForm::StoreRibSettings() {
  if (ribbonStored_) return;
  ribbonStored_ = true;
  book_.Opties.KZOverlijstRibbonTabSel = static_cast<uint8_t>(std::max(0, RibPageControl1->ActivePageIndex()));
  // What the list kind hid is not the user's choice: the stored state leaves it out.
  for (TRibPanel* p : {BronPanel, GroupPanel, WeergavePanel}) p->setHidden(false);
  StoreProgramRibSettings(*RibPageControl1);
}

void TKZOverlijstForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  RibPageControl1->KeyboardControlKeyReleased(event);
}

}  // namespace kv
