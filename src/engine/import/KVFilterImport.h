// Reading a statement line through a user import filter: the field helpers of the separated
// layout, `ImportLine` for separated and fixed-width layouts, the filter reader of the import
// (`ReadFilterFormat`) and its installation into an import context.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImpFilterRec.h"
#include "engine/import/KVImportContext.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

// What `ImportLine` makes of one line: the transaction's fields and the texts beside it.
struct TFilterLine {
  TDateTime Datum = 0;
  int Boekjaar = 0;
  double Bedrag = 0;           // euro, positive after the debit turn
  double OrigineelBedrag = 0;  // in the file's currency
  uint8_t Valuta = 1;          // 1 euro, 0 guilders, 2 undecided
  std::string Omschrijving;    // 255
  int VanBron = 0;             // source indexes; 0 = none (never outside the book's sources)
  int NaarBron = 0;
  int64_t Rekeningnummer = 0;       // own account
  int64_t Tegenrekeningnummer = 0;  // counter account
  std::string IncassantID, MachtigingID, Kenmerk;  // 35 each
  double AantalAandelen = 0, PrijsPerAandeel = 0, Kosten = 0;
  // The texts of the line.
  std::string Opmerking;
  double Saldo = 0;
  bool SaldoBekend = false;   // the line gives its balance (0,00 included)
  bool Af = false;            // a debit: the sources were exchanged
  std::string VanRekening;    // the paying side's account text
  std::string NaarRekening;   // the receiving side's account text
  std::string CodeTekst;      // 12
  std::string RelatieTekst;
  std::string VanBronNaam, NaarBronNaam;
};

// The field helpers over the rest of one separated line.
class TFilterFields {
public:
  TFilterFields(const ImpFilterRec& filter, const TFormatSettings& fs, std::string line)
      : filter_(filter), fs_(fs), rest_(std::move(line)) {}

  // Takes the next field off the line: a field in double quotes runs to the next quote, any
  // other to the separator; blanks, then quotes come off both ends; with the filter's option
  // runs of blanks become one.
  std::string NextFilterField();
  // The number of an amount text. An unquoted text without a point in a comma-separated line
  // takes the next field as its decimals when that field is a number ("12" and "50" give
  // 12.5). A text that holds the euro code sets the currency to euro.
  double FilterAmount(std::string text, bool quoted);
  // The balance of a balance field, as banks write it: "1.234,56", "-1.234,56", "1.234,56-",
  // "(1.234,56)", "1.234,56 CR" or "DR" ("C", "D", "DB"), "€ 1.234,56" or with the euro code
  // (which sets the currency to euro). False (and 0) when the field is no balance so written: an
  // empty field, a text, a date; the line then gives no balance, rather than a balance of 0,00.
  // Decimals split off by a comma separator are taken back as for an amount.
  bool FilterBalance(std::string text, bool quoted, double& value);
  // `c` off both ends; with the filter's option runs of blanks become one.
  std::string CleanFilterField(const std::string& field, char c) const;

  bool RestStartsQuoted() const { return !rest_.empty() && rest_[0] == '"'; }
  const std::string& Rest() const { return rest_; }
  uint8_t Valuta = 1;  // the transaction's currency as the amounts set it

private:
  const ImpFilterRec& filter_;
  const TFormatSettings& fs_;
  std::string rest_;
};

// Parses one line with the filter. False for an empty line, and (reported) for a line that
// cannot be read; the date then stays 0.
bool ImportLine(const Book& book, const Session& session, const ImpFilterRec& filter, const std::string& line,
                TFilterLine& out);

// The filter reader of the import: fills ctx.CurImportRec from the line; false (and the record
// untouched) when the filter cannot read it.
bool ReadFilterFormat(TImportContext& ctx, const ImpFilterRec& filter, const std::string& line);

// Gives the context its filter opener and filter reader, sharing one loaded filter.
void InstallFilterReader(TImportContext& ctx);

}  // namespace kv
