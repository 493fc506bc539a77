// The group lines of a book: the entries of one group in different book years belong together
// by their name. Opening a book and closing the group editor rebuild the lines, give every
// year of a line the group type of the year edited, and put the members of a main group on
// the group's sub-page.
#pragma once

#include "engine/core/KVBook.h"

namespace kv {

// Rebuilds GroepLines: one line per distinct name (ignoring case), numbered in alphabetical
// order; each entry learns its line number.
void BuildGroepArray(Book& book);

// Every entry of a line in another book year takes the group type of the line's entry in
// `year`, when the line has one there.
void CopyGroepTypes(Book& book, int year);

// For a main group: each member gets the group's sub-page for the group's year.
void ApplyGroupYearActive(Book& book, int groep);

}  // namespace kv
