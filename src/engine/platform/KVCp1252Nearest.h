// What the book's code page keeps of a text it cannot hold as it is: a character outside
// Windows-1252 becomes the nearest one the code page holds (a letter without its marks: "ė" ->
// "e", "ų" -> "u"; "IJ" for the ligature; "-" for another dash; a combining mark it cannot put
// on its letter is left off), or "?" when there is none.
// Utf8ToCp1252 (KVCp1252.h) stores text this way, a letter followed by a combining mark
// ("e" + U+0301) first composed into the one letter the code page holds for both; malformed
// UTF-8 (also a character spelt with more bytes than it needs, a surrogate half, a number beyond
// U+10FFFF) becomes "?", never a NUL byte. The routines live in KVCp1252.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The nearest text in the code page for a character it lacks; empty when there is none.
std::string_view NearestInCodePage(char32_t cp);

// Where the text the code page keeps (read back) differs from the text itself: bytes [Begin, End)
// of the UTF-8 text are kept as `Kept` (UTF-8). `Lost` is false where a letter written with a
// combining mark became the one letter the code page holds for both (the same letter, only
// spelt otherwise), true where a character was left off or kept as another. Spans come in the
// order of the text; touching spans of the same kind are one.
struct TKeptSpan {
  std::size_t Begin = 0;
  std::size_t End = 0;
  std::string Kept;
  bool Lost = false;
};
std::vector<TKeptSpan> KeptSpans(std::string_view utf8);

// True when the code page holds every character of the text as it is (a letter written with a
// combining mark counts as the one letter the code page holds for it).
bool FitsCp1252(std::string_view utf8);

// The text as the code page stores it, back in UTF-8 ("Lėšų" -> "Lešu").
std::string AsStoredInCp1252(std::string_view utf8);
// The same cut to the `chars` characters of the field that keeps it.
std::string AsStoredInCp1252(std::string_view utf8, std::size_t chars);

// The text as a search or filter compares it: what the book keeps of it, in capitals, so that
// the letters a user types ("Łódź") find what the book keeps of them ("Lódz"), and the other way
// round. Every search of the program compares texts so.
std::string KeptUpperCase(const std::string& utf8);

// Whether two texts are one text as the book keeps them, letter case aside: the same
// KeptUpperCase. The one rule by which a text from outside (a bank's line, a name typed) is held
// against a text the book keeps ("Paweł" is the "Pawel" the book holds, in the session and after
// the book was opened again); a text is found in another by comparing both through KeptUpperCase.
bool SameKeptText(const std::string& a, const std::string& b);

// The first character (UTF-8) the code page does not hold as it is (a combining mark counts as
// a character of its own here: a name spelt with it is another name); "" when there is none.
// A file name or password with such a character is refused rather than changed.
std::string FirstCharacterOutsideCodePage(std::string_view utf8);

// The word to the user about text holding letters the code page lacks, kept as the nearest ones:
// `subject` + " bevat letters die Kasvolo niet in de boekhouding kan bewaren. " + `when` +
// " wordt daarvoor de dichtstbijzijnde letter bewaard, bijvoorbeeld "<example>" als "<stored>".".
std::string LettersKeptAsNearestMessage(const std::string& subject, const std::string& when,
                                        const std::string& example);

// The conversion of passwords and the ciphers: every character outside the code page becomes
// "?", as books were always keyed, so that a book keyed by an earlier version opens the same.
std::string Utf8ToCp1252Exact(std::string_view utf8);

}  // namespace kv
