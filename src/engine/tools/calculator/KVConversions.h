// The calculator's unit conversions: the shipped table "conversies.txt" in the settings
// folder or the user's own "mijn_conversies.txt" next to the book, one conversion per line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KVFormatSettings.h"

namespace kv {

inline constexpr const char* ConvFileName = "conversies.txt";
inline constexpr const char* MyConvFileName = "mijn_conversies.txt";
inline constexpr int MaxConvPairs = 10;

// One conversion: up to ten (operand, operator) pairs. An operand is either a number or
// "RES", the value the conversion is applied to (flag 1).
struct ConvRec {
  std::string Name;
  int32_t PairCount = 0;
  std::array<char, MaxConvPairs> Operators{};
  std::array<double, MaxConvPairs> Numbers{};
  std::array<uint8_t, MaxConvPairs> OperandFlags{};
};

// The file the calculator reads: "mijn_conversies.txt" in the data folder when it exists,
// else "conversies.txt" in the settings folder when that exists, else empty. Folders end in
// a separator; an empty folder is not looked in.
std::string ConversionFileName(const std::string& dataFolder, const std::string& settingsDir);

// Reads the conversions of a file (the first line is a heading). A number the program cannot
// read is reported by the number parser and counts as 0. A line it cannot use (an operator it
// does not know) stops the reading with "Fout bij het inlezen van het conversies bestand : "
// and the file name; the conversions read before it are kept. Returns false after that warning.
bool LoadConversions(const std::string& fileName, const TFormatSettings& fs, std::vector<ConvRec>& conversions);

// Before the user edits the conversions: copies the shipped table to "mijn_conversies.txt" in
// the data folder unless that file exists. Returns the name of the user's file, or empty when
// it is missing and could not be made (the failure has been reported).
std::string PrepareOwnConversionFile(const std::string& dataFolder, const std::string& settingsDir);

}  // namespace kv
