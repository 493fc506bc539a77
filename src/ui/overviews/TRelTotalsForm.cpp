// "Bron versus Relatie": its pages, the counterparty and source choices, showing and closing with
// the words it keeps, the chart and the transaction list of a row.
#include "ui/overviews/TRelTotalsForm.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <exception>

#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZAppState.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/choosers/KZChoosersQt.h"

namespace kv {

// StartRibbon comes first because the pages and panels need its page control and shared actions;
// FinishRibbon closes the building. The period panel of the counterparty page is added before that
// of the source page, which makes them box sets 0 and 1, the numbers ActiveBoxSet returns.
TRelTotalsForm::TRelTotalsForm(QWidget* owner, Book& book, Session& session, TTotalsContext context)
    : TTotalsForm(owner, book, session, std::move(context), kRelTotalsTag, kRelTotalsModule, true) {
  setObjectName("RelTotalsForm");
  setWindowTitle("Bron versus Relatie");
  StartRibbon();
  AllRelations = Named<QAction>(this, "AllRelations", "Inactieve relaties weergeven");
  AllRelations->setCheckable(true);
  AllRelations->setToolTip("Inactieve relaties weergeven\nOok de relaties van categorie 99 in de lijst opnemen");
  connect(AllRelations, &QAction::triggered, this, [this]() {
    if (RibPageControl1->RibbonMinimized()) RibPageControl1->CollapseRibbon();
    State.ShowInactive = AllRelations->isChecked();
    // Only the box is refilled, with the same counterparty chosen again when it is still listed.
    // The table is left alone, and State.RelatieId keeps its value even if the box turns blank.
    FillRelCB(State.RelatieId);
  });
  BrTree = Named<QAction>(this, "BrTree", "Bron-Boom");
  BrTree->setToolTip("Bron-Boom\nBron selecteren met de bronboom");
  SetActionImageIndex(BrTree, kTotalsTreeImage);
  connect(BrTree, &QAction::triggered, this, [this]() {
    if (RibPageControl1->RibbonMinimized()) RibPageControl1->CollapseRibbon();
    const int nr = ChooseBron(book_, session_, State.BronIndex, "Selecteer een bron", "", this);
    if (nr <= 0) return;
    {
      // Signals of the box are held while the source is set from code; the call after this block
      // then does the update once.
      const QSignalBlocker quiet(BronBox);
      BronBox->SetBronNrSelected(nr);
    }
    BronBoxChange();
  });
  addAction(AllRelations);
  addAction(BrTree);

  // The pages are added in the order of TRelTotalsPage, since its values are used as page indices
  // when a page is activated or compared.
  Pages[rpRelatie] = RibPageControl1->AddPage("RelatieTab", "Totalen per Relatie");
  Pages[rpBron] = RibPageControl1->AddPage("BronTab", "Totalen per Bron");
  Pages[rpOpties] = RibPageControl1->AddPage("OptiesTab", "Opties");

  TRibPanel* rel = Pages[rpRelatie]->AddPanel("Relatie_Panel", "Relatie");
  RelCB = Named<QComboBox>(this, "RelCB");
  RelCB->setMaxVisibleItems(20);
  RelCB->setToolTip("Relatie\nSelecteer de relatie waarvan u de totalen per bron wilt zien");
  connect(RelCB, qOverload<int>(&QComboBox::activated), this, [this]() { RelCBChange(); });
  filler_.AddControl(rel, NewLabelledBoxRow(rel, "RelRow", "Relatie", 54, {RelCB}, {220}), 280);
  filler_.AddControl(rel, NewActionCheckBox(AllRelations, rel, "AllRelationsCB"), 280);
  AddPeriodPanel(Pages[rpRelatie], "");

  TRibPanel* bron = Pages[rpBron]->AddPanel("Bron_Panel", "Bron");
  filler_.AddButton(bron, BrTree, 'L');
  BronBox = WithName(new TBronBox(this), "BronBox");
  BronBox->setMaxVisibleItems(20);
  BronBox->setToolTip("Bron\nKlik met de rechter muistoets voor sorteer- en weergave opties");
  BronBox->OnChange = [this]() { BronBoxChange(); };
  filler_.AddControl(bron, NewLabelledBoxRow(bron, "BronRow", "Bron", 40, {BronBox}, {200}), 245);
  AddPeriodPanel(Pages[rpBron], "2");
  AddToolsPanel(Pages[rpOpties], "");

  RibPageControl1->OnChange = [this](int page) { PageChange(page); };
  FinishRibbon();
}

// ---- Showing and closing ------------------------------------------------------------------------

void TRelTotalsForm::FormShow() {
  TTotalsForm::FormShow();
  try {
    // While Ready is false, SetCaption and PageChange return at once, so setting the boxes and the
    // page below fills nothing. FinishShow sets it again and does the single first fill.
    Ready = false;
    ReadRelTotalsFormData(FormDataBuf, State);
    OpenRelTotals(book_, session_, State);
    // The kept period has to reach StartDate and EndDate before UpdatePeriod, which writes the
    // boxes from them. SetCaption later copies them back into State.
    StartDate = State.StartDate;
    EndDate = State.EndDate;
    UpdatePeriod(false, false);
    AllRelations->setChecked(State.ShowInactive);
    FillRelCB(State.RelatieId);
    // The box needs its list of sources before InitWithSettings can choose the kept one.
    BuildBronList(book_, session_, BronBox->List(), 0);
    {
      const QSignalBlocker quiet(BronBox);
      BronBox->InitWithSettings(State.BronIndex, book_.Opties);
    }
    RibPageControl1->SetActivePageIndex(State.PerRelatie ? rpRelatie : rpBron);
    FinishShow();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRelTotalsModule, "FormShow", e.what());
  }
}

void TRelTotalsForm::done(int result) {
  // `done` can run more than once for a window; the flag limits the writing to the first time.
  if (!written_) {
    written_ = true;
    WriteRelTotalsFormData(FormDataBuf, State);
  }
  TTotalsForm::done(result);
}

// ---- The choices --------------------------------------------------------------------------------

std::string TRelTotalsForm::RelatieText() const { return StdStr(RelCB->currentText()); }

// The counterparty's number travels as item data, so the choice does not depend on the text. When
// `select` is not listed, findData gives -1 and the box shows no choice.
void TRelTotalsForm::FillRelCB(int select) {
  const QSignalBlocker quiet(RelCB);
  RelCB->clear();
  for (const TRelTotalsRelatie& r : RelTotalsRelatieList(book_, State.ShowInactive)) RelCB->addItem(QStr(r.Text), r.Nummer);
  RelCB->setCurrentIndex(RelCB->findData(select));
}

void TRelTotalsForm::RelCBChange() {
  // No chosen item becomes number 0.
  State.RelatieId = RelCB->currentIndex() >= 0 ? RelCB->currentData().toInt() : 0;
  SetCaption();
}

void TRelTotalsForm::BronBoxChange() {
  if (BronBox->view()->isVisible()) return;  // still choosing
  const int nr = BronBox->BronNrSelected();
  // Without a valid source number the last source and its table stay.
  if (nr <= 0) return;
  State.BronIndex = nr;
  SetCaption();
}

// The options page changes neither view, so going from page 0 to 2 and back leaves PerRelatie true
// and causes no refill while FilledView still matches. Going from 0 to 1 makes it false, and the
// differing view brings a new fill.
void TRelTotalsForm::PageChange(int page) {
  if (!Ready) return;
  if (page == rpRelatie) State.PerRelatie = true;
  if (page == rpBron) State.PerRelatie = false;
  const int view = State.PerRelatie ? rtvPerRelatie : rtvPerBron;
  if (view != State.FilledView) SetCaption();
}

// The options page has no period boxes and falls to set 1. That does no harm to the dates shown,
// as UpdatePeriod writes the same period to all sets.
int TRelTotalsForm::ActiveBoxSet() const { return RibPageControl1->ActivePageIndex() == rpRelatie ? 0 : 1; }

// ---- The table ----------------------------------------------------------------------------------

void TRelTotalsForm::SetCaption() {
  // Does more than the title: it also fills the table. The dates go into State first because both
  // the title and the fill are made from it.
  if (!Ready) return;
  State.StartDate = StartDate;
  State.EndDate = EndDate;
  setWindowTitle(QStr(RelTotalsCaption(book_, State, RelatieText())));
  FillRelTotalsGrid(book_, State, RTGrid->Model());
  GridFilled();
}

std::string TRelTotalsForm::PrintPeriodLine() const { return TotalsPeriodText(session_, StartDate, EndDate); }

void TRelTotalsForm::ChartExecute() {
  try {
    ShowChart(RelTotalsChart(RTGrid->Model()), "relatie_vs_bron.gof", false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRelTotalsModule, "Verdeling_grafiekExecute", e.what());
  }
}

void TRelTotalsForm::OSListExecute() {
  // The selection is built in a local, so scratch slot 0 of the book is overwritten only when the
  // row yields one; otherwise no list opens.
  WSelecties sel;
  if (!RelTotalsSelectie(book_, State, RTGrid->Model(), sel)) return;
  book_.Selecties[0] = sel;
  ShowSelectieLijst(asRelatieTotalen);
}

}  // namespace kv
