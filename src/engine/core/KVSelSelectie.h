// The lines of the small list window "Selecteer een Selectie": the saved selections, the
// counterparties or the recurring transactions of one year, and the window's caption for each.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KZLijstVullers.h"

namespace kv {

enum TSelSelMode { ssSelecties = 1, ssRelaties = 2, ssAutoOS = 3 };

// Mode 1: the names of the saved selections; 2: every counterparty as name and place; 3: the
// names of the recurring transactions of `year`.
TStringList SelSelLines(const Book& book, int mode, int year);
// The caption the window takes in a mode; "" keeps its own.
std::string SelSelCaption(int mode);
// Whether the first line is selected when the window shows: the mode's table is not empty.
bool SelSelSelectsFirst(const Book& book, int mode);

}  // namespace kv
