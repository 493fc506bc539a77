// The interest histories of the user's savings accounts and deposits: numbered, named lists of
// dated yearly rates, a rate possibly opening a deposit with a fixed term. They live beside the
// book in "Kasvolo_Rentes.txt" (8-bit code page, CR LF), are read on first use after a book was
// opened, handed out one history at a time as a working copy, taken back, and written when
// something changed. A source points to at most one history (`Spaarrekeningnummer`).
//
// A file that stopped loading on a bad line is never replaced behind the user's back: the next
// store asks first, and the file that failed is kept as the ".bak" copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

class Book;

inline constexpr const char* kRentesFileName = "Kasvolo_Rentes.txt";

// One rate of a history.
struct RenteRec {
  uint16_t Nummer = 0;      // the history it belongs to
  TDateTime Datum = 0;      // first day it is in force
  float RenteEff = 0;       // effective yearly rate, percent
  float RenteNom = 0;       // nominal yearly rate, percent (derived)
  bool Effectief = false;   // entered as effective rate
  uint16_t AantUitk = 1;    // payouts per year
  bool Deposito = false;    // opens a deposit with a fixed term from Datum
  bool DepMaanden = false;  // the term in months (else years)
  uint8_t DepPeriode = 1;
  bool RenteVrijEinde = false;  // the deposit's interest is paid at the end of its term
  bool operator==(const RenteRec&) const = default;
};

// One history's heading.
struct SpaarReks {
  uint16_t Nummer = 0;
  std::string Opmerking;
  std::string Naam;
  bool operator==(const SpaarReks&) const = default;
};

// The end of a rate's deposit term: Datum plus DepPeriode months, or DepPeriode years (the day
// clipped to the last day of a shorter month).
TDateTime AddDepositoPeriod(const RenteRec& rate);

// The nominal rate of an effective one with n payouts a year, and the other way round (percent).
double NomFromEff(double eff, int n);
double EffFromNom(double nom, int n);

// Gives source `bron` interest history `nummer` (0: none) and tells the book's channel.
void SetRenteVerloop(Book& book, int bron, uint16_t nummer);

// The load states.
inline constexpr int kRentesNotRead = 0;
inline constexpr int kRentesRead = 1;
inline constexpr int kRentesMissingOrFailed = 2;

class TRenteHistories : public TBookListener {
public:
  // `folder` is the open book's folder (ending in "/"), read at every load and store.
  explicit TRenteHistories(const std::string& folder) : folder_(&folder) {}

  std::string FileName() const { return *folder_ + kRentesFileName; }

  // Reads the file into the lists; kRentesRead when all of it was read.
  int LoadRentes();
  // The history's rates, name and remark into the working copy (reading the file first when
  // it was not read yet); false when something failed.
  bool GetRentes(uint16_t nummer);
  // The working copy back into the lists as history `nummer`.
  void WriteRentes(uint16_t nummer);
  // Writes the file when the lists changed, the rates with two decimals and the decimal
  // separator of `fs` (the user's; reading takes "." and "," alike). A file that failed to load
  // is replaced only after the user agreed. True when nothing was left to write.
  bool StoreRentes(const TFormatSettings& fs);
  // The hint of a history for a year (reads the file first when needed).
  std::string GetRenteHint(uint16_t nummer, int year, const std::string& separator, TDateTime today,
                           const TFormatSettings& fs);
  // Removes a history with its rates from the lists and detaches it from every source (the
  // book's channel hears that the sources changed).
  void DeleteHistory(uint16_t nummer, Book& book);

  // A book was opened: its folder's file is read on the next use.
  void BookReplaced() override { Forget(); }
  void Forget();

  int Loaded() const { return loaded_; }
  bool LoadFailed() const { return loadFailed_; }  // the file exists but stopped on a bad line

  // The lists (0-based here) and the working copy: Verloop[0] is the zero rate in force before
  // the first rate, the history's rates follow from index 1 in date order.
  std::vector<SpaarReks> SpaarRekArray;
  std::vector<RenteRec> RenteArray;
  std::vector<RenteRec> Verloop{RenteRec{}};
  std::string RVNaam, RVOpmerking;
  bool Changed = false;

  int VerloopCount() const { return static_cast<int>(Verloop.size()) - 1; }
  // The history's heading, or nullptr.
  const SpaarReks* History(uint16_t nummer) const;

private:
  void EnsureLoaded();
  const std::string* folder_;
  int loaded_ = kRentesNotRead;
  bool loadFailed_ = false;
};

}  // namespace kv
