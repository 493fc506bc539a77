/*
 * Shows the future and automatic transfers that are due, lets the user mark selected rows to be
 * carried out, postponed or cancelled, and then runs the whole list. The list is the centre: the
 * caller hands over the first one, the status commands change it, and the grid is redrawn from it
 * after each change. Row 0 of the grid is its header, so grid row n stands for list entry n - 1. A
 * change in the book or a visit to the entry window replaces the list by a freshly built one.
 * Starting the run keeps its result and closes the window, while postponing closes it without a
 * run.
 */
#include "ui/planning/TFullAutoOSForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"

namespace kv {

namespace {

constexpr QRgb kFullAutoOSRun = 0x2E8B57, kFullAutoOSStatus = 0x2F6DB5, kFullAutoOSOption = 0x4F6272;

// These values are indexes into kFullAutoOSGlyphs, so both must have the same order. faiCount
// stays last, since it gives the number of pictures.
enum TFullAutoOSImage : int { faiStart, faiEdit, faiPostpone, faiRun, faiWait, faiCancel, faiOption, faiCount };

constexpr TRibbonGlyph kFullAutoOSGlyphs[] = {
    {"\xE2\x96\xB6", kFullAutoOSRun},      // faiStart
    {"\xE2\x9C\x8E", kFullAutoOSRun},      // faiEdit
    {"\xE2\x80\x96", kFullAutoOSRun},      // faiPostpone
    {"\xE2\x9C\x93", kFullAutoOSStatus},   // faiRun
    {"\xE2\x80\xA6", kFullAutoOSStatus},   // faiWait
    {"\xE2\x9C\x97", kFullAutoOSStatus},   // faiCancel
    {"\xE2\x98\x90", kFullAutoOSOption},   // faiOption
};
// This catches a missing or extra picture, but not two that have changed places.
static_assert(sizeof(kFullAutoOSGlyphs) / sizeof(kFullAutoOSGlyphs[0]) == faiCount, "one picture per index");

// A status caption, padded as the ribbon shows it.
QString FullAutoOSPadded(const char* caption) { return QString("     %1     ").arg(caption); }

}  // namespace

// The grid is created here but filled in FormShow(). `road` may be null: the window then still
// lists and marks transfers, but a row cannot be opened. refill_ calls FillList() when the book
// reports a change in the kinds of records named here.
TFullAutoOSForm::TFullAutoOSForm(QWidget* owner, Book& book, Session& session, TFullAutoOSList list,
                                 TEditOSContext* road)
    : TRibbonForm(owner, kFullAutoOSTag), book_(book), session_(session), road_(road), list_(std::move(list)),
      refill_(this, book,
              {.Kinds = KindBits({TRecordKind::Recurring, TRecordKind::Future, TRecordKind::Sources}), .Sources = true},
              [this](const TBookChanges&) { FillList(); }) {
  setObjectName("FullAutoOSForm");
  setProperty("HelpContext", 4060);
  setWindowTitle("Uit te voeren toekomstige en automatische overschrijvingen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(640, 320);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();

  FOGrid = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, ClientArea()), "FOGrid");
  // Whole rows are selected, because the status commands and OpenRow() work on rows and not on
  // cells.
  FOGrid->Options |= goRowSelect;
  // The grid has to show every entry of list_ in the list's own order, because a row number is
  // turned into a list index by subtracting 1.
  FOGrid->Model().FiltersAllowed = false;
  ClientLayout()->addWidget(FOGrid, 1);
  auto* legend = Named<QWidget>(ClientArea(), "TypePanel");
  auto* row = new QHBoxLayout(legend);
  row->setContentsMargins(8, 2, 8, 2);
  TypeLabel1 = new QLabel("Type: AO: Automatische Overschrijving", legend);
  TypeLabel2 = new QLabel("TO: Toekomstige Overschrijving", legend);
  row->addWidget(TypeLabel1);
  row->addSpacing(24);
  row->addWidget(TypeLabel2);
  row->addStretch();
  ClientLayout()->addWidget(legend);
  connect(FOGrid, &TKVGrid::DoubleClicked, this, [this]() { OpenRow(); });

  BuildRibbon();
  resize(860, 420);
}

TFullAutoOSForm::~TFullAutoOSForm() = default;

// The actions come first, then the ribbon with its pictures, then the page that uses both;
// FinishRibbon() closes the building.
void TFullAutoOSForm::BuildRibbon() {
  MakeActions({
      {&FAS_Uitvoeren, "FAS_Uitvoeren", "Start",
       "Alle toekomstige of automatische overschrijvingen, die gemarkeerd zijn als uitvoeren, uitvoeren", faiStart,
       [this]() { Uitvoeren(); }, false, nullptr, "Start"},
      {&FAS_1Uitvoeren, "FAS_1Uitvoeren", "Overschrijving\r\nbewerken en uitvoeren",
       "De geselecteerde toekomstige of automatische overschrijving openen in het \"Maak overschrijvingen\" zodat u "
       "hem kunt wijzigen en/of uitvoeren \n\nDubbelklikken op de overschrijving in de tabel heeft dezelfde functie",
       faiEdit, [this]() { OpenRow(); }, false, nullptr, "Geselecteerde overschrijving uitvoeren"},
      {&FAS_Uitstellen, "FAS_Uitstellen", "Alle\r\nuitstellen",
       "Alle toekomstige en automatische overschrijvingen uitstellen en het scherm afsluiten", faiPostpone,
       [this]() {
         FOGrid->setFocus();
         // Closes the window without running the list, whatever statuses were set in it.
         reject();
       },
       false, nullptr, "Alle uitstellen"},
      {&FAS_Status_Uitvoeren, "FAS_Status_Uitvoeren", FullAutoOSPadded("Zet status op Uitvoeren"),
       "Zet de status van de geselecteerde overschrijvingen op uitvoeren. \n\n"
       "Overschrijvingen worden pas uitgevoerd na het klikken op Start!",
       faiRun, [this]() { SetStatus(faUitvoeren); }, false, nullptr, "Zet status op Uitvoeren"},
      {&FAS_Status_Uitstellen, "FAS_Status_Uitstellen", FullAutoOSPadded("Zet status op Uitstellen"),
       "Status van de geselecteerde overschrijvingen op uitstellen zetten. \n\n"
       "Zodat ze na het klikken op Start niet uitgevoerd worden.",
       faiWait, [this]() { SetStatus(faUitstellen); }, false, nullptr, "Zet status op Uitstellen"},
      {&FAS_Status_Annuleren, "FAS_Status_Annuleren", FullAutoOSPadded("Zet status op Annuleren"),
       "Zet de status van de geselecteerde overschrijvingen op annuleren. \n\n"
       "Volautomatische overschrijvingen voor deze specifieke maand of week geannueleerd. "
       "\n\nToekomstige overschrijvingen worden verwijderd. ",
       faiCancel, [this]() { SetStatus(faAnnuleren); }, false, nullptr, "Zet status op Annuleren"},
      {&FAS_ToekOSWeergeven, "FAS_ToekOSWeergeven", "Toekomstige overschrijvingen weergeven",
       "Toekomstige overschrijvingen weergeven in de tabel", faiOption,
       [this]() {
         // While the window is not visible, a change of the check is neither stored nor followed
         // by a refill.
         if (!isVisible()) return;
         // The choice is stored before the refill, because FillList() gets nothing but the book
         // and the session to build from.
         book_.Opties.ToonToekomstigeOS = FAS_ToekOSWeergeven->isChecked();
         FillList();
       },
       true, nullptr, "Toekomstige overschrijvingen weergeven"},
  });
  // FillGrid() sets this again with the same condition on road_, plus the demand that there are
  // rows.
  FAS_1Uitvoeren->setEnabled(road_ != nullptr);

  NewRibbon(kFullAutoOSTag, session_.Regional, kFullAutoOSGlyphs, 0.5);
  TRibPage* page = RibPageControl1->AddPage("FullAutoOSTab", "Overschrijvingen");
  AddButtons(page->AddPanel("Uitvoeren_Panel", "Overschrijvingen met status uitvoeren"),
             {{FAS_Uitvoeren, 'L'}, {FAS_1Uitvoeren, 'L'}, {FAS_Uitstellen, 'L'}}, faiStart);
  AddButtons(page->AddPanel("Status_Panel", "Geselecteerde overschrijvingen"),
             {{FAS_Status_Uitvoeren, 'M'}, {FAS_Status_Uitstellen, 'M'}, {FAS_Status_Annuleren, 'M'}}, faiRun);
  TRibPanel* opties = page->AddPanel("Opties_Panel", "Opties");
  filler_.AddControl(opties, NewActionCheckBox(FAS_ToekOSWeergeven, opties, "ToekOSWeergevenCB"), 260);
  opties->SetCollapsedImageNumber(faiOption);
  // There is only one page, so its tab would offer no choice.
  RibPageControl1->SetRibbonHideTabs(true);
  FinishRibbon();
}

// Shows the list that the constructor received and does not build a new one. The grid settings are
// applied before the fill, so that the columns are sized with them in force.
void TFullAutoOSForm::FormShow() {
  TRibbonForm::FormShow();
  CloseOnEscape = true;
  FAS_ToekOSWeergeven->setChecked(book_.Opties.ToonToekomstigeOS);
  ApplyGridSettings(*FOGrid, book_.Opties, session_.ValutaMode);
  FillGrid();
  ShowRibbon(book_.Opties, 0);
}

// The old list is not passed on, so the new one depends on the book and the session alone.
void TFullAutoOSForm::FillList() {
  list_ = FillFullAutoOSList(book_, session_);
  FillGrid();
}

void TFullAutoOSForm::FillGrid() {
  FillFullAutoOSGrid(book_, session_, list_, FOGrid->Model());
  FOGrid->AutoSizeGrid(true);
  // An empty list leaves nothing to run or mark. Postponing stays enabled, so the window can still
  // be closed with it.
  const bool any = list_.Count() > 0;
  for (QAction* a : {FAS_Uitvoeren, FAS_Status_Uitvoeren, FAS_Status_Uitstellen, FAS_Status_Annuleren})
    a->setEnabled(any);
  FAS_1Uitvoeren->setEnabled(any && road_ != nullptr);
  FOGrid->Invalidate();
}

// Changes the status in the list only; nothing is carried out before Uitvoeren() runs.
void TFullAutoOSForm::SetStatus(uint8_t actie) {
  const TGridRect& sel = FOGrid->Model().Selection;
  // A selection may have been dragged upwards, so its ends are put in order first. Rows 5 to 3
  // become the list entries 2 to 4.
  SetFullAutoOSStatus(list_, std::min(sel.Top, sel.Bottom) - 1, std::max(sel.Top, sel.Bottom) - 1, actie);
  FillGrid();
  // The rows are selected again over all columns after the refill, so a next status command works
  // on them.
  FOGrid->SelectRange(sel.Top, sel.Bottom, 0, FOGrid->Model().GetColumns() - 1);
}

void TFullAutoOSForm::Uitvoeren() {
  // The window closes: what the run told needs no refill.
  refill_.During([&]() {
    // The result is kept in the window before accept() closes it.
    result_ = ExecuteFullAutoOS(book_, session_, list_, road_);
    return false;
  });
  FOGrid->setFocus();
  accept();
}

void TFullAutoOSForm::OpenRow() {
  // A double click comes here without passing the action, so its disabled state is no protection
  // and the conditions are tested again.
  if (list_.Count() == 0 || !road_) return;
  // With several rows selected the topmost one is opened: a selection from row 4 up to row 2 opens
  // list entry 1. The header gives -1, which the next test turns away.
  const int row = std::min(FOGrid->Model().Selection.Top, FOGrid->Model().Selection.Bottom) - 1;
  if (row < 0 || row >= list_.Count()) return;
  // Whatever the entry window did, the list is built anew.
  refill_.During([&]() {
    OpenFullAutoOSRow(book_, session_, list_, row, road_);
    return true;
  });
  // The index `row` belongs to the old list and has no meaning after this.
  FillList();
}

}  // namespace kv
