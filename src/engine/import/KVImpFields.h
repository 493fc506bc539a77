// The field splitter of the import's header rules and format detection, and the test for a
// comma file that a spreadsheet program has opened and saved.
#pragma once

#include <string>

namespace kv {

// Takes the next field off `line` and returns it: the toolbox's NextField. With "," a field that
// starts with a double quote runs up to the next double quote followed by a comma (a line without
// one gives the rest less its last character); otherwise up to the next separator, and one
// leading and one trailing double quote are dropped.
std::string NextImpField(std::string& line, char separator);

// Field n (from 1) of the line; empty when the line holds fewer than 3 separators.
std::string GetImpField(const std::string& line, int n, char separator);

// A first line with "" , "" in it (blanks ignored) not followed by a comma looks damaged by a
// spreadsheet program: the user is asked whether to go on. True when the answer is "Nee".
bool CheckExcelSavedFile(const std::string& line);

}  // namespace kv
