// The checks that follow the reading of a book: the first and last book year, worksheet sizes
// and button places of sources and groups, and the button styles of books that have none.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/storage/KVBookFile.h"

namespace kv {

// FirstBoekjaar and LastBoekjaar become the first and last year in which a source is active,
// both `selBoekjaar` when none is. False, after the error box, when the two make no book
// (the last before the first, or more than 80 years); the book must then not be opened.
bool CalcFirstLastYear(Book& book, int selBoekjaar);

// Per source and year: an unplaced X becomes 10; in a year the source is active in, a sheet
// narrower than 500 or lower than 300 pixels is asked for, a button beyond the sheet moves to
// 10, and a sub-page above 10 or without a name becomes 1.
// True when a size the user typed was taken.
bool CheckSheetSizes(Book& book);

// Per group: buttons beyond their year's sheet move to 10, a sub-page outside 1..10 or without
// a name becomes 1; a main group's members then take its sub-page.
void CheckGroupPositions(Book& book);

// Every year's button style from the settings: styles 1, sunken amounts, the worksheet colours
// and the amount font.
void ResetYearButtonStyles(TBookTables& tables, const TOpties& o);

}  // namespace kv
