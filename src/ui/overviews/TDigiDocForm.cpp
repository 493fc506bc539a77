/*
 * Shows the book's digital documents in an upper grid and, in a panel below, the transactions and
 * possessions that link to the current one. The choices on the ribbon are kept in State; their
 * handlers write it and call FillGrid, which rebuilds CGrid with rows_ and then, through GridClick
 * and FillLGrid, LGrid with links_. Commands get their document from MarkedDoc, which translates a
 * grid row to a position in the book by way of rows_. The flag filling_ keeps handlers quiet while
 * code, and not the user, changes the controls, and FillGrid does nothing until ready_ is set.
 */
#include "ui/overviews/TDigiDocForm.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVWidgetUtil.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/overviews/KVRelOverzicht.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/overviews/TChangeRelGroupForm.h"
#include "ui/overviews/TOverviewForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/documents/TEditDigiDocForm.h"

namespace kv {

namespace {

enum TDigiDocFormImage : int {
  diNew, diEdit, diDelete, diType, diOpen, diPrint, diFilterOff, diFilterOn, diBands, diImport, diReplace, diCount
};

// The entries follow the order of TDigiDocFormImage, whose values are the indexes: diImport is 9
// and so takes the tenth entry. The check below guards the number of entries and not their order.
// Actions made with -1 have no picture here.
constexpr TRibbonGlyph kDigiDocFormGlyphs[] = {
    kListNewGlyph,
    kListEditGlyph,
    kListDeleteGlyph,
    kListGroupGlyph,  // diType
    kListOpenGlyph,
    kListPrintGlyph,
    kListFilterOffGlyph,
    kListFilterOnGlyph,
    kListBandsGlyph,
    {"\xE2\x87\xA9", kListToolsTile},  // diImport
    {"\xE2\x87\x84", kListToolsTile},  // diReplace
};
static_assert(sizeof(kDigiDocFormGlyphs) / sizeof(kDigiDocFormGlyphs[0]) == diCount, "one picture per index");

// The lists of counterparties and types are sorted without regard to case.
bool DigiDocFormNameLess(const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); }

}  // namespace

// Keeps `kalender` by reference and `calls` as a pointer it does not own. A null `calls` is
// allowed: a double click in the lower table then opens nothing.
TDigiDocForm::TDigiDocForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                           TBezDocCalls* calls)
    : TListForm(owner, book, session, kDigiDocFormTag, kDigiDocFormModule,
                {.Kinds = KindBits({TRecordKind::Documents, TRecordKind::Possessions, TRecordKind::Recurring,
                                     TRecordKind::Counterparties, TRecordKind::Sources}),
               .Sources = true}), kalender_(kalender), calls_(calls) {
  setObjectName("DigiDocForm");
  setWindowTitle("Digitale Documenten");
  setProperty("HelpContext", kDigiDocFormHelpContext);
  // A key pressed on the ribbon is meant for the documents.
  RibbonKeysToList = true;

  Splitter = WithName(new QSplitter(Qt::Vertical, ClientArea()), "Splitter");
  CGrid = NewListGrid(Splitter, "CGrid");
  // Without the two tests, the cell changes that a fill causes would look up documents through
  // rows_ while it is still being rebuilt.
  CGrid->Model().OnCurrentCellChanged = [this]() {
    if (!filling_ && ready_) GridClick();
  };

  LowerPanel = Named<QWidget>(Splitter, "LowerPanel");
  auto* lower = new QVBoxLayout(LowerPanel);
  lower->setContentsMargins(0, 4, 0, 0);
  lowerCaption_ = new QLabel("(Automatische) Overschrijvingen en Bezittingen die linken naar geselecteerde Digitale document",
                             LowerPanel);
  lower->addWidget(lowerCaption_);
  LGrid = NewOverviewGrid(LowerPanel, session_, "LGrid");
  LGrid->Model().SortingAllowed = true;
  lower->addWidget(LGrid, 1);
  connect(LGrid, &TKVGrid::DoubleClicked, this, [this]() { LGridDoubleClick(); });
  // The order of adding sets the positions that the stretch factors below refer to: 0 is the
  // documents' grid and 1 the lower panel, which share extra height 3 to 1. FormShow passes its
  // sizes in the same order.
  Splitter->addWidget(CGrid);
  Splitter->addWidget(LowerPanel);
  Splitter->setStretchFactor(0, 3);
  Splitter->setStretchFactor(1, 1);
  ClientLayout()->addWidget(Splitter, 1);

  BuildRibbon();
  resize(1100, 640);
}

void TDigiDocForm::BuildRibbon() {
  // The action members are filled here, before the ribbon code below puts them on buttons and
  // check boxes. Handlers of the checkable actions read the new check state themselves.
  MakeActions({
      {&DigiDocNieuw, "DigiDocNieuw", "Nieuw", "Nieuw digitaal document <INS>", diNew, [this]() { Nieuw(); }},
      {&DigiDocBewerken, "DigiDocBewerken", "Wijzigen", "Wijzig geselecteerd document <ENTER/Dubbelklikken>", diEdit,
       [this]() { Wijzigen(); }},
      {&DigiDocVerwijderen, "DigiDocVerwijderen", "Verwijderen", "Verwijder geselecteerde documenten <DEL>", diDelete,
       [this]() { Verwijderen(); }},
      {&ChangeType, "ChangeType", "Type\r\nwijzigen", "Type van alle geselecteerde documenten wijzigen", diType,
       [this]() { TypeWijzigen(); }},
      {&OpenAll, "OpenAll", "Alle gelinkte\r\nbestanden openen", "Open alle gelinkte bestanden", diOpen,
       [this]() { OpenLinks(0); }},
      {&Openlink1, "Openlink1", "Link 1 openen", "", diOpen, [this]() { OpenLinks(1); }},
      {&OpenLink2, "OpenLink2", "Link 2 openen", "", diOpen, [this]() { OpenLinks(2); }},
      {&OpenLink3, "OpenLink3", "Link 3 openen", "", diOpen, [this]() { OpenLinks(3); }},
      {&BezittingenTabelPrinten, "BezittingenTabelPrinten", "Tabel", "Tabel Printen", diPrint,
       [this]() { PrintTabelExecute(); }},
      {&PerRelatie, "PerRelatie", "Per Relatie", "", -1, [this]() { SetView(dvPerRelatie, PerRelatie->isChecked()); },
       true},
      {&PerBron, "PerBron", "Per Bron", "", -1, [this]() { SetView(dvPerBron, PerBron->isChecked()); }, true},
      {&PerType, "PerType", "Per Type", "", -1, [this]() { SetView(dvPerType, PerType->isChecked()); }, true},
      {&Filter_actief, "Filter_actief", "Actief", "Alleen documenten die vandaag gelden", -1,
       [this]() {
         State.Actief = Filter_actief->isChecked();
         FillGrid();
       },
       true},
      {&Filter_aflopend, "Filter_aflopend", "Aflopend in 2 maanden", "Alleen documenten die binnen 2 maanden aflopen",
       -1,
       [this]() {
         State.Aflopend = Filter_aflopend->isChecked();
         FillGrid();
       },
       true},
      {&DigiDocFilters, "DigiDocFilters", "Filters", "", diFilterOff},
      {&BezColorSort, "BezColorSort", "Achtergrond kleuren\r\nna sortering", "", diBands},
      {&ImpLinks, "ImpLinks", "Bijlagen\r\nimporteren", "Bijlagen uit de opmerkingen als digitale documenten importeren",
       diImport, [this]() { ImportAll(); }},
      {&ImpAOSLinks, "ImpAOSLinks", "Bijlagen van Automatische overschrijvingen importeren", "", diImport,
       [this]() { Import(diAutoOverschrijvingen); }},
      {&ImpOSLinks, "ImpOSLinks", "Bijlagen van Overschrijvingen importeren", "", diImport,
       [this]() { Import(diOverschrijvingen); }},
      {&ImpBezLinks, "ImpBezLinks", "Bijlagen van bezittingen importeren", "", diImport,
       [this]() { Import(diBezittingen); }},
      {&SRlinks, "SRlinks", "Zoek en vervang\r\ntekst in links", "Zoek en vervang tekst in de links", diReplace,
       [this]() { SearchReplace(); }},
      {&FullPath, "FullPath", "Path van Links tonen", "", -1,
       [this]() {
         State.FullPath = FullPath->isChecked();
         FillGrid();
       },
       true},
      {&ShowSources, "ShowSources", "(Automatische) overschrijvingen en bezittingen paneel", "", -1,
       [this]() {
         // Hiding the panel needs no refill. GridClick goes on filling LGrid while the panel is
         // hidden, so its contents are current when it is shown again.
         State.ShowSources = ShowSources->isChecked();
         LowerPanel->setVisible(State.ShowSources);
       },
       true},
  });
  SetFilterAction(DigiDocFilters, diFilterOff, diFilterOn);
  SetColorSortAction(BezColorSort);

  RelCB = Named<QComboBox>(this, "RelCB");
  SetComboDropDownWidth(RelCB, 300);
  // The `activated` signal comes from a choice by the user and not from setCurrentIndex, so
  // filling the box in FormShow does not run this handler.
  connect(RelCB, &QComboBox::activated, this, [this]() {
    // State keeps the counterparty's id and not the position in the box, because the box is sorted
    // by name and positions shift when names are added.
    State.SelRelatieId = GetRelatieIdByName(book_, StdStr(RelCB->currentText()));
    FillGrid();
  });
  TypesCB = Named<QComboBox>(this, "TypesCB");
  connect(TypesCB, &QComboBox::activated, this, [this]() {
    // The box is sorted, so its position says nothing about the type number; the number is found
    // again by name.
    State.SelDocType = FindDigiDocCategorie(book_, StdStr(TypesCB->currentText()));
    FillGrid();
    UpdateDocActions();
  });
  BronBox1 = WithName(new TBronBox(this), "BronBox1");
  BronBox1->OnChange = [this]() {
    // FormShow sets this box up while filling_ is true; without the test that would overwrite
    // State.Bron and start a fill.
    if (filling_) return;
    State.Bron = BronBox1->BronNrSelected();
    FillGrid();
  };

  NewRibbon(kDigiDocFormGlyphs);
  TRibPage* page = RibPageControl1->AddPage("DigiDocTab", "Digitale documenten");
  TRibPanel* bewerken = page->AddPanel("Bewerken_Panel", "Bewerken");
  AddButtons(bewerken, {{DigiDocNieuw, 'L'}, {DigiDocBewerken, 'L'}, {DigiDocVerwijderen, 'L'}, {ChangeType, 'L'}});
  OpenAllButton = filler_.AddButton(bewerken, OpenAll, 'L');
  // The button itself opens the linked files together, and its drop-down list offers the three
  // links one by one.
  OpenAllButton->SetRibPopupActionlist({Openlink1, OpenLink2, OpenLink3});
  bewerken->SetCollapsedImageNumber(diEdit);
  TRibPanel* tools = page->AddPanel("Tools_Panel", "Tools");
  filler_.AddButton(tools, BezittingenTabelPrinten, 'L');
  tools->SetCollapsedImageNumber(diPrint);
  TRibPanel* filter = page->AddPanel("Filter_Panel", "Filter");
  filler_.AddControl(filter, NewLabelledBoxRow(filter, "RelRow", "", 0,
                                               {NewActionCheckBox(PerRelatie, filter, "PerRelatieCB"), RelCB}, {90, 170}),
                     264);
  filler_.AddControl(filter, NewLabelledBoxRow(filter, "BronRow", "", 0,
                                               {NewActionCheckBox(PerBron, filter, "PerBronCB"), BronBox1}, {90, 170}),
                     264);
  filler_.AddControl(filter, NewLabelledBoxRow(filter, "TypeRow", "", 0,
                                               {NewActionCheckBox(PerType, filter, "PerTypeCB"), TypesCB}, {90, 170}),
                     264);
  filler_.EndColumn(filter);
  filler_.AddControl(filter, NewActionCheckBox(Filter_actief, filter, "Filter_actiefCB"), 170);
  filler_.AddControl(filter, NewActionCheckBox(Filter_aflopend, filter, "Filter_aflopendCB"), 170);
  filler_.EndColumn(filter);
  filler_.AddButton(filter, DigiDocFilters, 'L');
  filter->SetCollapsedImageNumber(diFilterOff);
  TRibPanel* opties = page->AddPanel("Opties_Panel", "Opties");
  filler_.AddButton(opties, BezColorSort, 'L');
  ImpLinksButton = filler_.AddButton(opties, ImpLinks, 'L');
  ImpLinksButton->SetRibPopupActionlist({ImpAOSLinks, ImpOSLinks, ImpBezLinks});
  filler_.AddButton(opties, SRlinks, 'L');
  filler_.AddControl(opties, NewActionCheckBox(FullPath, opties, "FullPathCB"), 320);
  filler_.AddControl(opties, NewActionCheckBox(ShowSources, opties, "ShowSourcesCB"), 320);
  // Folded, the options show the import's picture under a dark style.
  opties->SetCollapsedImageNumber(session_.Regional.DarkMode ? diImport : diBands);
  FinishRibbon(kDigiDocFormHelpContext);
}

// ---- Showing and closing ------------------------------------------------------------------------

void TDigiDocForm::FormShow() {
  TKZStandaardForm::FormShow();
  // Stays true until the controls have been set from State, so that their change handlers do not
  // write half-restored values back.
  filling_ = true;
  try {
    PrepareListShow();
    ApplyGridSettings(*LGrid, book_.Opties, session_.ValutaMode);
    // The last argument hands over the book's current source, next to the State that is read.
    ReadDigiDocFormData(FormDataBuf, State, CurrentBronIndex(book_, session_));
    CGrid->Model().SetSortMode(State.SortMode);
    CGrid->Model().SetSortColumn(State.SortColumn);
    LGrid->Model().SetSortMode(State.LSortMode);
    LGrid->Model().SetSortColumn(State.LSortColumn);
    BuildBronList(book_, session_, BronBox1->List(), 0);
    // The list of sources has to be built first, because this call selects State.Bron in it.
    BronBox1->InitWithSettings(State.Bron, book_.Opties);
    TStringList rel;
    FillRelatieList(book_, rel, false, false, true);
    std::sort(rel.begin(), rel.end(), DigiDocFormNameLess);
    RelCB->clear();
    for (const std::string& r : rel) RelCB->addItem(QStr(r));
    const int relAt = RelCB->findText(QStr(GetRelatieName(book_, State.SelRelatieId)));
    // When the saved counterparty is not in the list, the first entry is selected. With 5 names
    // and no match this gives 0; with an empty list it gives -1, which is no selection.
    RelCB->setCurrentIndex(relAt >= 0 ? relAt : (RelCB->count() > 0 ? 0 : -1));
    FillTypesCB();
    // A type number up to 20 is looked up in the book's table and selected by name; a higher one,
    // such as 21, falls back to the first entry.
    if (State.SelDocType <= 20) SelectType(book_.DigiDocSoorten[static_cast<std::size_t>(State.SelDocType)]);
    else if (TypesCB->count() > 0) TypesCB->setCurrentIndex(0);
    ShowView();
    FullPath->setChecked(State.FullPath);
    ShowSources->setChecked(State.ShowSources);
    LowerPanel->setVisible(State.ShowSources);
    // The upper grid gets what the panel leaves, with a minimum of 100. At a form height of 640, a
    // panel of 160 leaves 480, while a panel of 600 would leave 40 and so gives 100. The splitter
    // scales the pair to the room it really has. A saved height of 20 or less is ignored.
    if (State.PanelHeight > 20) Splitter->setSizes({std::max(100, height() - State.PanelHeight), State.PanelHeight});
    BezColorSort->setChecked(State.ColorBands);
    CGrid->Model().ColorSorted = State.ColorBands;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kDigiDocFormModule, "FormShow", e.what());
  }
  // Placed after the catch, so the flag is also cleared when restoring fails; otherwise the
  // handlers that test it would stay silent for as long as the form is open.
  filling_ = false;
  ShowList(false);
}

void TDigiDocForm::StoreColWidths() { StoreDigiDocColWidths(CGrid->Model(), State); }

// Collects what lives in the grids and controls while the form is open. The view, the filters and
// the check boxes for path and panel are already in State, because their handlers write it at
// once.
void TDigiDocForm::StoreState() {
  StoreDigiDocColWidths(CGrid->Model(), State);
  State.SortMode = CGrid->Model().SortMode();
  State.SortColumn = CGrid->Model().SortColumn();
  State.LSortMode = LGrid->Model().SortMode();
  State.LSortColumn = LGrid->Model().SortColumn();
  State.ColorBands = BezColorSort->isChecked();
  // The height is taken when the panel is shown and higher than 20, the same limit FormShow uses.
  // In other cases the earlier height is kept, so closing with the panel hidden does not lose it.
  if (State.ShowSources && LowerPanel->height() > 20) State.PanelHeight = LowerPanel->height();
  // The type kept is the table position of the name the type list shows.
  if (TypesCB->currentIndex() >= 0) State.SelDocType = FindDigiDocCategorie(book_, StdStr(TypesCB->currentText()));
  WriteDigiDocFormData(FormDataBuf, State);
}

// Key events arrive at the grid itself and mouse events at its viewport, hence the two different
// objects. The releases matter next to OnCurrentCellChanged, because marks and selection can
// change while the current cell stays the same. These events are passed on to the base class
// afterwards.
bool TDigiDocForm::eventFilter(QObject* watched, QEvent* event) {
  // Any key released in the documents, or a click, shows what links to the current one.
  if (ready_ && ((watched == CGrid && event->type() == QEvent::KeyRelease) ||
                 (watched == CGrid->viewport() && event->type() == QEvent::MouseButtonRelease)))
    GridClick();
  // Keys in the lower table have their own commands. A key that was handled stops here; the others
  // go on to the base class.
  if (watched == LGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (RunGridKeyCommand(linkKeys_, key->key(), key->modifiers())) return true;
  }
  return TListForm::eventFilter(watched, event);
}

// ---- The tables ---------------------------------------------------------------------------------

void TDigiDocForm::FillTypesCB() {
  TStringList types;
  FillDigiDocSoortList(book_, types);
  std::sort(types.begin(), types.end(), DigiDocFormNameLess);
  TypesCB->clear();
  for (const std::string& t : types) TypesCB->addItem(QStr(t));
}

// The name can have disappeared from the list; the first entry is then selected, or none (-1) when
// the list is empty.
void TDigiDocForm::SelectType(const std::string& name) {
  const int at = TypesCB->findText(QStr(name));
  TypesCB->setCurrentIndex(at >= 0 ? at : (TypesCB->count() > 0 ? 0 : -1));
}

// Rebuilds both tables. filling_ covers the rebuilding of the upper one, and GridClick is called
// once afterwards, when rows_ matches the grid again.
void TDigiDocForm::FillGrid() {
  if (!ready_) return;
  refill_.Refilled();
  filling_ = true;
  FillDigiDocGrid(book_, session_, State, CGrid->Model(), rows_);
  CGrid->ResetRowHeights();
  CGrid->Invalidate();
  filling_ = false;
  // The lower table still shows the links of the previous fill, so its document number is reset
  // before GridClick chooses a new one.
  linkedDocId_ = 0;
  GridClick();
  // The actions follow what is shown after every fill, whichever choice changed it.
  UpdateDocActions();
}

// Fills the lower table for the document MarkedDoc gives, or empties it with number 0 when there
// is none. MarkedDoc can also mark rows, so selecting several documents leaves them marked after
// this call.
void TDigiDocForm::GridClick() {
  if (book_.DigiDocs.Count() == 0) {
    FillLGrid(0);
    return;
  }
  const int index = MarkedDoc();
  if (index >= 1) FillLGrid(book_.DigiDocs[index].DigiDocNr);
  else FillLGrid(0);
}

// The grid and links_ are filled together and must stay a pair, because LGridDoubleClick finds the
// entry by data row. The number is remembered so that the same links can be shown again after an
// edit.
void TDigiDocForm::FillLGrid(int docId) {
  FillDigiDocLinkGrid(book_, session_, docId, LGrid->Model(), links_);
  linkedDocId_ = docId;
  LGrid->ResetRowHeights();
  LGrid->AutoSizeColumns(0, LGrid->Model().GetColumns() - 1, 0);
  LGrid->Invalidate();
}

void TDigiDocForm::LGridDoubleClick() {
  const TKVGridModel& m = LGrid->Model();
  if (m.Row < m.FixedRows() || m.Row >= m.GetRows()) return;
  // The position on screen is translated first, as this table can be sorted. Data rows count from
  // 1 and index links_ directly, so with 4 elements in links_ the rows 1 to 3 are accepted.
  const int row = m.GetDataRow(m.Row);
  if (row < 1 || row >= static_cast<int>(links_.size())) return;
  // A copy and not a reference: links_ is replaced by the next fill, which may come while an
  // editor is open.
  const TDigiDocLinkRow link = links_[static_cast<std::size_t>(row)];
  if (!calls_) return;
  // Ref depends on the kind: EditOS takes a transaction's number, while the two other editors take
  // a position in their list.
  switch (link.Kind) {
    case dlOverschrijving:
      if (calls_->OffersOS()) calls_->EditOS(link.Ref);
      break;
    case dlBezitting:
      if (calls_->OffersBezitting()) calls_->EditBezitting(link.Ref, this);
      break;
    case dlAutoOverschrijving:
      if (calls_->OffersAutoOS()) calls_->EditAutoOS(link.Ref, this);
      break;
    default:
      return;
  }
  // Just the lower table is filled again here, for the same document, so that it shows what the
  // editor changed.
  FillLGrid(linkedDocId_);
}

// The view's command checked, and only its chooser enabled.
void TDigiDocForm::ShowView() {
  PerRelatie->setChecked(State.View == dvPerRelatie);
  PerBron->setChecked(State.View == dvPerBron);
  PerType->setChecked(State.View == dvPerType);
  RelCB->setEnabled(State.View == dvPerRelatie);
  BronBox1->setEnabled(State.View == dvPerBron);
  TypesCB->setEnabled(State.View == dvPerType);
}

// Switching a view on replaces the previous one, and switching the current one off leaves dvNone.
// Turning on PerBron during the counterparty view sets dvPerBron, after which ShowView clears the
// other check mark and enables the source box.
void TDigiDocForm::SetView(int view, bool on) {
  State.View = on ? view : dvNone;
  ShowView();
  // The box may show an entry that State does not hold, such as the first one chosen as a
  // fallback, so the type is read from the box before the fill uses it.
  if (State.View == dvPerType && TypesCB->currentIndex() >= 0)
    State.SelDocType = FindDigiDocCategorie(book_, StdStr(TypesCB->currentText()));
  if (State.View == dvPerBron) State.Bron = BronBox1->BronNrSelected();
  FillGrid();
  if (view == dvPerType) UpdateDocActions();
}

void TDigiDocForm::UpdateDocActions() {
  // The commands that need a document are disabled when DocCount() is 0. DigiDocNieuw is left out,
  // so a first document can still be made.
  const bool any = DocCount() > 0;
  for (QAction* a : {DigiDocBewerken, DigiDocVerwijderen, ChangeType, OpenAll, Openlink1, OpenLink2, OpenLink3})
    a->setEnabled(any);
}

// ---- The actions --------------------------------------------------------------------------------

int TDigiDocForm::MarkedDoc() {
  if (DocCount() == 0) return 0;
  TKVGridModel& m = CGrid->Model();
  m.CountMarkedRows();
  // A single highlighted row is not marked; a selection of several rows is.
  if (m.MarkedRowCount == 0 && m.Selection.Bottom > m.Selection.Top) {
    MarkRelSelection(m);
    CGrid->Invalidate();
  }
  return DocIndexOfRow(rows_, FirstMarkedDocRow(m, rows_));
}

void TDigiDocForm::Nieuw() {
  // The name is remembered and not the position, because the type list is rebuilt after the dialog
  // and a new type can shift the sorted entries.
  const std::string type = StdStr(TypesCB->currentText());
  ShowDigiDoc(this, book_, session_, kalender_, -1);
  FillTypesCB();
  SelectType(type);
  FillGrid();
  UpdateDocActions();
}

void TDigiDocForm::Wijzigen() {
  const int index = MarkedDoc();
  if (index < 1) return;
  try {
    // Kept by name for the same reason as in Nieuw: FillTypesCB empties the box and sorts it
    // afresh.
    const std::string type = StdStr(TypesCB->currentText());
    ShowDigiDoc(this, book_, session_, kalender_, index);
    FillTypesCB();
    SelectType(type);
    FillGrid();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kDigiDocFormModule, "DigiDocBewerkenExecute", e.what());
  }
}

void TDigiDocForm::Verwijderen() {
  if (DocCount() == 0) return;
  // Called for its marking of a selection of several rows; DigiDocsToActOn then works out the
  // documents from the grid.
  MarkedDoc();
  try {
    // With a negative result the table is not filled again, just repainted, so marks made above
    // become visible and stay.
    if (DeleteDigiDocs(book_, DigiDocsToActOn(CGrid->Model(), rows_)) < 0) {
      CGrid->Invalidate();
      return;
    }
    FillGrid();
    UpdateDocActions();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kDigiDocFormModule, "DigiDocVerwijderen", e.what());
  }
}

void TDigiDocForm::TypeWijzigen() {
  if (DocCount() == 0) return;
  const int index = MarkedDoc();
  int type = 0;
  if (index >= 1 && book_.DigiDocs[index].DocumentType <= 20) {
    // The dialog lists the named types only: it starts on the document's type by its name.
    TStringList types;
    FillDigiDocSoortList(book_, types);
    // The search uses the same unsorted list the dialog fills itself with, so the position found
    // is valid there. If type 2 has no name and is left out, type 3 stands at position 2. A type
    // that is not listed starts the dialog on 0.
    const auto at = std::find(types.begin(), types.end(), book_.DigiDocSoorten[book_.DigiDocs[index].DocumentType]);
    type = at == types.end() ? 0 : static_cast<int>(at - types.begin());
  }
  TChangeRelGroupForm dialog(this, book_, TChangeRelGroupKind::DigiDocs, type);
  if (dialog.exec() != QDialog::Accepted) return;
  // The way back also goes by name: the chosen position can differ from the type number for the
  // same reason, so FindDigiDocCategorie supplies the number.
  SetDigiDocsType(book_, DigiDocsToActOn(CGrid->Model(), rows_),
                  FindDigiDocCategorie(book_, StdStr(dialog.CodeCB->currentText())));
  FillGrid();
}

// `which` is 0 for the linked files together and 1, 2 or 3 for a single link. The table is not
// filled again, as opening a link does not change the documents.
void TDigiDocForm::OpenLinks(int which) {
  const int index = MarkedDoc();
  if (index < 1) return;
  const WDigiDoc& d = book_.DigiDocs[index];
  if (which == 0) {
    kv::OpenDigiDoc(book_, session_.DataFolder, d.DigiDocNr);
    return;
  }
  OpenLink(session_.DataFolder, which == 1 ? d.Link1 : which == 2 ? d.Link2 : d.Link3);
}

void TDigiDocForm::ImportAll() {
  // A negative result ends the command without a refill; 0 or more fills the table again, as in
  // Import.
  if (AskImportAllLinks(book_) < 0) return;
  FillGrid();
  UpdateDocActions();
}

void TDigiDocForm::Import(TDigiDocImportKind kind) {
  if (AskImportLinks(book_, kind) < 0) return;
  FillGrid();
  UpdateDocActions();
}

void TDigiDocForm::SearchReplace() {
  // Filled again when the replacement reports true, because the table can show the text of the
  // links.
  if (SearchReplaceInLinks(book_)) FillGrid();
}

void ShowDigiDocForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                     TBezDocCalls* calls) {
  // Floating windows are hidden before the modal form opens. The form is a local object and is
  // destroyed once exec() returns, so the arguments need to stay valid until then.
  HideFloatingWindows();
  TDigiDocForm form(owner, book, session, kalender, calls);
  form.exec();
}

}  // namespace kv
