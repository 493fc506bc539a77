// The 31 tables of the database export, in the order the archive holds them: each a file name
// and a way to pull its lines one at a time (the header first, except in the settings table),
// so that a table is written as it is read and a book of any size needs no more memory than a
// line. The lines follow the book's records field by field; see KVExportDBLine.h for the forms.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

// The lines of one table, pulled in order.
class TDBRows {
public:
  virtual ~TDBRows() = default;
  // The next line (UTF-8, without a line end); false after the last one. May throw when a
  // value cannot be written; the lines before it are complete.
  virtual bool Next(std::string& line) = 0;
};

struct TDBTable {
  std::string FileName;  // the entry's bare name: "Overschrijvingen.TAB"
  // Starts the table over the book; the book and the settings outlive what it returns.
  std::function<std::unique_ptr<TDBRows>(const Book&, const TFormatSettings&)> Open;
};

inline constexpr std::size_t kDBTableCount = 31;

// The tables in the order of the archive.
const std::vector<TDBTable>& DBTableCatalogue();

// The catalogue's table of that file name; nullptr when there is none.
const TDBTable* FindDBTable(const std::string& fileName);

// The table as it is written: Windows-1252 (a character the code page lacks becomes "?"),
// every line ending in CR LF.
std::string DBTableText(const TDBTable& table, const Book& book, const TFormatSettings& fs);

// One line as the file holds it: Windows-1252 with CR LF.
void AppendDBLineBytes(std::string& out, const std::string& utf8Line);

// The settings table's keys in their order (164), each with the position of its field in the
// stored settings block.
std::vector<std::pair<std::string, std::size_t>> DBSettingsKeys();

}  // namespace kv
