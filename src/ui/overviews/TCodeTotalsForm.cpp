// "Totalen per Code": its page, showing on the current book year, the chart and the transaction
// list of a code.
#include "ui/overviews/TCodeTotalsForm.h"

#include <QAction>
#include <exception>

#include "engine/core/KZAppState.h"
#include "engine/overviews/KVRelTotalen.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TCodeTotalsForm::TCodeTotalsForm(QWidget* owner, Book& book, Session& session, TTotalsContext context)
    : TTotalsForm(owner, book, session, std::move(context), kCodeTotalsTag, kCodeTotalsModule, false) {
  setObjectName("CodeTotalsForm");
  setWindowTitle("Totalen per Code");
  StartRibbon();
  CodeTab = RibPageControl1->AddPage("CodeTab", "Totalen per Code");
  AddPeriodPanel(CodeTab, "");
  AddToolsPanel(CodeTab, "");
  FinishRibbon();
}

void TCodeTotalsForm::FormShow() {
  TTotalsForm::FormShow();
  try {
    // SetCaption returns at once while Ready is false, so changing the dates cannot fill the grid
    // halfway.
    Ready = false;
    // The period starts as the whole current book year: for 2024 that is 1 January up to and
    // including 31 December 2024.
    StartDate = EncodeDate(session_.CurBoekjaar, 1, 1);
    EndDate = EncodeDate(session_.CurBoekjaar, 12, 31);
    UpdatePeriod(false, false);
    FinishShow();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kCodeTotalsModule, "FormShow", e.what());
  }
}

// Does more than set the title: it also fills the grid for the period, so title and figures come
// from the same two dates.
void TCodeTotalsForm::SetCaption() {
  if (!Ready) return;
  setWindowTitle(QStr(CodeTotalsCaption(session_, StartDate, EndDate)));
  FillCodeTotalsGrid(book_, StartDate, EndDate, RTGrid->Model());
  GridFilled();
}

void TCodeTotalsForm::ChartExecute() {
  try {
    ShowChart(CodeTotalsChart(session_, RTGrid->Model(), StartDate, EndDate), "SaldoPerCode.gof",
              book_.Opties.BronTypeMode);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kCodeTotalsModule, "Verdeling_grafiekExecute", e.what());
  }
}

void TCodeTotalsForm::OSListExecute() {
  WSelecties sel;
  // Without a usable selection the command ends here and Selecties[0] keeps its contents.
  if (!CodeTotalsSelectie(RTGrid->Model(), StartDate, EndDate, sel)) return;
  // Entry 0 of the book's selections is overwritten, and this has to happen before the list opens.
  book_.Selecties[0] = sel;
  ShowSelectieLijst(asCodeTotalen);
}

}  // namespace kv
