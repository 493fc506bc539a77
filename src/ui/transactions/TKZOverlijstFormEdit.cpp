// The transaction list window's record actions: new, edit, copy, split and delete, the change
// of one field of the marked transactions and the undo of the last action. The work is the
// engine's TOverLijstBewerk; the window completes the marks, asks the values and refills.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/KZChoosersQt.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/transactions/TChangeCodeForm.h"
#include "ui/transactions/TChangeRelForm.h"
#include "ui/transactions/TEdBedragForm.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TSearchAndReplaceForm.h"
#include "ui/transactions/TSelectDateForm.h"

namespace kv {

namespace {

// Shows the dialog `d`, made on `value`; when the user accepts, its field's new value comes
// back into `value`.
template <class D, class T>
bool AskValue(D& d, T D::*field, T& value) {
  // On cancel `value` is left as the caller passed it, so the engine can go on using its own
  // variable after a false result.
  if (d.exec() != QDialog::Accepted) return false;
  value = d.*field;
  return true;
}

// The dialogs that ask the values of a change: the date, the amount, the counterparty, the
// codes and SEPA fields, the search and replacement, and the source chooser (the description
// is asked through the dialog host's input).
class TOverlijstFormDialogs : public TOverLijstDialogs {
public:
  // The exchange rate dialog is optional. ChangeButClick and FReplTBClick leave it out, and
  // SBWzOverClick passes the one from the context, which may also be null.
  TOverlijstFormDialogs(Book& book, Session& session, QWidget* owner, TOverlijstKoersDialog* koers = nullptr)
      : book_(book), session_(session), owner_(owner), koers_(koers) {}
  bool EditKoerswijziging(TKoerswijziging& values) override {
    // Without an exchange rate dialog this answers false, the same as a refusal, and `values`
    // stays untouched.
    return koers_ && koers_->EditKoerswijziging(values, owner_);
  }
  bool SelectDate(const std::string& question, TDateTime& datum, TDateTime maxDate) override {
    // An empty calendar stands in when the program has handed none over. It is static, so it still
    // exists for a dialog that keeps a reference to it.
    static TKalenderContext none;
    const TKZWindows* w = Windows();
    TSelectDateForm d(owner_, w && w->Kalender ? *w->Kalender : none,
                      {.Question = question, .Datum = datum, .MaxDate = maxDate});
    return AskValue(d, &TSelectDateForm::Datum, datum);
  }
  bool EdBedrag(double& bedrag) override {
    TEdBedragForm d(owner_, session_, {.Bedrag = bedrag});
    return AskValue(d, &TEdBedragForm::Bedrag, bedrag);
  }
  bool ChangeRel(int32_t& relatieNr) override {
    TChangeRelForm d(owner_, book_, relatieNr);
    return AskValue(d, &TChangeRelForm::RelatieNr, relatieNr);
  }
  bool ChangeCode(int soort, std::string& text) override {
    // The text goes in as the proposal and comes back from the combo box itself. That is why this
    // method, unlike the date and amount, does not go through AskValue.
    TChangeCodeForm d(owner_, book_, soort, text);
    if (d.exec() != QDialog::Accepted) return false;
    text = StdStr(d.CodeCB->currentText());
    return true;
  }
  bool SearchAndReplace(std::string& van, std::string& naar, bool& caseSensitive) override {
    TSearchAndReplaceForm d(owner_);
    if (d.exec() != QDialog::Accepted) return false;
    // The three results are written together after acceptance, so a cancelled dialog never leaves
    // the caller with a new search text and an old replacement.
    van = StdStr(d.VanEd->text());
    naar = StdStr(d.NaarEd->text());
    caseSensitive = d.CSCB->isChecked();
    return true;
  }
  int ChooseBron(int proposal, const std::string& line1, const std::string& line2) override {
    return kv::ChooseBron(book_, session_, proposal, line1, line2, owner_);
  }

private:
  Book& book_;
  Session& session_;
  QWidget* owner_;
  TOverlijstKoersDialog* koers_;
};

// The rows a change works on: the grid's selection marked, then every marked row of the list.
std::vector<int> MarkedRowsToChange(const Book& book, TKVGridModel& m) {
  // The selection has to become marks before the loop, which looks at marks alone; otherwise rows
  // that are merely selected would be missed.
  MarkSelection(m);
  std::vector<int> rows;
  // Row 0 is the header, so the last data row is GetRows() - 1. With 10 transactions and 11 grid
  // rows the loop runs from 1 to 10; the smaller bound wins if grid and list differ.
  for (int r = 1; r <= std::min(book.ListWOSCount, m.GetRows() - 1); ++r)
    if (m.IsRowMarked(r)) rows.push_back(r);
  return rows;
}

}  // namespace

void TKZOverlijstForm::CreateEditActions() {
  auto add = [this](const char* name, const char* caption, const char* hint, void (TKZOverlijstForm::*handler)()) {
    // RibAction returns the action that is kept in the member, so name, hint and connection are
    // set on that one.
    QAction* a = RibAction(new QAction(QString::fromUtf8(caption), this));
    a->setObjectName(name);
    a->setToolTip(QString::fromUtf8(hint));
    connect(a, &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
    return a;
  };
  NewOS = add("NewOS", "Nieuw", "Nieuwe overschrijving aanmaken", &TKZOverlijstForm::SBNwOverClick);
  ChangeOS = add("ChangeOS", "Wijzigen", "Geselcteerde overschrijvingen wijzigen", &TKZOverlijstForm::SBWzOverClick);
  CopyOS = add("CopyOS", "Kopiëren",
               "De geselcteerde overschrijvingen kopiëren. De kopie kan aangepast worden voordat deze opgeslagen word.",
               &TKZOverlijstForm::CopyButClick);
  SplitOS2 = add("SplitOS2", "Splitsen",
                 "Het bedrag van de overschrijving verdelen over meerdere overschrijvingen. Splitsen gaat door totdat "
                 "het volledige bedrag verdeeld is.",
                 &TKZOverlijstForm::SplitButClick);
  DeleteOS = add("DeleteOS", "Verwijderen", "Geselecteerde overschrijvingen verwijderen", &TKZOverlijstForm::SBVwOverClick);
  ChangeCB = Named<QComboBox>(BewerkenPanel, "ChangeCB");
  // The position in this box is what ChangeButClick passes to the engine as the field to change.
  // The order of kChangeFieldItems must therefore agree with what ChangeField expects.
  for (const char* item : kChangeFieldItems) ChangeCB->addItem(QString::fromUtf8(item));
  // Preselects the seventh item, as positions count from 0. With fewer items nothing would be
  // selected, and ChangeButClick stops on a negative position.
  ChangeCB->setCurrentIndex(6);
  ChangeSingleField = add("ChangeSingleField", "Veld wijzigen",
                          "Een specifieek veld van alle geselecteerde overschrijvingen wijzigen. B.v. de relaties van "
                          "alle geselecteerde overschrijvingen veranderen.",
                          &TKZOverlijstForm::ChangeButClick);
  SearchAndReplace = add("SearchAndReplace", "Zoeken en Vervangen", "Tekst in de omschrijvingen zoeken en vervangen",
                         &TKZOverlijstForm::FReplTBClick);
  UndoChanges = add("UndoChanges", "Undo", "Laatste bewerking ongedaan maken", &TKZOverlijstForm::UndoButClick);
  // Nothing can be undone at creation; EnableEditActions later follows the engine's own state.
  UndoChanges->setEnabled(false);
}

void TKZOverlijstForm::EnableEditActions() {
  const bool rows = book_.ListWOSCount > 0;
  // New, edit, copy and split dereference the edit context in their handlers, so they need it
  // here. Deleting, changing a field and replacing text work without it and need rows only.
  const bool road = Context.EditContext != nullptr;
  NewOS->setEnabled(road);
  ChangeOS->setEnabled(rows && road);
  CopyOS->setEnabled(rows && road);
  SplitOS2->setEnabled(rows && road);
  DeleteOS->setEnabled(rows);
  ChangeSingleField->setEnabled(rows);
  SearchAndReplace->setEnabled(rows);
  UndoChanges->setEnabled(Bewerk.UndoEnabled);
  UndoChanges->setToolTip(QStr(Bewerk.UndoHint));
}

std::vector<int> TKZOverlijstForm::MarkedListRows(bool displayOrder) {
  // Selected rows are turned into marks first. A hidden future panel is passed as null, so its
  // selection does not take part.
  CompleteSelection(List, DataGrid1->Model(), TOPanel->isVisible() ? &TOGrid->Model() : nullptr);
  const TKVGridModel& m = DataGrid1->Model();
  std::vector<int> rows;
  const int last = std::min(book_.ListWOSCount, m.GetRows() - 1);
  for (int r = 1; r <= last; ++r) {
    // In display order the stored row is looked up for each shown row. If stored rows 5 and 2 are
    // shown in that order and both are marked, the result is 5, 2; without display order it is 2,
    // 5.
    const int stored = displayOrder ? m.GetDataRow(r) : r;
    // The looked-up number is checked again, because it and not `r` is used as the index of the
    // mark and handed to the engine.
    if (stored >= 1 && stored <= last && m.IsRowMarked(stored)) rows.push_back(stored);
  }
  return rows;
}

// The selection is not completed here. MarkedListRows does that for both grids, so a caller has to
// call it first, as the handlers below do; otherwise selected but unmarked future rows are left
// out.
std::vector<int> TKZOverlijstForm::MarkedFutureRows() {
  std::vector<int> out;
  if (!TOPanel->isVisible()) return out;
  const TKVGridModel& m = TOGrid->Model();
  // Unlike the main list, this loop starts at row 0 and compares with the row count itself: the
  // grid's rows are the future rows, without a header among them.
  for (int r = 0; r < m.GetRows() && r < book_.ToekWOSRowCount; ++r) {
    const int stored = m.GetDataRow(r);
    if (stored < 0 || stored >= book_.ToekWOSRowCount || !m.IsRowMarked(stored)) continue;
    // ToekWOSRows is counted from 1, so grid row 0 reads entry 1. Entries of 0 or less refer to no
    // transaction and are skipped.
    const int index = book_.ToekWOSRows[static_cast<std::size_t>(stored + 1)];
    if (index > 0) out.push_back(index);
  }
  return out;
}

void TKZOverlijstForm::AfterEdit() {
  ReFillGrid();
}

void TKZOverlijstForm::SBNwOverClick() {
  if (!Context.EditContext) return;
  // In a source list the new transaction starts with that source; 0 passes no source. The grid is
  // refilled only if the entry window reports that something was stored.
  if (Bewerk.NewOS(*Context.EditContext, List.Mode == 6 ? List.BronNr : 0) == TOSEntryWindow::Stored) AfterEdit();
}

void TKZOverlijstForm::SBWzOverClick() {
  if (!Context.EditContext) return;
  // The rows go to the engine in the order the user sees them, which after sorting is not their
  // stored order.
  const std::vector<int> rows = MarkedListRows(true);
  const std::vector<int> future = MarkedFutureRows();
  TOverlijstFormDialogs dialogs(book_, session_, this, Context.KoersDialog);
  Bewerk.EditOSs(*Context.EditContext, rows, future, dialogs);
  AfterEdit();
}

void TKZOverlijstForm::CopyButClick() {
  if (!Context.EditContext) return;
  const std::vector<int> rows = MarkedListRows(true);
  const std::vector<int> future = MarkedFutureRows();
  const TKVGridModel& m = DataGrid1->Model();
  // The last argument tells whether the selection spans more than one row: rows 3 to 5 give true,
  // row 3 alone gives false.
  Bewerk.CopyOSs(*Context.EditContext, rows, future, m.Selection.Bottom > m.Selection.Top);
  AfterEdit();
}

void TKZOverlijstForm::SplitButClick() {
  if (!Context.EditContext) return;
  const std::vector<int> rows = MarkedListRows(false);
  const TKVGridModel& m = DataGrid1->Model();
  // The top of the selection is a shown row and is translated to its stored row. A selection on
  // the header or outside the grid gives 0.
  const int top = m.Selection.Top >= 1 && m.Selection.Top < m.GetRows() ? m.GetDataRow(m.Selection.Top) : 0;
  Bewerk.SplitOS(*Context.EditContext, top, rows);
  AfterEdit();
}

void TKZOverlijstForm::SBVwOverClick() {
  const std::vector<int> rows = MarkedListRows(false);
  const std::vector<int> future = MarkedFutureRows();
  setCursor(Qt::WaitCursor);
  const bool deleted = Bewerk.DeleteOSs(rows, future);
  // The cursor is restored before the refill and also when nothing was deleted. In that last case
  // the grid keeps its contents.
  unsetCursor();
  if (deleted) AfterEdit();
}

void TKZOverlijstForm::ChangeButClick() {
  // TOGridActief follows the grid that last received the focus. The check comes first because the
  // change below gathers rows from the main grid alone.
  if (List.TOGridActief) {
    ShowInformation("Deze functie werkt niet op Toekomstige overschrijvingen, verplaats de focus naar de standaard "
                    "overschrijvingenlijst.");
    return;
  }
  // Marks in a hidden future panel do not block the change; marks in a visible one do, so the user
  // is not left thinking those were changed too.
  if (TOPanel->isVisible() && TOGrid->Model().MarkedRowCount > 0) {
    ShowInformation("Deze functie werkt niet op Toekomstige overschrijvingen, deselecteer alle toekomstige "
                    "overschrijvingen.");
    return;
  }
  const int item = ChangeCB->currentIndex();
  if (book_.ListWOSCount <= 0 || item < 0) return;
  const std::vector<int> rows = MarkedRowsToChange(book_, DataGrid1->Model());
  TOverlijstFormDialogs dialogs(book_, session_, this);
  // In a source list the engine also gets the current source, and 0 in the other modes.
  const int current = List.Mode == 6 ? List.BronNr : 0;
  Bewerk.ChangeField(item, rows, dialogs, current);
  AfterEdit();
}

void TKZOverlijstForm::FReplTBClick() {
  if (book_.ListWOSCount <= 0) return;
  const std::vector<int> rows = MarkedRowsToChange(book_, DataGrid1->Model());
  TOverlijstFormDialogs dialogs(book_, session_, this);
  // The list shows the new texts before the box tells how many were replaced.
  bool refilled = false;
  // The callback writes to a local variable by reference, so it has to be called before
  // SearchAndReplace returns and must not be kept.
  Bewerk.SearchAndReplace(rows, dialogs, [this, &refilled]() {
    AfterEdit();
    refilled = true;
  });
  // Without the callback no refill has happened yet. The flag makes sure the grid is filled once
  // either way.
  if (!refilled) AfterEdit();
}

void TKZOverlijstForm::UndoButClick() {
  if (Bewerk.Undo()) AfterEdit();
  // The button's state and hint are refreshed after a failed undo as well, since no refill takes
  // place then.
  EnableEditActions();
}

}  // namespace kv
