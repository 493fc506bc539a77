/*
 * Runs a modal list of counterparties with a ribbon whose actions work on the marked rows. The
 * constructor makes the grid and the ribbon, FormShow restores the kept view into State, and from
 * then on a change of group, fields or data ends in FillGrid, which builds rows_ and the grid
 * model together from State. Row actions go through MarkedRelatie, which maps the first marked
 * grid row back to a counterparty by way of rows_, so an index it returns belongs to the last
 * fill. Column widths live in the grid until they are copied into State, which the editor and
 * field actions do before refilling.
 */
#include "ui/overviews/TRelForm.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QVBoxLayout>
#include <exception>

#include "engine/platform/KVShell.h"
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
#include "ui/tools/choosers/TSelectItemsForm.h"
#include "ui/transactions/TEditRelForm.h"

namespace kv {

namespace {

// Picture numbers the actions and panels refer to. The order has to follow kRelFormGlyphs; riCount
// is the number of pictures and not a picture itself.
enum TRelFormImage : int {
  riNew, riEdit, riDelete, riGroup, riWeb, riMail, riPrint, riFields, riFilterOff, riFilterOn, riBands, riCount
};

// Entry k is the picture of TRelFormImage value k. The assert below compares only the counts, so
// two swapped entries would still compile and give two actions each other's picture.
constexpr TRibbonGlyph kRelFormGlyphs[] = {
    kListNewGlyph,
    kListEditGlyph,
    kListDeleteGlyph,
    kListGroupGlyph,
    {"\xE2\x8C\x82", kListToolsTile},  // riWeb
    {"@", kListLinkTile},              // riMail
    kListPrintGlyph,
    kListFieldsGlyph,
    kListFilterOffGlyph,
    kListFilterOnGlyph,
    kListBandsGlyph,
};
static_assert(sizeof(kRelFormGlyphs) / sizeof(kRelFormGlyphs[0]) == riCount, "one picture per index");

}  // namespace

// The calendar is kept by reference and handed to the editor each time it opens, so the caller's
// object has to outlive the form.
TRelForm::TRelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender)
    : TListForm(owner, book, session, kRelFormTag, kRelFormModule,
                {.Kinds = KindBits({TRecordKind::Counterparties})}), kalender_(kalender) {
  setObjectName("RelForm");
  setWindowTitle("Relatielijst");
  setProperty("HelpContext", kRelFormHelpContext);
  RelGrid = NewListGrid(ClientArea(), "RelGrid");
  ClientLayout()->addWidget(RelGrid, 1);
  BuildRibbon();
  resize(1000, 560);
}

// The order matters: MakeActions receives the addresses of the action members, and the filter,
// colour and panel calls after it use those members. The handlers capture only `this`, which is
// why one of them may name GroepButton before it is assigned further down.
void TRelForm::BuildRibbon() {
  MakeActions({
      {&NieuweRelatie, "NieuweRelatie", "Nieuw", "Voeg relatie toe aan lijst <INS>", riNew, [this]() { Nieuw(); }},
      {&RelatieWijzigen, "RelatieWijzigen", "Wijzigen", "Wijzig geselecteerde relatie <ENTER/Dubbelklikken>", riEdit,
       [this]() { Wijzigen(); }},
      {&RelatieVerwijderen, "RelatieVerwijderen", "Verwijderen", "Verwijder geselecteerde relaties <DEL>", riDelete,
       [this]() { Verwijderen(); }},
      {&RelatieGroepWijzigen, "RelatieGroepWijzigen", "Groep\r\nwijzigen",
       "Relatiegroep van alle geselecteerde relaties wijzigen", riGroup, [this]() { GroepWijzigen(); }},
      {&WebsiteRelatie, "WebsiteRelatie", "Bezoek\r\nWebsite", "Ga naar de website van de geselecteerde relatie", riWeb,
       [this]() { Website(); }},
      {&MailRelatie, "MailRelatie", "E-mail\r\nsturen", "Stuur e-mail naar geselecteerde relatie", riMail,
       [this]() { Mail(); }},
      {&PrintTabel, "PrintTabel", "Tabel", "Tabel Printen", riPrint, [this]() { PrintTabelExecute(); }},
      {&SelecteerVelden, "SelecteerVelden", "Selecteer\r\nvelden", "Weer te geven velden selecteren", riFields,
       [this]() { VeldenSelecteren(); }},
      {&FilterRelaties, "FilterRelaties", "Filter", "", riFilterOff},
      {&SelectRelatieGroep, "SelectRelatieGroep", "Groep\r\nselecteren", "Weer te geven relatiegroep selecteren", riGroup,
       [this]() { ShowDropDownMenu(GroepButton); }},
      {&RelColorSort, "RelColorSort", "Achtergrond kleuren\r\nna sortering", "", riBands},
  });
  // FilterRelaties and RelColorSort have no handler in the table above; these two calls hand them
  // to the base form. The filter gets a picture for each of its two states.
  SetFilterAction(FilterRelaties, riFilterOff, riFilterOn);
  SetColorSortAction(RelColorSort);

  // The group list, in the order it drops down: the twelve groups with a name, all, all with the
  // old ones, and last the group of counterparties without one (tag 100).
  groepGroup_ = new QActionGroup(this);
  groepGroup_->setExclusive(true);
  // Indexed by group number and not by place in the menu: group 0 drops down last, yet it is entry
  // 0 here.
  GroepSelAL.assign(kRelGroupAllWithOld + 1, nullptr);
  const auto groepAction = [this](int sel, const char* name, const QString& caption) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setCheckable(true);
    a->setData(100 + sel);
    groepGroup_->addAction(a);
    // `triggered` fires on a user's choice but not on setChecked, so the tick SetGroupCaption sets
    // does not call SetGroupSel again.
    connect(a, &QAction::triggered, this, [this, sel]() { SetGroupSel(sel); });
    GroepSelAL[static_cast<std::size_t>(sel)] = a;
    return a;
  };
  std::vector<QAction*> dropDown;
  // The captions of these groups and of group 0 stay empty until FormShow takes them from the
  // book. The temporary name string lives to the end of the statement, long enough for
  // setObjectName to copy it.
  for (int sel = 1; sel <= kRelGroupOld; ++sel)
    dropDown.push_back(groepAction(sel, ("Action" + std::to_string(sel)).c_str(), QString()));
  dropDown.push_back(groepAction(kRelGroupAll, "AlleRelaties", "Alle Relaties"));
  dropDown.push_back(groepAction(kRelGroupAllWithOld, "AlleRelatiesIncOld", "Alle relaties incl. oude relaties"));
  dropDown.push_back(groepAction(0, "GeenRelaties", QString()));

  NewRibbon(kRelFormGlyphs);
  TRibPage* page = RibPageControl1->AddPage("RelatiesTab", "Relaties");
  AddButtons(page->AddPanel("Bewerken_Panel", "Bewerken"),
             {{NieuweRelatie, 'L'}, {RelatieWijzigen, 'L'}, {RelatieVerwijderen, 'L'}, {RelatieGroepWijzigen, 'L'}}, riEdit);
  AddButtons(page->AddPanel("Tools_Panel", "Tools"),
             {{WebsiteRelatie, 'L'}, {MailRelatie, 'L'}, {PrintTabel, 'L'}, {SelecteerVelden, 'L'}}, riPrint);
  GroepButton = AddGroupFilterPanel(page, FilterRelaties, SelectRelatieGroep, dropDown, riFilterOff);
  AddButtons(page->AddPanel("Opties_Panel", "Opties"), {{RelColorSort, 'L'}}, riBands);
  FinishRibbon(kRelFormHelpContext);
}

// ---- Showing and closing ------------------------------------------------------------------------

void TRelForm::FormShow() {
  // The group captions and State are in place before ShowList, so the list starts with the
  // restored choices. An exception on the way is reported and leaves the window open.
  TKZStandaardForm::FormShow();
  try {
    PrepareListShow();
    for (int sel = 0; sel <= kRelGroupOld; ++sel)
      GroepSelAL[static_cast<std::size_t>(sel)]->setText(QStr(book_.RelatieSoorten[static_cast<std::size_t>(sel)]));
    TKVGridModel& m = RelGrid->Model();
    // Without kept data the model's sort settings stay as they are; the colour bands and the group
    // below are taken from State in both cases.
    if (ReadRelFormData(FormDataBuf, State)) {
      m.SetSortMode(State.SortMode);
      m.SetSortColumn(State.SortColumn);
    }
    RelColorSort->setChecked(State.ColorBands);
    m.ColorSorted = State.ColorBands;
    SetGroupCaption();
    m.MarkRows = true;
    ShowList(true);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRelFormModule, "FormShow", e.what());
  }
}

void TRelForm::StoreColWidths() { StoreRelColWidths(RelGrid->Model(), State); }

// Gathers what lives in the grid and the action into State before writing it. The chosen group
// needs no gathering, because SetGroupSel puts it in State at once.
void TRelForm::StoreState() {
  StoreRelColWidths(RelGrid->Model(), State);
  State.SortMode = RelGrid->Model().SortMode();
  State.SortColumn = RelGrid->Model().SortColumn();
  State.ColorBands = RelColorSort->isChecked();
  WriteRelFormData(FormDataBuf, State);
}

// ---- The table ----------------------------------------------------------------------------------

void TRelForm::SetGroupCaption() {
  setWindowTitle(QStr(RelGroupCaption(book_, State.GroupSel)));
  // The guard keeps an unknown group number from indexing past the list; the title is set all the
  // same, but no action gets ticked. Ticking one clears the previous one, as the action group is
  // exclusive.
  if (State.GroupSel >= 0 && State.GroupSel < static_cast<int>(GroepSelAL.size()))
    GroepSelAL[static_cast<std::size_t>(State.GroupSel)]->setChecked(true);
}

void TRelForm::SetGroupSel(int groupSel) {
  // State goes first, since both the title and the fill read the group from it.
  State.GroupSel = groupSel;
  SetGroupCaption();
  FillGrid();
}

void TRelForm::FillGrid() {
  // Before the form is ready a change of group still reaches State and the title, but no rows are
  // filled.
  if (!ready_) return;
  refill_.Refilled();
  FillRelGrid(book_, State, session_.Today(), RelGrid->Model(), rows_);
  RelGrid->Invalidate();
}

// ---- The actions --------------------------------------------------------------------------------

int TRelForm::MarkedRelatie() {
  // 0 stands for "no counterparty"; callers that need one stop at any index of 0 or less. Marking
  // may change how rows look, hence the repaint.
  if (RelCount() == 0) return 0;
  TKVGridModel& m = RelGrid->Model();
  MarkRelSelection(m);
  RelGrid->Invalidate();
  return RelIndexOfRow(rows_, FirstMarkedRelRow(m));
}

void TRelForm::Nieuw() {
  // -1 takes the place of an index for a new counterparty. The editor's result is not looked at,
  // so the list is refilled after a cancel too.
  ShowRelatie(book_, session_, kalender_, -1, this);
  StoreRelColWidths(RelGrid->Model(), State);
  FillGrid();
}

void TRelForm::Wijzigen() {
  const int index = MarkedRelatie();
  if (index <= 0) return;
  ShowRelatie(book_, session_, kalender_, index, this);
  StoreRelColWidths(RelGrid->Model(), State);
  FillGrid();
}

void TRelForm::Verwijderen() {
  if (RelCount() == 0) return;
  // Called for the marks it sets, not for its result: the deletion works on the marked rows, so a
  // row that was merely selected must be marked first.
  MarkedRelatie();
  if (DeleteMarkedRelaties(book_, RelGrid->Model(), rows_) < 0) {
    // "Nee": the marks made for the question stay.
    RelGrid->Invalidate();
    return;
  }
  FillGrid();
}

void TRelForm::GroepWijzigen() {
  const int index = MarkedRelatie();
  if (index <= 0) return;
  // The dialog opens on the group of the first marked counterparty, but the choice is applied to
  // all marked ones. With three marked, the first one's group is proposed and all three receive
  // the chosen one.
  TChangeRelGroupForm dialog(this, book_, TChangeRelGroupKind::Relaties,
                             RelGroupDialogIndex(book_.Relaties[index].Categorie));
  if (dialog.exec() != QDialog::Accepted) return;
  SetMarkedRelatieGroup(book_, RelGrid->Model(), rows_, dialog.CodeCB->currentIndex());
  FillGrid();
}

// Uses the first marked counterparty only, however many are marked, and does nothing when it has
// no address.
void TRelForm::Mail() {
  const int index = MarkedRelatie();
  if (index <= 0) return;
  const std::string address = RelMailAddress(book_.Relaties[index]);
  if (!address.empty()) SendMailTo(address);
}

void TRelForm::Website() {
  const int index = MarkedRelatie();
  if (index <= 0) return;
  const std::string site = RelWebsite(book_.Relaties[index]);
  if (!site.empty()) OpenURL(site);
}

void TRelForm::VeldenSelecteren() {
  // The widths go into State before the selection is built from it. `sel` is a separate record, so
  // a cancel leaves the chosen fields as they were.
  StoreRelColWidths(RelGrid->Model(), State);
  SelItemsRecord sel = RelFieldSelection(State);
  if (SelectItems(this, sel) != QDialog::Accepted) return;
  TakeRelFieldSelection(sel, State);
  FillGrid();
}

void ShowRelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender) {
  HideFloatingWindows();
  // The form lives on the stack and exec returns only when it closes, so the references it holds
  // stay valid for its whole life.
  TRelForm form(owner, book, session, kalender);
  form.exec();
}

}  // namespace kv
