// The road from a statement file to a filled list of import lines: the checks on the chosen
// file, the cleaning of its line breaks and encoding, the 10000-line limit, the header lines of
// each format, the reading loop over the line readers, and the load that sorts the list and
// numbers identical lines afterwards.
#pragma once

#include <string>
#include <vector>

#include "engine/import/KVImportContext.h"

namespace kv {

// Reads `fileName` with the reader of `formatId` into ctx's list (from ImportRecCount + 1 on,
// or afresh when the import folder is not in use). True when the reading ran to the end of the
// file, also when it gave no line; false (and the list emptied) when it failed or the user
// stopped it; false with the list untouched for a file of more than 10000 lines.
bool OpenImportDataFile(TImportContext& ctx, int formatId, const std::string& fileName);

// The window's load: refuses PDF statements, reads the file with the current format (the
// previous file again when that fails), sorts the lines by date and numbers identical lines.
// When a line's text holds letters the book's code page lacks, the user is told once what the
// book will keep instead.
void LoadImportFile(TImportContext& ctx, const std::string& fileName);
// That message, with one text of the file as its example ("Lėšų" is kept as "Lešu").
std::string LettersOutsideCodePageMessage(const std::string& example);

// A file the user chose: "" with the warning "<name> niet gevonden!" when it does not exist; a
// ".zip" archive is unpacked and its first file returned ("" when that fails).
std::string PrepareChosenImportFile(const std::string& chosen);

// Remembers in "KIF_Format_Line1.txt" of the settings folder the first line of a statement read
// with a user filter, for the detection of that filter.
void UpdateKIFFormatLine1(const TImportContext& ctx, const std::string& filterFile, const std::string& line);

// Completes a record the way the reading loop does after a reader filled it: format, file and
// line, value date, code text, SEPA fields, account numbers and the import code. Throws
// EImportLine for a line the import cannot keep (CheckImportAmount).
void CompleteImportRec(TImportContext& ctx, ImportRec& rec, int formatId, const std::string& fileName, int lineNr);

}  // namespace kv
