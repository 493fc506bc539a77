// The transaction list window's record actions: new, edit, copy, split and delete, the change
// of one field of the marked transactions and the undo of the last action, with the dialogs
// that ask the values of a change.
#include "ui/transactions/TOverlijstEdit.h"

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
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/transactions/TChangeCodeForm.h"
#include "ui/transactions/TChangeRelForm.h"
#include "ui/transactions/TEdBedragForm.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstRibbon.h"
#include "ui/transactions/TSearchAndReplaceForm.h"
#include "ui/transactions/TSelectDateForm.h"

namespace kv {

namespace {

// Shows the dialog `d`, made on `value`; when the user accepts, its field's new value comes
// back into `value`.
template <class D, class T>
bool AskValue(D& d, T D::*field, T& value) {
  // On a cancel `value` is left as it was, so the caller keeps the proposal it passed in.
  if (d.exec() != QDialog::Accepted) return false;
  value = d.*field;
  return true;
}

// The dialogs that ask the values of a change: the date, the amount, the counterparty, the
// codes and SEPA fields, the search and replacement, and the source chooser (the description
// is asked through the dialog host's input).
class TOverlijstFormDialogs : public TOverLijstDialogs {
public:
  // Without a `koers` dialog the object still serves the other questions; the field change and the
  // search and replace make it that way.
  TOverlijstFormDialogs(Book& book, Session& session, QWidget* owner, TOverlijstKoersDialog* koers = nullptr)
      : book_(book), session_(session), owner_(owner), koers_(koers) {}
  // Without a rate dialog the answer is false, the same answer the other questions give on a
  // cancel.
  bool EditKoerswijziging(TKoerswijziging& values) override {
    return koers_ && koers_->EditKoerswijziging(values, owner_);
  }
  bool SelectDate(const std::string& question, TDateTime& datum, TDateTime maxDate) override {
    // Stands in when there are no program windows or they have no calendar. Being static, it
    // outlives the dialog that is given a reference to it.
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
    TChangeCodeForm d(owner_, book_, soort, text);
    if (d.exec() != QDialog::Accepted) return false;
    // The answer is the text shown in the combo box, not a result field, which is why AskValue is
    // not used here.
    text = StdStr(d.CodeCB->currentText());
    return true;
  }
  bool SearchAndReplace(std::string& van, std::string& naar, bool& caseSensitive) override {
    TSearchAndReplaceForm d(owner_);
    if (d.exec() != QDialog::Accepted) return false;
    // The three results are written together and only after an accept, so a cancel never leaves a
    // half-filled request.
    van = StdStr(d.VanEd->text());
    naar = StdStr(d.NaarEd->text());
    caseSensitive = d.CSCB->isChecked();
    return true;
  }
  int ChooseBron(int proposal, const std::string& line1, const std::string& line2) override {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return kv::ChooseBron(book_, session_, proposal, line1, line2, owner_);
  }

private:
  Book& book_;
  Session& session_;
  QWidget* owner_;
  // May be null and is not owned.
  TOverlijstKoersDialog* koers_;
};

// The rows a change works on: the grid's selection marked, then every marked row of the list.
std::vector<int> MarkedRowsToChange(const Book& book, TKVGridModel& m) {
  // Must come before the loop, which looks at marks only; a row that is selected but not yet
  // marked would otherwise be missed.
  MarkSelection(m);
  std::vector<int> rows;
  // List rows count from 1. The upper bound is the smaller of the two counts: with 10 transactions
  // and a grid of 8 rows the loop stops at row 7, and an empty list gives no rows.
  for (int r = 1; r <= std::min(book.ListWOSCount, m.GetRows() - 1); ++r)
    if (m.IsRowMarked(r)) rows.push_back(r);
  return rows;
}

}  // namespace

// The form is the QObject parent and so deletes this object. The book, session, list and context
// are kept by reference and must outlive it. The ribbon is used only during construction, to
// register the commands and to find the panel for ChangeCB, so it must already have its panels.
TOverlijstEdit::TOverlijstEdit(Book& book, Session& session, TOverLijst& list, const TOverlijstContext& context,
                               TKVGrid* grid, TKVGrid* toGrid, QWidget* toPanel, TOverlijstRibbon& ribbon,
                               QWidget* form, std::function<void()> refill)
    : QObject(form),
      Bewerk(book, session),
      book_(book),
      session_(session),
      list_(list),
      context_(context),
      grid_(grid),
      toGrid_(toGrid),
      toPanel_(toPanel),
      form_(form),
      refill_(std::move(refill)) {
  auto add = [this, &ribbon](const char* name, const char* caption, const char* hint,
                             void (TOverlijstEdit::*handler)()) {
    QAction* a = ribbon.Command(new QAction(QString::fromUtf8(caption), form_));
    a->setObjectName(name);
    a->setToolTip(QString::fromUtf8(hint));
    // The handler pointer is copied into the connection, since the local `add` is gone by the time
    // a command fires. With `this` as context the connection ends when this object does.
    connect(a, &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
    return a;
  };
  NewOS = add("NewOS", "Nieuw", "Nieuwe overschrijving aanmaken", &TOverlijstEdit::SBNwOverClick);
  ChangeOS = add("ChangeOS", "Wijzigen", "Geselcteerde overschrijvingen wijzigen", &TOverlijstEdit::SBWzOverClick);
  CopyOS = add("CopyOS", "Kopiëren",
               "De geselcteerde overschrijvingen kopiëren. De kopie kan aangepast worden voordat deze opgeslagen word.",
               &TOverlijstEdit::CopyButClick);
  SplitOS2 = add("SplitOS2", "Splitsen",
                 "Het bedrag van de overschrijving verdelen over meerdere overschrijvingen. Splitsen gaat door totdat "
                 "het volledige bedrag verdeeld is.",
                 &TOverlijstEdit::SplitButClick);
  DeleteOS =
      add("DeleteOS", "Verwijderen", "Geselecteerde overschrijvingen verwijderen", &TOverlijstEdit::SBVwOverClick);
  ChangeCB = Named<QComboBox>(ribbon.BewerkenPanel, "ChangeCB");
  // The position of an item is its meaning: ChangeButClick passes the index straight to
  // ChangeField, so reordering the captions alone would change another field than the one shown.
  for (const char* item : kChangeFieldItems) ChangeCB->addItem(QString::fromUtf8(item));
  // Preselects the seventh item, since the index counts from zero.
  ChangeCB->setCurrentIndex(6);
  ChangeSingleField = add("ChangeSingleField", "Veld wijzigen",
                          "Een specifieek veld van alle geselecteerde overschrijvingen wijzigen. B.v. de relaties van "
                          "alle geselecteerde overschrijvingen veranderen.",
                          &TOverlijstEdit::ChangeButClick);
  SearchAndReplace = add("SearchAndReplace", "Zoeken en Vervangen", "Tekst in de omschrijvingen zoeken en vervangen",
                         &TOverlijstEdit::FReplTBClick);
  UndoChanges = add("UndoChanges", "Undo", "Laatste bewerking ongedaan maken", &TOverlijstEdit::UndoButClick);
  UndoChanges->setEnabled(false);
}

// Takes a snapshot, so it has to run again after the row count, the edit context or the undo state
// changes. Commands that go through the edit context need it as well as rows; delete, field change
// and replace need rows only. With an empty list and a context, New stays available.
void TOverlijstEdit::EnableEditActions() {
  const bool rows = book_.ListWOSCount > 0;
  const bool road = context_.EditContext != nullptr;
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

// Returns stored row numbers, not screen positions; `displayOrder` decides only their order. If
// the screen shows stored row 5 above stored row 2 and both are marked, true gives 5, 2 and false
// gives 2, 5. The selection is completed first, over the future grid too when its panel is
// visible.
std::vector<int> TOverlijstEdit::MarkedListRows(bool displayOrder) {
  CompleteSelection(list_, grid_->Model(), toPanel_->isVisible() ? &toGrid_->Model() : nullptr);
  const TKVGridModel& m = grid_->Model();
  std::vector<int> rows;
  const int last = std::min(book_.ListWOSCount, m.GetRows() - 1);
  for (int r = 1; r <= last; ++r) {
    const int stored = displayOrder ? m.GetDataRow(r) : r;
    // Marks are kept by stored row, so the test uses `stored` and not the screen row. A screen row
    // that maps outside 1 to `last` is dropped.
    if (stored >= 1 && stored <= last && m.IsRowMarked(stored)) rows.push_back(stored);
  }
  return rows;
}

// Call MarkedListRows first, as the callers here do: that call hands this grid to
// CompleteSelection, and this method only reads the marks. A hidden panel gives an empty result,
// whatever is still marked in it.
std::vector<int> TOverlijstEdit::MarkedFutureRows() {
  std::vector<int> out;
  if (!toPanel_->isVisible()) return out;
  const TKVGridModel& m = toGrid_->Model();
  for (int r = 0; r < m.GetRows() && r < book_.ToekWOSRowCount; ++r) {
    const int stored = m.GetDataRow(r);
    if (stored < 0 || stored >= book_.ToekWOSRowCount || !m.IsRowMarked(stored)) continue;
    // Grid rows count from 0 here, but the book's table is read from entry 1: stored row 0 takes
    // entry 1, and the last row takes entry ToekWOSRowCount. Entries of zero or less are skipped.
    const int index = book_.ToekWOSRows[static_cast<std::size_t>(stored + 1)];
    if (index > 0) out.push_back(index);
  }
  return out;
}

void TOverlijstEdit::SBNwOverClick() {
  if (!context_.EditContext) return;
  // In mode 6 the list's own source is passed along, otherwise 0. The list is refilled only when
  // the entry window reports a stored transaction.
  if (Bewerk.NewOS(*context_.EditContext, list_.Mode == 6 ? list_.BronNr : 0) == TOSEntryWindow::Stored) refill_();
}

void TOverlijstEdit::SBWzOverClick() {
  if (!context_.EditContext) return;
  // Both sets of rows are gathered before the edit and in screen order; the refill afterwards
  // happens whatever the outcome.
  const std::vector<int> rows = MarkedListRows(true);
  const std::vector<int> future = MarkedFutureRows();
  TOverlijstFormDialogs dialogs(book_, session_, form_, context_.KoersDialog);
  Bewerk.EditOSs(*context_.EditContext, rows, future, dialogs);
  refill_();
}

void TOverlijstEdit::CopyButClick() {
  if (!context_.EditContext) return;
  const std::vector<int> rows = MarkedListRows(true);
  const std::vector<int> future = MarkedFutureRows();
  const TKVGridModel& m = grid_->Model();
  // The last argument is true only for a selection of more than one row: rows 3 to 4 give true,
  // row 3 alone gives false.
  Bewerk.CopyOSs(*context_.EditContext, rows, future, m.Selection.Bottom > m.Selection.Top);
  refill_();
}

void TOverlijstEdit::SplitButClick() {
  if (!context_.EditContext) return;
  const std::vector<int> rows = MarkedListRows(false);
  const TKVGridModel& m = grid_->Model();
  // Translates the top selected screen row to its stored row, or gives 0 when the selection starts
  // outside the rows.
  const int top = m.Selection.Top >= 1 && m.Selection.Top < m.GetRows() ? m.GetDataRow(m.Selection.Top) : 0;
  Bewerk.SplitOS(*context_.EditContext, top, rows);
  refill_();
}

void TOverlijstEdit::SBVwOverClick() {
  const std::vector<int> rows = MarkedListRows(false);
  const std::vector<int> future = MarkedFutureRows();
  form_->setCursor(Qt::WaitCursor);
  // Needs no edit context, unlike edit, copy and split. When nothing was deleted the list is left
  // as it stands.
  const bool deleted = Bewerk.DeleteOSs(rows, future);
  form_->unsetCursor();
  if (deleted) refill_();
}

void TOverlijstEdit::ChangeButClick() {
  // Future transactions are refused in two steps: first when their grid is the active one, then
  // when any of them is still marked in a visible panel. Marks in a hidden panel do not block the
  // change.
  if (list_.TOGridActief) {
    ShowInformation("Deze functie werkt niet op Toekomstige overschrijvingen, verplaats de focus naar de standaard "
                    "overschrijvingenlijst.");
    return;
  }
  if (toPanel_->isVisible() && toGrid_->Model().MarkedRowCount > 0) {
    ShowInformation("Deze functie werkt niet op Toekomstige overschrijvingen, deselecteer alle toekomstige "
                    "overschrijvingen.");
    return;
  }
  const int item = ChangeCB->currentIndex();
  // An index of -1 means that no field is chosen in the box.
  if (book_.ListWOSCount <= 0 || item < 0) return;
  const std::vector<int> rows = MarkedRowsToChange(book_, grid_->Model());
  TOverlijstFormDialogs dialogs(book_, session_, form_);
  const int current = list_.Mode == 6 ? list_.BronNr : 0;
  Bewerk.ChangeField(item, rows, dialogs, current);
  refill_();
}

void TOverlijstEdit::FReplTBClick() {
  if (book_.ListWOSCount <= 0) return;
  const std::vector<int> rows = MarkedRowsToChange(book_, grid_->Model());
  TOverlijstFormDialogs dialogs(book_, session_, form_);
  // The list shows the new texts before the box tells how many were replaced.
  bool refilled = false;
  // The callback captures a local by reference, so it may run only while this call is in progress.
  // The flag prevents a second refill; if the callback is never called, the list is refilled
  // below.
  Bewerk.SearchAndReplace(rows, dialogs, [this, &refilled]() {
    refill_();
    refilled = true;
  });
  if (!refilled) refill_();
}

void TOverlijstEdit::UndoButClick() {
  if (Bewerk.Undo()) refill_();
  // Runs even when nothing was undone, so that the button and its hint follow the current undo
  // state.
  EnableEditActions();
}

}  // namespace kv
