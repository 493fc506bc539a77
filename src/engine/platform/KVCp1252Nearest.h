// What the book's code page keeps of a text it cannot hold as it is: a character outside
// Windows-1252 becomes the nearest one the code page holds (a letter without its marks: "ė" ->
// "e", "ų" -> "u"; "IJ" for the ligature; "-" for another dash), or "?" when there is none.
// Utf8ToCp1252 (KVCp1252.h) stores text this way; the routines live in KVCp1252.cpp.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The nearest text in the code page for a character it lacks; empty when there is none.
std::string_view NearestInCodePage(char32_t cp);

// True when the code page holds every character of the text as it is.
bool FitsCp1252(std::string_view utf8);

// The text as the code page stores it, back in UTF-8 ("Lėšų" -> "Lešu").
std::string AsStoredInCp1252(std::string_view utf8);

// The conversion of passwords and the ciphers: every character outside the code page becomes
// "?", as books were always keyed, so that a book keyed by an earlier version opens the same.
std::string Utf8ToCp1252Exact(std::string_view utf8);

}  // namespace kv
