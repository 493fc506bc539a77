// The exchange file of import labels and account numbers: writing those of every source and
// counterparty of the book, and merging such a file into the open book by the names of its
// sources and counterparties. A new book loads the standard labels through the same reader.
#pragma once

#include <string>

#include "engine/core/KVBook.h"

namespace kv {

inline constexpr const char* kILExportFile = "KVILexport.txt";
inline constexpr const char* kILHeader = "KV IL Export v1.0";

// What travels: the labels and account numbers of sources and of counterparties.
struct TILFlags {
  bool BronLabels = true;
  bool BronRekNrs = true;
  bool RelatieLabels = true;
  bool RelatieRekNrs = true;
};

// Writes the exchange file (asking first when it exists) and says so; false when it was not
// written ("Nee", or a failure, which is reported).
bool ExportIL(const Book& book, const std::string& fileName, const TILFlags& flags);

struct TILImportResult {
  bool Read = false;        // the file was read as an exchange file
  int LabelsAdded = 0;      // labels added to sources and counterparties
  int RekNrsStored = 0;     // account numbers stored
};

// Merges the exchange file into the book. `overwriteLabels` first removes every label of every
// source (with the source-label flag) and lets a counterparty's labels be replaced;
// `alwaysOverwriteRekNrs` stores account numbers also where one is present. With `ask` the
// confirmation comes first and the summary last. A file without the exchange header changes
// nothing in the book.
TILImportResult ImportIL(Book& book, const std::string& fileName, const TILFlags& flags, bool overwriteLabels,
                         bool alwaysOverwriteRekNrs, bool ask);

}  // namespace kv
