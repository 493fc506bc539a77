// Which format a statement file has, read from its first lines (and for a few layouts from the
// rest of the file), and the switch of the import to a format slot: choosing the file, detecting
// its format in automatic mode, loading the slot's filter and SEPA tags and reading the file.
#pragma once

#include <cstddef>
#include <string>

#include "engine/import/KVImportContext.h"

namespace kv {

// How much of the file the detection reads: its head, however large the file.
constexpr std::size_t kImportDetectHeadBytes = 1024u * 1024u;

// The format id of the file (1..65, or a user-filter slot 46..50); 0 when nothing matched.
// True when an id was found. Sets ctx.Category27 for format 27. Reads the file's head only
// (kImportDetectHeadBytes), in UTF-8, Windows-1252 or UTF-16.
bool GetImportFormat(TImportContext& ctx, const std::string& fileName, int& formatId);

// The user-filter slot (46..50) whose remembered first statement line equals `line` (ignoring
// case); the last match in "KIF_Format_Line1.txt" wins; 0 when none.
int CheckKiFFormats(const TImportContext& ctx, const std::string& line);

// Makes `slot` current (0 in automatic mode) and reads its file: the handed-over file, else the
// slot's standard file. In automatic mode the format is detected; an unknown format is reported
// and the window keeps its previous file.
void SwitchBank(TImportContext& ctx, int slot);

// The slot's import filter, through ctx.FilterOpener; a filter file that is not there is reported.
void LoadBankFilter(TImportContext& ctx, int slot);

// The slot's own SEPA tags into table A, the fixed tags of some formats into table B.
void SetSepaTags(TImportContext& ctx, int slot);

// The highest source whose standard bank format is the slot, else the standard bank-account
// source of the import; 0 when that is no source either.
int FindBronByBankFormat(const Book& book, int slot);

}  // namespace kv
