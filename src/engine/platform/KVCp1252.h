// Conversion between UTF-8 (how text lives in memory) and Windows-1252 (how the book file
// and the program's text files store it). A character outside the code page becomes "?".
#pragma once

#include <string>
#include <string_view>

namespace kv {

// Each byte becomes one character; the five unassigned bytes map to the C1 controls of the
// same number, so any byte string survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// Each character becomes one byte; what the code page lacks, and invalid UTF-8, becomes '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// True when every byte is below 0x80: such text is the same in the code page and in UTF-8.
bool IsAscii(std::string_view text);

// The Windows-1252 byte of one Unicode code point, or -1 when the code page lacks it.
int CodePointToCp1252(char32_t cp);
char32_t Cp1252ToCodePoint(unsigned char b);

// Decodes the code point at `i` of a UTF-8 text and moves `i` past it; invalid input gives U+FFFD.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

// Appends the UTF-8 form of one code point.
void AppendCodePoint(std::string& out, char32_t cp);

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);

// UTF-8 <-> UTF-16; a broken UTF-8 sequence or a lone surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace kv
