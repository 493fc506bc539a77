// A statement file as the import reads it: its bytes in memory (at most 64 MB), split into
// lines at CR LF, LF or a bare CR, each line converted from Windows-1252 at this boundary (or
// kept as UTF-8 where the caller asks); the cleaning steps that repair, in memory, line breaks
// and encodings some banks deliver; and the encoding an XML statement declares.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kv {

constexpr std::size_t kMaxImportFileBytes = 64u * 1024u * 1024u;

// The whole file; throws std::runtime_error with the reason when it cannot be read or is larger
// than kMaxImportFileBytes.
std::string ReadImportFileBytes(const std::string& fileName);

// At most the first `maxBytes` of the file, whatever its size: what the format detection reads.
// Throws std::runtime_error with the reason when it cannot be read.
std::string ReadImportFileHead(const std::string& fileName, std::size_t maxBytes);
// The bytes cut to whole UTF-8 characters: a multi-byte character the cut of a head split is
// left off, so that a UTF-8 head is still valid UTF-8.
void CutToWholeUtf8(std::string& bytes);
// UTF-16 text (by its byte-order mark, or an XML document that opens with "<" as 16-bit units)
// replaced by its UTF-8; true then. An odd last byte (a head cut in a unit) is left off. Other
// bytes are left alone.
bool DecodeUtf16Text(std::string& bytes);

// Removes a leading UTF-8 byte-order mark; true when there was one.
bool StripBomBytes(std::string& bytes);

// True when the bytes are valid UTF-8 throughout and hold at least one character beyond ASCII:
// such a file is UTF-8, also without a byte-order mark (Windows-1252 text with an accented
// letter almost never is valid UTF-8).
bool IsUtf8Text(const std::string& bytes);

// The number of lines of the bytes, counting stops after `cap`.
int CountImportLines(const std::string& bytes, int cap);

// The lines of the bytes, each converted from Windows-1252 to UTF-8; with `utf8` a line that is
// valid UTF-8 is kept as it is.
std::vector<std::string> SplitImportLines(const std::string& bytes, bool utf8 = false);

// The same lines one at a time, into `line` (whose storage is reused): the line that starts at
// `pos`, which moves on to the next one. False at the end. A file's lines need not all be held
// at once.
bool NextImportLine(const std::string& bytes, std::size_t& pos, std::string& line, bool utf8 = false);

// An XML document as UTF-8 for the parser: a document that declares a single-byte encoding
// (windows-1252, iso-8859-1, latin1, us-ascii) in its XML declaration is converted; every other
// document is returned unchanged (UTF-8 and UTF-16 the parser tells apart itself).
std::string XmlToUtf8(const std::string& bytes, bool& converted);

// The cleaning steps, on the file's bytes in memory; the reading takes its lines from the
// cleaned bytes. The statement file itself is never written: the same file read again is
// cleaned again, with the same lines.
void ConvertChr13EOLfile(std::string& bytes);    // bare CR -> CR LF, in a file without any LF
// A bare LF inside a file whose lines end in CR LF; a file without any CR LF is left alone.
void RemoveChr10fromfile(std::string& bytes);    // bare LF -> "|"
void RemoveChr1310fromfile(std::string& bytes);  // CR, LF inside quotes
void ConvertUTF16(std::string& bytes);           // UTF-16 LE -> 8-bit

}  // namespace kv
