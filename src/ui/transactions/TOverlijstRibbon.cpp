// The transaction list window's ribbon: its pages and groups, the pictures of the commands, the
// page and the ribbon's state kept in the settings.
#include "ui/transactions/TOverlijstRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <algorithm>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"

namespace kv {

namespace {

// The window's number: its ribbon's entries in the settings table.
constexpr int kOverlijstFormTag = 11;

constexpr QRgb kEdit = 0x2F6DB5, kPeriod = 0x2E8B57, kTable = 0x4F6272, kFiles = 0xD2691E, kFind = 0x7B4FA8;

// In the order of TOverlijstRibbon::TListImage.
constexpr TRibbonGlyph kOverlijstRibbonGlyphs[] = {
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
static_assert(sizeof(kOverlijstRibbonGlyphs) / sizeof(kOverlijstRibbonGlyphs[0]) == TOverlijstRibbon::liListImageCount,
              "one picture per index");

}  // namespace

TOverlijstRibbon::TOverlijstRibbon(Book& book, const Session& session, QWidget* form)
    : QObject(form), book_(book), form_(form) {
  RibPageControl1 = new TRibPageControl(form);
  SetUpWindowRibbon(*RibPageControl1, kOverlijstFormTag, session.Regional, form, kOverlijstRibbonGlyphs, 0.58,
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

QAction* TOverlijstRibbon::Command(QAction* action) {
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, form_, [this]() {
    if (RibPageControl1->RibbonMinimized()) RibPageControl1->CollapseRibbon();
  });
  form_->addAction(action);
  return action;
}

QCheckBox* TOverlijstRibbon::AddCheck(TRibPanel* panel, QAction* action, const char* name, int width) {
  QCheckBox* box = NewActionCheckBox(action, panel, name);
  Filler.AddControl(panel, box, width);
  return box;
}

void TOverlijstRibbon::Finish() {
  RibPageControl1->Loaded();
  KeepContentsBelowRibbon(form_, *RibPageControl1);
  CenterActionCaptions(form_, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
}

void TOverlijstRibbon::Show() {
  stored_ = false;
  const int page = book_.Opties.KZOverlijstRibbonTabSel;
  if (page >= 0 && page < RibPageControl1->PageCount()) RibPageControl1->SetActivePageIndex(page);
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  RibPageControl1->UpdateFonts();
  RibPageControl1->ScalePanels(RibPageControl1->ActivePageIndex());
}

void TOverlijstRibbon::Store() {
  if (stored_) return;
  stored_ = true;
  book_.Opties.KZOverlijstRibbonTabSel = static_cast<uint8_t>(std::max(0, RibPageControl1->ActivePageIndex()));
  // What the list kind hid is not the user's choice: the stored state leaves it out.
  for (TRibPanel* p : {BronPanel, GroupPanel, WeergavePanel}) p->setHidden(false);
  StoreProgramRibSettings(*RibPageControl1);
}

void TOverlijstRibbon::KeyUp(QKeyEvent* event) { RibPageControl1->KeyboardControlKeyReleased(event); }

}  // namespace kv
