// Remarks as the remark editor handles them: a one-line text in which "|" breaks the lines
// and "[...]" names an attached file, stored relative to the book's folder ("polis.pdf" in
// that folder, "\scans\2019\polis.pdf" below it, a full path elsewhere).
#pragma once

#include <string>
#include <vector>

namespace kv {

// The lines of a remark: cut at every "|"; the piece after the last "|" only when not empty.
std::vector<std::string> RemarkToLines(const std::string& text);
// The lines joined with "|" between them; no lines give "".
std::string LinesToRemark(const std::vector<std::string>& lines);
// The length the editor shows after "Tekstlengte: ": every line's characters + 1.
int RemarkTextLength(const std::vector<std::string>& lines);
// What the editor's limit counts: the characters, each line break as two.
int RemarkMemoLength(const std::vector<std::string>& lines);

// The cursor in the editor: line (0-based) and the number of characters before it in its line.
struct TRemarkCursor {
  int Line = 0;
  int Col = 0;
};

// The link whose "[" and "]" enclose the cursor column: the cursor stands after the "[" and
// not after the "]". Pairs are tried from the left; a pair the cursor is not in is passed by.
bool LinkAtColumn(const std::string& line, int col, std::string& link);
// The same for the cursor's line of the editor; with `tell`, no link gives the warning
// "De cursor bevindt zich niet tussen een "[" en "]" teken!".
bool LinkUnderCursor(const std::vector<std::string>& lines, TRemarkCursor cursor, bool tell, std::string& link);

// The file a link names: "\" at its start puts the rest below the data folder, a link without
// a folder part lies in the data folder, anything else is a full path. Stored "\" separators
// below the data folder become "/". An empty link stays empty. `dataFolder` ends in "/".
std::string ResolveLinkPath(const std::string& dataFolder, const std::string& link);
// The link text for a chosen file: the bare name for a file in the data folder, "\" + its
// path below the data folder (with "\" separators) for one below it, else the full path.
std::string AttachmentLinkText(const std::string& dataFolder, const std::string& fileName);
// Empty when the book can keep the file link as it is; otherwise the refusal that names the
// first character the book's code page lacks: kept as the nearest letter, the link would name
// another file.
std::string LinkCharacterRefusal(const std::string& link);
// The same for every link between "[" and "]" of a remark: the refusal of the first that the
// book cannot keep as it is; empty when there is none.
std::string RemarkLinkRefusal(const std::string& remark);
// The folder of a file name, ending in its separator.
std::string AttachmentFolder(const std::string& fileName);

// "Bijlage &openen": the file of the link under the cursor. False after the warning when the
// cursor is on no link, silently for an empty link, and after the error
// "Bijlage "<path>" niet gevonden!" when the file does not exist.
bool AttachmentToOpen(const std::vector<std::string>& lines, TRemarkCursor cursor, const std::string& dataFolder,
                      std::string& path);

// "Bijlage Toevoegen/wijzigen" once a file was chosen: with `hadLink` every occurrence of
// `oldLink` in the cursor's line (case ignored) becomes the new link text, else "[" + link
// text + "]" is inserted at the cursor; an empty pair "[]" around the cursor takes the link
// text between its brackets. The cursor moves behind what was inserted.
void PlaceAttachment(std::vector<std::string>& lines, TRemarkCursor& cursor, bool hadLink, const std::string& oldLink,
                     const std::string& linkText);

}  // namespace kv
