// The statement viewer's logic: a statement file as plain lines of text, and the line and
// position of the caret the way the viewer counts them (each line as its length plus two
// characters for its line break).
#pragma once

#include <string>
#include <vector>

namespace kv {

// The caption of the viewer for `fileName`.
std::string ViewImportFileCaption(const std::string& fileName);

// Every line of the file as text (Windows-1252, or UTF-8 after a byte-order mark). False after
// the error "Fout tijdens het openen/lezen van het bestand "<name>"!"; `lines` then holds what
// was read.
bool ReadImportFileLines(const std::string& fileName, std::vector<std::string>& lines);

// "Regel:" and "Positie:" for the caret at `selStart` characters from the start of the text,
// each line of `lineLengths` counted as its length + 2: the line (from 1) that holds the caret
// and the caret's position within it (from 1). A caret past the end stands in the last line.
void ImportFileCaret(const std::vector<int>& lineLengths, int selStart, int& regel, int& positie);

}  // namespace kv
