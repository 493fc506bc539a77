// The small search language of the search fields: up to three terms joined by AND and OR,
// each optionally negated with NOT, with brackets to put an OR pair under an AND. A search
// prepares its expression once, then tests every candidate text against it.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// A prepared expression: three terms in capitals (unused ones empty) and the form code that
// names the shape of the test and which terms are negated:
//   10 A and B and C        20 A or B or C        30 (A and B) or C     70 A and (B or C)
//   11 not A and B and C    21 not A or B or C    31 (not A and B) or C 71 not A and (B or C)
//   12 not A, not B, and C  22 not A, not B, or C 32 (not A and not B) or C
//   13 all three negated    23 all three negated  33 (not A and not B) or not C
//   40 A and B              50 A or B             34 (not A and B) or not C
//   41 not A and B          51 not A or B         35 (A and B) or not C
//   42 not A and not B      52 not A or not B     72 not A and (not B or C)
//   60 A                    61 not A              73 not A and (not B or not C)
//                                                 74 A and (not B or C)
//                                                 75 A and (not B or not C)
struct TZoekString {
  std::string A, B, C;
  uint8_t Form = 0;
};

// Prepares an expression; operators count only with a blank on both sides and in any case.
// Only two operators are understood: text beyond them stays in the last term.
TZoekString ConvertZoekString(const std::string& expression);

// Whether the text matches: a term matches when it occurs anywhere in the text, without
// regard to case and compared as the book keeps both (KeptUpperCase); an empty term never does.
bool CheckZoekString(const TZoekString& search, const std::string& text);

}  // namespace kv
