/*
 * Runs the modal choosers for the callers, who get plain values back and never see a form. Each
 * form lives on the stack for one question and starts from a copy of the caller's selection.
 * ChooseBron narrows ChooseBronnen to one source, and ChooseSaldoItems passes one of the two
 * choosers on as a callback. AskNewItemName does the same for a name and can have the item made
 * while the dialog is still open.
 */
#include "ui/tools/choosers/KZChoosersQt.h"

#include "ui/tools/choosers/TNewItemForm.h"
#include "ui/tools/choosers/TKiesBronnenForm.h"
#include "ui/tools/choosers/TKiesGrpForm.h"

namespace kv {

bool ChooseBronnen(Book& book, const Session& session, TSelectedArray& selection, bool single, bool hideAllYears,
                   int& count, const std::string& line1, const std::string& line2, QWidget* owner) {
  TKiesBronnenForm form(book, session,
                        {.Line1 = line1,
                         .Line2 = line2,
                         .Selection = selection,
                         .Count = count,
                         .Single = single,
                         .HideAllYears = hideAllYears},
                        owner);
  // The form may have changed its own Selection even on Annuleren; returning here leaves the
  // caller's selection and count as they were.
  if (form.exec() != QDialog::Accepted) return false;
  selection = form.Selection;
  count = form.Count;
  return true;
}

int ChooseBron(Book& book, const Session& session, int bron, const std::string& line1, const std::string& line2,
               QWidget* owner) {
  // Entries start at index 1 and slot 0 is a filler. Source 5 becomes {0, 5} with a count of 1,
  // which the form shows preselected.
  TSelectedArray selection{0, bron};
  int count = 1;
  if (ChooseBronnen(book, session, selection, true, true, count, line1, line2, owner) && count > 0 &&
      selection.size() > 1)
    return selection[1];
  return 0;
}

bool ChooseGroepen(Book& book, const Session& session, TSelectedArray& selection, bool single,
                   const std::string& line1, const std::string& line2, int& count, QWidget* owner) {
  TKiesGrpForm form(book, session, {.Line1 = line1, .Line2 = line2, .Selection = selection, .Single = single}, owner);
  if (form.exec() != QDialog::Accepted) return false;
  count = form.Count;
  selection = form.Selection;
  return true;
}

void ChooseSaldoItems(Book& book, const Session& session, bool sources, TSelectedArray& selection, int& count,
                      bool monthly, QWidget* owner) {
  // The overload called here does the asking and calls back for each question. The lambda only
  // picks the chooser; note that the two take the count and the lines in a different order.
  ChooseSaldoItems(sources, selection, count, monthly,
                   [&](TSelectedArray& sel, int& n, const std::string& line1, const std::string& line2) {
                     return sources ? ChooseBronnen(book, session, sel, false, false, n, line1, line2, owner)
                                    : ChooseGroepen(book, session, sel, false, line1, line2, n, owner);
                   });
}

bool AskNewItemName(QWidget* owner, const Book& book, std::string& name, const std::string& prompt,
                    const std::string& caption, const std::string& secondLine, int kind, int year,
                    const std::function<bool(const std::string&)>& take) {
  // An empty name closes the question with its word; the caller takes nothing then.
  bool taken = false;
  std::function<bool(const std::string&)> handOver;
  // The lambda holds references to `take` and `taken`. Both outlive the form, which is a local
  // variable declared after them.
  if (take)
    handOver = [&take, &taken](const std::string& typed) {
      if (!AcceptNewItemName(typed)) return true;
      taken = take(typed);
      return taken;
    };
  TNewItemForm form(owner, {caption, prompt, secondLine}, NewItemNames(book, kind, year), std::move(handOver));
  if (form.exec() != QDialog::Accepted) {
    name.clear();
    return false;
  }
  name = form.Name();
  // With `take` the name was already checked in handOver, so AcceptNewItemName isn't called again
  // and its warning can't appear twice.
  return take ? taken : AcceptNewItemName(name);
}

}  // namespace kv
