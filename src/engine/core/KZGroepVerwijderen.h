// Taking a group entry out of the book: every reference to it goes (connection ends, formula
// lines, the standard group), references to the later entries move one number down, its remark
// goes when no other group shares it, and the group lines are built again at once, so that no
// window reads a stale entry number while an editor is still open.
#pragma once

#include "engine/core/KVBook.h"

namespace kv {

// Connection ends from here on are groups: 20000 + the group's entry.
inline constexpr int kVerbindingGroepEinde = 20000;

// The members of a main group come out as loose buttons of its year: two columns below the
// group's place, on sub-page 1.
void LayoutFreedMembers(Book& book, int groep);

// Removes group entry `groep`. With `freeMainMembers` the members of a main group are laid out
// as loose buttons first (LayoutFreedMembers). False for an entry the book does not have.
bool DeleteGroep(Book& book, int groep, bool freeMainMembers);

}  // namespace kv
