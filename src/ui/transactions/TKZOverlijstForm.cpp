// The transaction list window: its layout, its parts wired together, and the handlers that hand
// everything to the list.
#include "ui/transactions/TKZOverlijstForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TElideLabel.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/LargeWindow.h"
#include "ui/transactions/TOverlijstEdit.h"
#include "ui/transactions/TOverlijstInfo.h"
#include "ui/transactions/TOverlijstPeriod.h"
#include "ui/transactions/TOverlijstRibbon.h"

namespace kv {

namespace {

// Runs parallel to kKolomCaptions: entry k of both belongs to column tag kFirstColumnTag + k.
// Entry 0 is the balance column with tag 101 and entry 9 the digital documents with tag 110.
// Moving an entry in one table only would put a caption on the wrong column.
const char* const kKolomActionNames[kColumnTagCount] = {
    "ShowSaldoVeld",          "ShowRelatieVeld",      "ShowCodeVeld",         "ShowOpmerkingVeld",
    "ShowRekeningnummerveld", "ShowTegenRekeningnummerveld", "ShowIncassantIDVeld", "ShowMachtigingIDVeld",
    "ShowKenMerkVeld",        "ShowDigiDocVeld"};
const char* const kKolomCaptions[kColumnTagCount] = {"Saldo",         "Relatie",          "Code",
                                                     "Opmerking",     "Rekeningnr.",      "Tegenrekeningnr.",
                                                     "Incassant ID",  "Machtiging ID",    "Kenmerk",
                                                     "Digitale documenten"};

// Gives both grids the same behaviour. The options are added to those the grid already has.
void PrepareGrid(TKVGrid& grid) {
  grid.Options |= goRowSelect | goColSizing;
  TKVGridModel& m = grid.Model();
  m.SortingAllowed = true;
  m.FiltersAllowed = true;
  m.MarkRows = true;
  m.AutoRowSelect = true;
  m.SetSelectedColumn(0);
}

}  // namespace

// List reads the start values from the member Context, because the parameter has been moved from
// by then; this works because Context is declared before List. In the body the order counts as
// well: the ribbon comes first to take the commands, and both grids exist before Edit and Info
// receive their pointers.
TKZOverlijstForm::TKZOverlijstForm(QWidget* owner, Book& book, Session& session, uint8_t mode,
                                   TOverlijstContext context)
    : TKZStandaardForm(owner, 11), Context(std::move(context)), List(book, session, mode, Context.Start), book_(book), session_(session) {
  MarkLargeWindow(this);
  setProperty("HelpContext", 4020);
  setObjectName("KZOverlijstForm");
  setWindowTitle("Overschrijvingen Lijst");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();

  Ribbon = new TOverlijstRibbon(book, session, this);
  for (int k = 0; k < kColumnTagCount; ++k) {
    QAction* a = Ribbon->Command(new QAction(kKolomCaptions[k], this));
    a->setObjectName(kKolomActionNames[k]);
    a->setCheckable(true);
    a->setProperty("Tag", kFirstColumnTag + k);
    const int tag = kFirstColumnTag + k;
    // The tag is captured by value, but the grids are reached through `this` at the click, since
    // they are created only further down.
    connect(a, &QAction::triggered, this, [this, tag]() {
      List.ToggleColumn(tag, DataGrid1->Model(), &TOGrid->Model());
      UpdateView();
    });
    KolomActions[static_cast<std::size_t>(k)] = a;
  }
  // The switches of what the list shows: each toggles its part of the list and shows it again.
  const auto viewSwitch = [this](const char* name, const char* caption,
                                 void (TOverLijst::*toggle)(TKVGridModel&, TKVGridModel*)) {
    QAction* a = Ribbon->Command(new QAction(QString::fromUtf8(caption), this));
    a->setObjectName(name);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, toggle]() {
      (List.*toggle)(DataGrid1->Model(), &TOGrid->Model());
      UpdateView();
    });
    return a;
  };
  DagSaldos = viewSwitch("DagSaldos", "Dagsaldo's", &TOverLijst::ToggleDagSaldo);
  OSinGroep = viewSwitch("OSinGroep", "Overschrijvingen binnen groep", &TOverLijst::ToggleGroepNeutraal);
  ShowNeutralOS = viewSwitch("ShowNeutralOS", "Neutrale overschrijvingen", &TOverLijst::ToggleNeutralOS);

  SelZoekPanel = Named<QWidget>(this, "SelZoekPanel");
  auto* zoekLayout = new QHBoxLayout(SelZoekPanel);
  zoekLayout->setContentsMargins(6, 2, 6, 2);
  zoekLayout->addWidget(new QLabel("Overschrijvingen die voldoen aan de", SelZoekPanel));
  SelZoeklabel = Named<QLabel>(SelZoekPanel, "SelZoeklabel");
  // The search text or selection name as long as it was typed: as much as fits.
  ZoekSelName = Named<TElideLabel>(SelZoekPanel, "ZoekSelName", QString());
  zoekLayout->addWidget(SelZoeklabel);
  zoekLayout->addWidget(ZoekSelName, 1);

  DataGrid1 = WithName(new TKVGrid(session.Regional.UserFormatSettings, {}, this), "DataGrid1");
  PrepareGrid(*DataGrid1);

  TOPanel = Named<QWidget>(this, "TOPanel");
  auto* toLayout = new QVBoxLayout(TOPanel);
  toLayout->setContentsMargins(0, 0, 0, 0);
  toLayout->addWidget(new QLabel("  Toekomstige overschrijvingen", TOPanel));
  TOGrid = WithName(new TKVGrid(session.Regional.UserFormatSettings, {}, TOPanel), "TOGrid");
  PrepareGrid(*TOGrid);
  toLayout->addWidget(TOGrid, 1);

  // The callback lets the record actions refill the list. ReFillGrid uses Info, which is made
  // below, so the callback must not run before construction is complete.
  Edit = new TOverlijstEdit(book, session, List, Context, DataGrid1, TOGrid, TOPanel, *Ribbon, this,
                            [this] { ReFillGrid(); });

  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(SelZoekPanel);
  layout->addWidget(DataGrid1, 4);
  layout->addWidget(TOPanel, 1);
  // The budget line above the grid; the totals and details follow with the table's commands.
  Info = new TOverlijstInfo(book, session, List, DataGrid1, TOGrid, this);
  // The position is looked up so that the panel lands directly above the grid, below the search
  // panel.
  layout->insertWidget(layout->indexOf(DataGrid1), Info->SelPanel);
  CreateSideCommands();
  CreateNavigation();
  CreateZoekClick();
  CreateRibbonBoxes();
  // Comes last because it places the commands in the ribbon's groups, and the calls above have to
  // create them first.
  FinishRibbon();
  resize(1000, 640);
}

// Also covers a window that is destroyed without passing through done. The base destructor, which
// deletes the child widgets, runs later, so the ribbon still exists here.
TKZOverlijstForm::~TKZOverlijstForm() { Ribbon->Store(); }

void TKZOverlijstForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  for (TKVGrid* g : {DataGrid1, TOGrid}) ApplyGridSettings(*g, book_.Opties, session_.ValutaMode);
  LoadFormSetData();
  DataGrid1->Model().CurrencyInColor = List.Kind() == TOverLijstKind::Bron;
  DataGrid1->Model().ClearFilters();
  List.Init(DataGrid1->Model(), &TOGrid->Model());
  // The panel shows only when the list has a label for it, so it takes no room otherwise.
  SelZoekPanel->setVisible(!List.SelZoekLabel.empty());
  SelZoeklabel->setText(QStr(List.SelZoekLabel));
  ZoekSelName->setText(QStr(List.ZoekSelName));
  ShowNeutralOS->setEnabled(List.NeutralSwitchEnabled());
  // Day balances can be switched in every kind of list but a selection, the transactions within a
  // group only in a group list.
  DagSaldos->setEnabled(List.Kind() != TOverLijstKind::Selectie);
  OSinGroep->setEnabled(List.Kind() == TOverLijstKind::Groep);
  ShowRibbonPanels();
  Ribbon->Show();
  ReFillGrid();
  // The source, group, counterparty and code lists open on their latest transaction.
  TKVGridModel& m = DataGrid1->Model();
  if (List.Mode == 6 || List.Mode == 9 || List.Mode == 26 || List.Mode == 29) {
    // Sort mode 0, or mode 1 on column 1, counts as date order, with the latest transaction at the
    // bottom.
    const bool dateOrder = m.SortMode() == 0 || (m.SortMode() == 1 && m.SortColumn() == 1);
    // In date order this is the last row: with GetRows() at 41 it is row 40. In any other order
    // the list opens on row 1.
    m.SetCurrentRow(dateOrder ? m.GetRows() - 1 : 1);
    DataGrid1->ScrollIntoView(m.Col, m.Row);
    // The details are those of the row the list opens on.
    Info->FillDetailData();
  }
  Info->ShowBudget();
}

// For changes in the data itself. The column and view switches call only UpdateView after their
// toggle, so they leave the budget line as it is.
void TKZOverlijstForm::ReFillGrid() {
  List.ReFill(DataGrid1->Model(), &TOGrid->Model());
  UpdateView();
  Info->ShowBudget();
}

// A checkable action flips its own mark at a click, so the marks are set again from the real
// settings. setChecked does not send `triggered`, so no toggle runs a second time.
void TKZOverlijstForm::SetChecks() {
  for (int k = 0; k < kColumnTagCount; ++k)
    KolomActions[static_cast<std::size_t>(k)]->setChecked(List.ColumnShown(kFirstColumnTag + k));
  DagSaldos->setChecked(List.Settings.ShowDagSaldo);
  OSinGroep->setChecked(List.Settings.ShowGroepNeutraal);
  // This switch lives in the options of the book, unlike the two above, which belong to the list's
  // own settings.
  ShowNeutralOS->setChecked(book_.Opties.NeutralOSInOSList);
}

// Brings everything around the grids in line with the list without filling it again. It uses Edit,
// Info's surroundings and Period, so it may run only once the window is fully built.
void TKZOverlijstForm::UpdateView() {
  SetChecks();
  // Future transactions show only in mode 6, with their switch on and no fixed period: mode 9
  // hides the panel whatever the switch says.
  TOPanel->setVisible(List.Mode == 6 && List.Settings.ShowToekOS && !List.VastePeriode);
  DataGrid1->ResetRowHeights();
  TOGrid->ResetRowHeights();
  DataGrid1->Invalidate();
  TOGrid->Invalidate();
  setWindowTitle(QStr(List.Caption));
  ShowSummaries();
  Edit->EnableEditActions();
  Period->FillDateBoxes();
  UpdatePanels();
}

void TKZOverlijstForm::done(int result) {
  // The column widths go into the list before StoreFormSetdata saves the window's settings.
  List.StoreWidths(DataGrid1->Model());
  StoreFormSetdata();
  Ribbon->Store();
  Edit->Bewerk.Close();
  // Both flags hold for one showing. VastePeriode left set would keep the future transactions
  // hidden in UpdateView if the window were shown again.
  List.ItemGegeven = false;
  List.VastePeriode = false;
  TKZStandaardForm::done(result);
}

}  // namespace kv
