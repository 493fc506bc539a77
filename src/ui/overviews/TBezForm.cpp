/*
 * Shows the book's possessions in a grid and runs the ribbon commands on them. BuildRibbon makes
 * the actions, FormShow restores the saved State and shows the list, and FillGrid builds the grid
 * and rows_ together from the book and State. A command that changes an option writes State first
 * and then refills; a command on possessions goes through MarkedBezitting, which turns grid marks
 * into a book index by way of rows_. Since rows_ describes the last fill, a change to the book has
 * to be followed by FillGrid before another index is taken. StoreState writes State back to
 * FormDataBuf.
 */
#include "ui/overviews/TBezForm.h"

#include <QAction>
#include <QComboBox>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/overviews/KVRelOverzicht.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/overviews/TChangeRelGroupForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/documents/TEditDigiDocForm.h"
#include "ui/tools/choosers/TSelectItemsForm.h"

namespace kv {

namespace {

enum TBezFormImage : int {
  biNew, biEdit, biDelete, biGroup, biTotals, biOld, biPrint, biFields, biOpenDoc, biEditDoc, biFilterOff,
  biFilterOn, biBands, biCount
};

// The entries stand in the order of TBezFormImage, because the enum value is the index: biOld is 5
// and so takes the sixth entry. The check below compares the counts and not the order, so a
// swapped pair would still compile and show the wrong pictures.
constexpr TRibbonGlyph kBezFormGlyphs[] = {
    kListNewGlyph,
    kListEditGlyph,
    kListDeleteGlyph,
    kListGroupGlyph,
    {"\xE2\x88\x91", kListToolsTile},  // biTotals
    {"\xE2\x97\xB7", kListToolsTile},  // biOld
    kListPrintGlyph,
    kListFieldsGlyph,
    kListOpenGlyph,
    {"\xE2\x9C\x8D", kListLinkTile},  // biEditDoc
    kListFilterOffGlyph,
    kListFilterOnGlyph,
    kListBandsGlyph,
};
static_assert(sizeof(kBezFormGlyphs) / sizeof(kBezFormGlyphs[0]) == biCount, "one picture per index");

}  // namespace

// Keeps `kalender` by reference and `calls` as a plain pointer without owning it, so both must
// outlive the form. `calls` may be null.
TBezForm::TBezForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                   TBezDocCalls* calls)
    : TListForm(owner, book, session, kBezFormTag, kBezFormModule,
                {.Kinds = KindBits({TRecordKind::Possessions, TRecordKind::Documents, TRecordKind::Counterparties,
                                     TRecordKind::Sources})}), kalender_(kalender), calls_(calls) {
  setObjectName("BezForm");
  setWindowTitle("Bezittingen Overzicht");
  setProperty("HelpContext", kBezFormHelpContext);
  BezGrid = NewListGrid(ClientArea(), "BezGrid");
  ClientLayout()->addWidget(BezGrid, 1);
  BuildRibbon();
  resize(1000, 560);
}

void TBezForm::BuildRibbon() {
  // MakeActions fills the action members through their addresses, so it has to run before the code
  // below that uses them. The handlers read members when they are triggered, which is why
  // BezittingenGroep can refer to GroepButton although that is set further down.
  MakeActions({
      {&BezittingenNieuw, "BezittingenNieuw", "Nieuw", "Voeg bezitting toe <INS>", biNew, [this]() { Nieuw(); }},
      {&BezittingenBewerken, "BezittingenBewerken", "Wijzigen", "Wijzig geselecteerde bezitting <ENTER/Dubbelklikken>",
       biEdit, [this]() { Wijzigen(); }},
      {&BezittingenVerwijderen, "BezittingenVerwijderen", "Verwijderen", "Verwijder geselecteerde bezittingen <DEL>",
       biDelete, [this]() { Verwijderen(); }},
      {&BezittingenGroepWijzigen, "BezittingenGroepWijzigen", "Groep\r\nwijzigen",
       "Groep van alle geselecteerde bezittingen wijzigen", biGroup, [this]() { GroepWijzigen(); }},
      {&BezittingenTotalen, "BezittingenTotalen", "Totalen", "Totalen onder de tabel tonen", biTotals,
       [this]() { Totalen(); }, true},
      {&BezittingenOudTonen, "BezittingenOudTonen", "Oude bezittingen\r\ntonen",
       "Ook de bezittingen tonen die niet meer in bezit zijn", biOld, [this]() { OudTonen(); }, true},
      {&BezittingenTabelPrinten, "BezittingenTabelPrinten", "Tabel", "Tabel Printen", biPrint,
       [this]() { PrintTabelExecute(); }},
      {&BezittingenVeldenSelecteren, "BezittingenVeldenSelecteren", "Velden\r\nselecteren",
       "Weer te geven velden selecteren", biFields, [this]() { VeldenSelecteren(); }},
      {&bz_OpenDigiDoc, "bz_OpenDigiDoc", "Gelinkte\r\nbestanden openen",
       "Open de gelinkte bestanden van de geselecteerde bezitting", biOpenDoc, [this]() { OpenDigiDoc(); }},
      {&bz_EditDigidocs, "bz_EditDigidocs", "Document\r\nbewerken",
       "Bewerk het digitale document van de geselecteerde bezitting", biEditDoc, [this]() { EditDigiDoc(); }},
      {&BezittingenFilters, "BezittingenFilters", "Filters", "", biFilterOff},
      {&BezittingenGroep, "BezittingenGroep", "Groep", "Weer te geven bezittingengroep selecteren", biGroup,
       [this]() { ShowDropDownMenu(GroepButton); }},
      {&BezColorSort, "BezColorSort", "Achtergrond\r\nkleuren na sortering", "", biBands},
  });
  SetFilterAction(BezittingenFilters, biFilterOff, biFilterOn);
  SetColorSortAction(BezColorSort);
  // Nieuw and Wijzigen test the same condition again, because they override methods of the base
  // class and can be called without going through these actions.
  const bool editor = calls_ && calls_->OffersBezitting();
  BezittingenNieuw->setEnabled(editor);
  BezittingenBewerken->setEnabled(editor);

  // The group list: the thirteen groups by name (tags 201..213) and all (214). The caption says
  // which group is shown; the list carries no check mark.
  BezGroepAL.assign(kBezGroupAll + 1, nullptr);
  // The first entry (sel 0) is "Bezittingengroep1" with tag 201, the last (sel 13) is
  // "Allebezittingen" with tag 214. The groups get no text yet; SetGroupActionCaptions supplies
  // it. `sel` is captured by value, since the loop variable is gone by the time a handler runs.
  for (int sel = 0; sel <= kBezGroupAll; ++sel) {
    auto* a = new QAction(sel == kBezGroupAll ? QString("Alle bezittingen") : QString(), this);
    a->setObjectName(sel == kBezGroupAll ? QString("Allebezittingen") : QString("Bezittingengroep%1").arg(sel + 1));
    a->setData(201 + sel);
    connect(a, &QAction::triggered, this, [this, sel]() { SetGroupSel(sel); });
    BezGroepAL[static_cast<std::size_t>(sel)] = a;
  }

  NewRibbon(kBezFormGlyphs);
  TRibPage* page = RibPageControl1->AddPage("BezittingenTab", "Bezittingen");
  AddButtons(page->AddPanel("Bewerken_Panel", "Bewerken"),
             {{BezittingenNieuw, 'L'}, {BezittingenBewerken, 'L'}, {BezittingenVerwijderen, 'L'},
              {BezittingenGroepWijzigen, 'L'}},
             biEdit);
  AddButtons(page->AddPanel("Tools_Panel", "Tools"),
             {{BezittingenTotalen, 'L'}, {BezittingenOudTonen, 'L'}, {BezittingenTabelPrinten, 'L'},
              {BezittingenVeldenSelecteren, 'L'}, {bz_OpenDigiDoc, 'L'}, {bz_EditDigidocs, 'L'}},
             biPrint);
  GroepButton = AddGroupFilterPanel(page, BezittingenFilters, BezittingenGroep, BezGroepAL, biFilterOff);
  AddButtons(page->AddPanel("Opties_Panel", "Opties"), {{BezColorSort, 'L'}}, biBands);
  FinishRibbon(kBezFormHelpContext);
}

// ---- Showing and closing ------------------------------------------------------------------------

void TBezForm::FormShow() {
  TKZStandaardForm::FormShow();
  try {
    PrepareListShow();
    TKVGridModel& m = BezGrid->Model();
    // The saved sorting is applied when the read succeeds; otherwise the grid keeps the sorting it
    // had. The check marks below are set from State in both cases.
    if (ReadBezFormData(FormDataBuf, State)) {
      m.SetSortMode(State.SortMode);
      m.SetSortColumn(State.SortColumn);
    }
    SetGroupActionCaptions();
    // Totalen and OudTonen flip State and then copy it to the check mark, so the two have to start
    // out equal.
    BezittingenTotalen->setChecked(State.ShowTotals);
    BezittingenOudTonen->setChecked(State.ShowOld);
    BezColorSort->setChecked(State.ColorBands);
    m.ColorSorted = State.ColorBands;
    SetGroupCaption();
    m.MarkRows = true;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBezFormModule, "FormShow", e.what());
  }
  // Outside the try block, so the list is still shown after an error in restoring the saved
  // settings.
  ShowList(true);
}

void TBezForm::StoreColWidths() { StoreBezColWidths(BezGrid->Model(), State); }

// The widths, the sorting and the colour bands live in the grid and the action while the form is
// open, so they are collected here. The group, the totals and the old possessions are already in
// State, because their commands write it at once.
void TBezForm::StoreState() {
  StoreBezColWidths(BezGrid->Model(), State);
  State.SortMode = BezGrid->Model().SortMode();
  State.SortColumn = BezGrid->Model().SortColumn();
  State.ColorBands = BezColorSort->isChecked();
  WriteBezFormData(FormDataBuf, State);
}

// Updates the totals in the grid as it stands, without a refill, before the base class does its
// own work.
void TBezForm::AfterFilter() {
  UpdateBezTotals(BezGrid->Model(), rows_);
  TListForm::AfterFilter();
}

// ---- The table ----------------------------------------------------------------------------------

void TBezForm::SetGroupCaption() { setWindowTitle(QStr(BezGroupCaption(book_, State.GroupSel))); }

// The names come from the book, so this runs on showing and again after the possession editor
// closes. The loop stops before kBezGroupAll, which keeps its fixed text.
void TBezForm::SetGroupActionCaptions() {
  for (int sel = 0; sel < kBezGroupAll; ++sel)
    BezGroepAL[static_cast<std::size_t>(sel)]->setText(QStr(book_.BezittingSoorten[static_cast<std::size_t>(sel)]));
}

void TBezForm::SetGroupSel(int groupSel) {
  State.GroupSel = groupSel;
  SetGroupCaption();
  FillGrid();
}

void TBezForm::FillGrid() {
  // Until ready_ is set nothing is filled, so a call that comes earlier leaves the grid and rows_
  // untouched.
  if (!ready_) return;
  refill_.Refilled();
  FillBezGrid(book_, session_, State, BezGrid->Model(), rows_);
  BezGrid->Invalidate();
}

// ---- The actions --------------------------------------------------------------------------------

bool TBezForm::TotalsRowSelected() const {
  // The bounds are tested first, so GetDataRow is asked about a real data row. It translates the
  // position on screen to the row's place in the data, and the two can differ after sorting or
  // filtering; comparing Selection.Top itself with TotalsRow() could then pick the wrong row.
  const TKVGridModel& m = BezGrid->Model();
  return rows_.Totals && m.Selection.Top >= m.FixedRows() && m.Selection.Top < m.GetRows() &&
         m.GetDataRow(m.Selection.Top) == rows_.TotalsRow();
}

// Returns a position in book_.Bezittingen, counted from 1, or 0 for none. It has a side effect
// that callers rely on: without earlier marks, the selected rows are marked when it returns.
int TBezForm::MarkedBezitting() {
  if (BezCount() == 0) return 0;
  TKVGridModel& m = BezGrid->Model();
  // The totals row as the top of the selection is no possession to mark.
  m.CountMarkedRows();
  // MarkedRowCount is read after CountMarkedRows has brought it up to date. When other rows are
  // marked, the totals row does not stop this method; commands that must stop there test
  // TotalsRowSelected themselves.
  if (TotalsRowSelected() && m.MarkedRowCount == 0) return 0;
  MarkRelSelection(m);
  BezGrid->Invalidate();
  return BezIndexOfRow(rows_, FirstMarkedBezRow(m, rows_));
}

void TBezForm::Nieuw() {
  if (!calls_ || !calls_->OffersBezitting()) return;
  calls_->EditBezitting(-1, this);
  // The widths go into State before the refill, which is built from State; widths dragged since
  // the last fill could be lost otherwise.
  StoreBezColWidths(BezGrid->Model(), State);
  FillGrid();
  SetGroupActionCaptions();
}

void TBezForm::Wijzigen() {
  if (!calls_ || !calls_->OffersBezitting() || TotalsRowSelected()) return;
  const int index = MarkedBezitting();
  if (index <= 0) return;
  calls_->EditBezitting(index, this);
  StoreBezColWidths(BezGrid->Model(), State);
  FillGrid();
  SetGroupActionCaptions();
}

void TBezForm::Verwijderen() {
  if (BezCount() == 0) return;
  // Called for its marking. The index is not needed, because the deletion works on the marked
  // rows.
  MarkedBezitting();
  // A negative result skips the refill: the grid is just repainted and the marks stay. Otherwise
  // the refill is needed, because rows_ still describes the list from before the deletion.
  if (DeleteMarkedBezittingen(book_, BezGrid->Model(), rows_) < 0) {
    BezGrid->Invalidate();
    return;
  }
  FillGrid();
}

void TBezForm::GroepWijzigen() {
  if (BezCount() == 0) return;
  const int index = MarkedBezitting();
  // The groups run from 0 to 12, so a stored value of 15 starts the dialog on 12. Without a marked
  // possession it starts on 0.
  const int groep = index > 0 ? std::min<int>(book_.Bezittingen[index].BezittingenGroep, 12) : 0;
  TChangeRelGroupForm dialog(this, book_, TChangeRelGroupKind::Bezittingen, groep);
  if (dialog.exec() != QDialog::Accepted) return;
  // The position in the dialog's list is used directly as the new group number.
  SetMarkedBezGroup(book_, BezGrid->Model(), rows_, dialog.CodeCB->currentIndex());
  FillGrid();
}

// Flips State and sets the check mark from it, instead of reading the check mark, so the result is
// the same when the method is called without a click on the action.
void TBezForm::Totalen() {
  State.ShowTotals = !State.ShowTotals;
  BezittingenTotalen->setChecked(State.ShowTotals);
  FillGrid();
}

void TBezForm::OudTonen() {
  State.ShowOld = !State.ShowOld;
  BezittingenOudTonen->setChecked(State.ShowOld);
  FillGrid();
}

void TBezForm::OpenDigiDoc() {
  if (TotalsRowSelected()) return;
  const int index = MarkedBezitting();
  if (index <= 0) return;
  // The kv:: is needed: inside the class the plain name finds this member, which takes no
  // arguments and hides the free function.
  kv::OpenDigiDoc(book_, session_.DataFolder, book_.Bezittingen[index].DigiDocNr);
  FillGrid();
}

void TBezForm::EditDigiDoc() {
  if (TotalsRowSelected()) return;
  const int index = MarkedBezitting();
  if (index <= 0) return;
  // DigiDocNr is the document's own number while ShowDigiDoc wants its position in the book, hence
  // the lookup. A number of 0 means no link, and a position below 1 means that the number was not
  // found; both give the message.
  const int doc = FindDigiDocIndex(book_, book_.Bezittingen[index].DigiDocNr);
  if (book_.Bezittingen[index].DigiDocNr == 0 || doc < 1)
    ShowInformation("Er zijn geen digitale documenten gelinkt aan de geselecteerde bezitting.");
  else
    ShowDigiDoc(this, book_, session_, kalender_, doc);
  // Filled again either way: the mark made for the action never lingers for the next one.
  FillGrid();
}

void TBezForm::VeldenSelecteren() {
  // Done while the grid still has the old columns; once TakeBezFieldSelection has run, State
  // describes a different set. Cancelling leaves the chosen fields as they were.
  StoreBezColWidths(BezGrid->Model(), State);
  SelItemsRecord sel = BezFieldSelection(State);
  if (SelectItems(this, sel) != QDialog::Accepted) return;
  TakeBezFieldSelection(sel, State);
  FillGrid();
}

void ShowBezForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, TBezDocCalls* calls) {
  HideFloatingWindows();
  // exec() blocks until the form closes, so what is passed by reference or pointer has to stay
  // valid until then.
  TBezForm form(owner, book, session, kalender, calls);
  form.exec();
}

}  // namespace kv
