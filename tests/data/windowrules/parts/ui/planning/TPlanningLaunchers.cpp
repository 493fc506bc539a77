#include "ui/planning/TOSPlannerForm.h"

// A launcher that opens a window it made on a page by reaching into its tabs, after a window
// of the same name elsewhere that is made whole.
void TPlanningLaunchers::ShowBudgets() {
  TWijzigBudgetForm form(&owner_, run_.book, run_.session, {bron, year});
  form.exec();
}

void TPlanningLaunchers::ShowYears(int page) {
  auto* form = new TNewYearForm(run_.book, run_.session, &owner_);
  form->PageControl1->setCurrentIndex(page);
  form->show();
}
