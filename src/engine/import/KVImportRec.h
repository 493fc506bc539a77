// One line of a bank statement as every reader delivers it, and the few rules every reader
// shares about its texts: how a description is split into six lines and the lengths its texts
// are cut to (with the toolbox's CutChars).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

struct ImportRec {
  std::string Rubriek;                   // 20: the bank's category of the line
  std::array<std::string, 6> OmsRegels;  // 65 each: description line k (1..6) is [k - 1]
  std::string Omschrijving;              // the whole description
  std::string Naam;                      // 50: counterparty name as the bank gives it
  TDateTime BoekDatum = 0;               // 0: no date was read, the line failed
  TDateTime ValutaDatum = 0;
  double Bedrag = 0;
  bool Euro = false;  // the amount is in euro; else in guilders (converted when it is booked)
  // The currency the file states when it is neither euro nor guilder ("USD"), else empty. Such an
  // amount is never converted: it is booked only when the user says so, as the file states it,
  // with the currency in the description.
  std::string Munt;
  int64_t ImportCode = 0;  // see CalcCode: a code of up to 32 bits, as earlier versions made it, or wider
  // The line's identity (ImportLineIdentiteit), made when the lines of a file are checked
  // (CheckDoubleRecs): what makes a bank line this line, the same for equal lines. 0: none made.
  uint64_t Vingerafdruk = 0;
  // The fingerprint the version before gave the line (ImportLineVingerafdruk, with its top bit
  // clear), by which its bookings and marks are known. 0: none made.
  uint64_t EerdereVingerafdruk = 0;
  double Saldo = 0;
  // The file gives the account's balance after this line (`Saldo`, which may be 0,00).
  bool SaldoBekend = false;
  bool Bij = false;       // credit: money comes into the own account
  int64_t EigenRekNr = 0;
  int64_t TegenRekNr = 0;  // -1: equal to the own account, or both missing
  std::string CodeTekst;   // the text the import code is computed over
  // The line's own text where CodeTekst holds more than the line's (the statement's closing
  // information a reader joined to its last line); empty: CodeTekst is the line's own.
  std::string RegelTekst;
  // The code texts an earlier version of the reader made of this line where they differ from
  // CodeTekst: the history knows the line by the import code of any of them (KnownImportCodes).
  std::vector<std::string> EerdereCodeTeksten;
  std::string EigenRekening;  // 35
  std::string TegenRekening;  // 35
  std::string IncassantID;    // 35
  std::string MachtigingID;   // 35
  std::string Kenmerk;        // 35
  int32_t VanBron = 0;
  int32_t NaarBron = 0;
  std::string Code;       // 12
  std::string Opmerking;  // 200
  uint8_t Formaat = 0;
  std::string Bestand;
  int32_t Regel = 0;
  uint16_t Volgnummer = 0;
  double Aantal = 0;
  double Koers = 0;
  double Kosten = 0;
};

// Field lengths of the record's short texts, in characters.
constexpr std::size_t kRubriekLen = 20;
constexpr std::size_t kOmsRegelLen = 65;
constexpr std::size_t kNaamLen = 50;
constexpr std::size_t kRekeningLen = 35;
constexpr std::size_t kCodeLen = 12;
constexpr std::size_t kOpmerkingLen = 200;

// The whole text into Omschrijving, consecutive pieces of at most 64 characters into the six
// description lines; what lies beyond 6 x 64 characters stays in Omschrijving only.
void SplitOmschrijving(ImportRec& rec, const std::string& text);

// The six description lines joined without separator.
std::string JoinOmsRegels(const ImportRec& rec);

// For a UTF-8 file (a byte-order mark, or valid UTF-8 throughout): the texts a reader decoded as
// Windows-1252 are decoded again as UTF-8, so "Ã©" becomes "é". The code text keeps the
// reader's decoding, because the import code that identifies the line is computed from it.
void RedecodeUtf8Texts(ImportRec& rec);

// One text read as Windows-1252 decoded again as UTF-8; unchanged when its bytes are no UTF-8.
std::string RedecodeUtf8Text(std::string text);

// What a statement's currency field names. Compared in capitals, without blanks and points, in a
// UTF-8 file's letters as well: euro (an empty field, "EUR", "Euro", "EU", "€", its number "978"),
// guilder ("NLG", "HFL", "FL", "Gulden", "ƒ", its number "528"), another currency by its code of
// three letters (`code`, "USD"), or nothing a currency is known by ("Dollar", "$").
enum class TImportMunt { Euro, Gulden, Andere, Onbekend };
TImportMunt NameImportCurrency(const std::string& field, std::string& code);

// Guilders were paid until the end of 2001: a line in guilders dated later names a currency that
// its bank no longer kept.
bool GuldenOnDate(TDateTime date);

}  // namespace kv
