// The two fixed tables of the report language: the error table that turns a worksheet cell's
// error code into the message the report window shows, and the function catalogue with the
// syntax and help line the formula wizard shows for each function and sub-function.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kv {

struct TReportError {
  uint8_t Code;
  const char* Message;  // "$ERR$" stands for the cell's error detail
};

// Function numbers: below 100 a function of its own; 100-110 the sub-functions of Bron, 200-206
// those of Groep, 300-313 those of Belfonds, 1500-1501 those of Formule.
struct TReportFunctionEntry {
  int32_t Code;
  const char* Name;    // at most 20 characters
  const char* Syntax;  // at most 70 characters; a sub-function's starts with "."
  const char* Help;    // at most 80 characters
};

// In the program's order: 87 entries with unique codes.
std::span<const TReportError> ReportErrorTable();
// In the program's order: 59 entries.
std::span<const TReportFunctionEntry> FunctionCatalogue();

// The message of `code` with every "$ERR$" (in any letter case) replaced by `detail`; empty
// when the code is not in the table.
std::string GetErrorText(uint8_t code, const std::string& detail);

// The catalogue's syntax and help of the entry with `code`; empty when there is none.
std::string CatalogueSyntax(int32_t code);
std::string CatalogueHelp(int32_t code);

}  // namespace kv
