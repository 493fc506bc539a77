// The text and number half of the toolbox: splitting delimited lines into fields, small text
// edits, reading and showing numbers with the user's format settings, rounding and powers,
// sorting helpers and stopwatches. Plain routines without state of their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/KVFormatSettings.h"

namespace kv {

// ---- Basic text operations every reader needs ------------------------------------------------

// Removes characters with codes up to 32 (blanks and control characters) from the ends.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

// Capitals and small letters of a to z only.
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);

// Capitals and small letters of every letter of the Windows-1252 code page (é -> É, ÿ -> Ÿ,
// š -> Š, ...): the language-aware case of the program's texts. A letter and its other case
// take the same number of UTF-8 bytes, so positions found in a converted copy hold in the
// original.
std::string AnsiUpperCase(const std::string& text);
std::string AnsiLowerCase(const std::string& text);

// Whole decimal numbers: leading blanks, an optional sign and at least one digit, nothing after.
// False for anything else and for numbers that do not fit.
bool TryStrToInt(const std::string& text, int32_t& value);
bool TryStrToInt64(const std::string& text, int64_t& value);

// ---- Fields and quoting ---------------------------------------------------------------------

// Takes the next field off the front of `line`, split on `separator` (the field separator the
// reader uses: ",", ";", TAB, ...). With a comma, a field that opens with a double quote runs
// to the first quote followed by a comma and keeps any inner quotes; otherwise one leading and
// one trailing quote are taken off the field.
void NextField(std::string& line, std::string& field, char separator);

// The same for expressions: a separator inside a leading quoted part, or between brackets
// that open before it, does not split. Quotes and brackets stay in the field; the field is
// trimmed.
void NextFieldBracketed(std::string& line, std::string& field, char separator);

// The trimmed text, without its enclosing double quotes when it has them (wasQuoted tells).
std::string UnquoteText(const std::string& text, bool& wasQuoted);

// ---- Small text routines --------------------------------------------------------------------

// The first n characters (not bytes) of a UTF-8 text, never splitting a character: the cut
// falls before the start of character n + 1, so bytes 10xxxxxx go with the character before
// them and the count agrees with Utf8Length. The whole text when it has n characters or fewer.
std::string CutChars(const std::string& text, std::size_t n);

std::string IfThenText(const std::string& a, const std::string& b, bool flag);  // b when flag
// Removes a byte-order mark from the front of a text that holds more than the mark: the raw
// bytes EF BB BF, or the three characters 239 187 191 a Windows-1252 reading turns them into.
std::string StripUtf8Bom(const std::string& text);
std::string BarsToLineBreaks(const std::string& text);  // "|" -> CR
std::string LineBreaksToBars(const std::string& text);  // CR -> "|", LF -> blank
std::string ReplaceTextNoCase(const std::string& text, const std::string& oldText, const std::string& newText);
// Every oldChar becomes newChar; when either is a small letter a to z, their capitals too.
std::string ReplaceCharNoCase(const std::string& text, char oldChar, char newChar);

// The character routines below take one ASCII character.
int CountChar(const std::string& text, char c);
void RemoveChar(std::string& text, char c);
// Removes every character of `chars` (characters up to code 255, given as UTF-8 text).
void RemoveCharSet(std::string& text, const std::string& chars);
std::string WithoutChar(const std::string& text, char c);
std::string RemoveLineBreaks(const std::string& text);
std::string CollapseSpaces(const std::string& text);  // runs of blanks -> one; " " -> ""
void TrimChar(std::string& text, char c);             // from both ends
std::string CapitalizeFirst(const std::string& text);  // a to z only
char BoolToDigit(bool flag);
bool ByteToBool(uint8_t b);
std::string IntToTextOrEmpty(int32_t value);    // "" for 0
std::string Int64ToTextOrEmpty(int64_t value);  // "" for 0 (account numbers)
std::string TwoDigitText(int value);            // a leading "0" for 9 or less

// ---- Numbers --------------------------------------------------------------------------------

// Reads a number typed by the user or found in a file. A point and a comma are both taken as
// the decimal separator; when both occur, the one that occurs last is, and the other is a
// thousands separator ("1.234,56" and "1,234.56" are both 1234.56). One leading "+" is
// dropped; a capital E gives an exponent. An empty text gives false without a message; any
// other unreadable text gives false and, when asked, the warning "<text> is geen geldig
// getal2!". The value is 0 whenever the result is false.
bool ParseNumber(const std::string& text, double& value, bool showMessage, const TFormatSettings& fs);
// Reads a number typed in a field that shows `decimals` decimals. Up to two (an amount, a whole
// number) the thousands separator is read as the program writes it: a point (under Dutch
// settings) before exactly three digits groups thousands ("1.250" is 1250, "1.250.000" and
// "1.250,00" too), and grouping points must group by three from the first digit up to the
// decimal sign ("1.23,45", "12.34.56" and "0.125" are no number); a single point before one or
// two digits is the keypad's decimal sign ("12.50", "12.5"). With three or more decimals (a
// meter reading, a price, litres) a point before three digits is as likely a decimal sign: the
// text is read as ParseNumber reads it. No message; the value is 0 when the result is false.
bool ParseFieldNumber(const std::string& text, int decimals, double& value, const TFormatSettings& fs);
bool IsNumberText(const std::string& text, const TFormatSettings& fs);  // with the warning
bool IsNumberTextMsg(const std::string& text, bool showMessage, const TFormatSettings& fs);

// -1: the general format with 8 significant digits (an exponent gets at least 5 digits);
// otherwise that many decimals, no thousands separators.
std::string FloatToTextN(int decimals, double value, const TFormatSettings& fs);
// 255: the general format with 14 significant digits; otherwise that many decimals. The
// program's usual way to show amounts and quantities.
std::string FloatToTextDec(uint8_t decimals, double value, const TFormatSettings& fs);
std::string FloatToText2(double value, const TFormatSettings& fs);      // two decimals
std::string FloatToShortText(double value, const TFormatSettings& fs);  // 5 significant digits

// The general format: at most `precision` significant digits without trailing zeros; an
// exponent ("E", a minus for negative exponents, at least minExponentDigits digits) when the
// number has more integer digits than the precision or starts more than 4 places after the
// decimal separator.
std::string FormatGeneral(double value, int precision, int minExponentDigits, const TFormatSettings& fs);

double RoundToDecimals(uint8_t decimals, double value);  // halves to the even neighbour
double TruncToDecimals(uint8_t decimals, double value);  // toward zero
int64_t IntPowerOfTen(int n);  // 1 for n <= 0; n above 18 does not fit and gives INT64_MAX
double PowerOfTen(int n);      // n is kept within -255..255
double PowerOf(double base, double exponent);      // base 0 gives 0
double SignedPower(double base, double exponent);  // odd powers of a negative base stay negative
double Log10OrZero(double value);                  // 0 for zero or less
double LinearInterpolate(double x0, double y0, double x1, double y1, double x);  // 0 when x1 = x0
void MaxInto(double value, double& target);
int FirstSetFlagIndex(bool f1, bool f2, bool f3, bool f4, bool f5);  // 1..5, 0 when none

// ---- Swapping, lists and sorting ------------------------------------------------------------

void SwapInts(int32_t& a, int32_t& b);
void SwapWords(uint16_t& a, uint16_t& b);
void SwapDoubles(double& a, double& b);
void SwapInt64s(int64_t& a, int64_t& b);

// One value in a list that is sorted by number.
class TSortDouble {
public:
  explicit TSortDouble(double value) : Value(value) {}
  double Value;
};
using TSortDoubleList = std::vector<std::unique_ptr<TSortDouble>>;

// Sorts ascending by value (quick sort, middle element as pivot). A list with an empty entry
// is reported (ekProcedure, "SortListAs Number") and left partly sorted.
void SortListAsNumber(TSortDoubleList& list);

// Frees every object of the list and leaves the entries empty; the list keeps its length.
template <class T>
void FreeListObjects(std::vector<std::unique_ptr<T>>& list) {
  for (auto& entry : list) entry.reset();
}

// ---- Stopwatches ----------------------------------------------------------------------------

// Elapsed time on the monotonic clock. The program keeps two: one for short measurements and
// one started first thing at start-up that the loading and saving code reads.
struct TStopwatch {
  std::chrono::steady_clock::time_point Started{};
};
void StartStopwatch(TStopwatch& watch);
// Milliseconds since the start, rounded.
int64_t StopwatchMs(const TStopwatch& watch,
                    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
inline void StartLoadTimer(TStopwatch& watch) { StartStopwatch(watch); }
inline int64_t LoadTimerMs(const TStopwatch& watch) { return StopwatchMs(watch); }

}  // namespace kv
