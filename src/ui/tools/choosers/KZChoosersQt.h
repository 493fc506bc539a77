// The choosers that windows call to ask which sources or groups a command concerns: each
// makes its window with the two caption lines and the preselection, shows it modally
// and copies the answer back only after OK.
#pragma once

#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAlgFunkties.h"

class QWidget;

namespace kv {

// The source chooser. With `single` one source may be chosen; with hideAllYears the tree shows
// only the sources of the current book year. True after OK, with selection and count set.
bool ChooseBronnen(Book& book, const Session& session, TSelectedArray& selection, bool single, bool hideAllYears,
                   int& count, const std::string& line1, const std::string& line2, QWidget* owner);
// One source, preselected; 0 when none was chosen.
int ChooseBron(Book& book, const Session& session, int bron, const std::string& line1, const std::string& line2,
               QWidget* owner);
// The group chooser; the selection holds group entries.
bool ChooseGroepen(Book& book, const Session& session, TSelectedArray& selection, bool single,
                   const std::string& line1, const std::string& line2, int& count, QWidget* owner);
// The sources or groups whose month or year balances are to be shown, asked until some are
// chosen or the user leaves.
void ChooseSaldoItems(Book& book, const Session& session, bool sources, TSelectedArray& selection, int& count,
                      bool monthly, QWidget* owner);

// Asks for the name of a new item of a kind (source, group, fund, formula) in a year, offering
// the names of other years that are free in it. True after OK with a name; an empty name is
// refused with a warning. Cancel empties the name.
//
// `take`, when given, makes the item of a name while the question still stands: it gets each
// name the user gives (not an empty one) and answers true when it is taken, false when it was
// refused (with its word) and the question stays for another. The question closes only then, so
// a click that follows OK at once, while the program is still busy with OK, reaches the window as
// `take` left it, never what it showed before. It runs inside the dialog's OK: it catches what
// it throws.
bool AskNewItemName(QWidget* owner, const Book& book, std::string& name, const std::string& prompt,
                    const std::string& caption, const std::string& secondLine, int kind, int year,
                    const std::function<bool(const std::string&)>& take = {});

}  // namespace kv
