// One transaction of a book, the 683-byte record the book file stores byte for byte. The list
// of booked transactions, the future ones and the undo buffer hold these (core/KVWOSList.h).
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

// Whether an import code is one of 32 bits, the width every earlier version stored.
inline bool ImportCodeFits32(int64_t code) { return code >= INT32_MIN && code <= INT32_MAX; }

struct Overschrijvingen {
  static constexpr std::size_t kSize = 683;
  static constexpr uint8_t kWideImportBank = 0x80;
  static constexpr uint8_t kWideImportCodeMark = 0x57;
  static constexpr uint8_t kVingerafdrukMark = 0x56;
  static constexpr uint8_t kIdentiteitMark = 0x49;
  static constexpr int kOmschrijvingLength = 255;  // characters the description keeps
  // Where a save that writes a book shown by interest dates by its booking dates (the settings'
  // SavedRenteOrderStamp) puts each transaction's place in the list as it was shown (1, 2, ...;
  // Int32), so that the reading shows every day in that order again. Among the bytes from 589 on
  // that every other reader keeps without interpreting.
  static constexpr std::size_t kRentePlaatsAt = 611;

  // In memory the fields lie in the order that packs a block of the transaction list tightly
  // (it holds hundreds of thousands): numbers of four bytes and less together, then the texts,
  // then the wider numbers. The stored order is the codec's (Overschrijvingen.cpp).
  int32_t OSNummer = 0;              // unique within the book; 0 = not numbered yet
  int32_t GerelateerdeOSNummer = 0;  // number of a related transaction
  int32_t OSCode = 0;                // link code shared by the parts of one fund booking; 0 = none
  int32_t AOSJaar = 0;               // year of the occurrence of the recurring booking that made it
  int32_t RelatieNummer = 0;         // id of a counterparty; 0 = none
  int32_t AOSNummer = 0;             // number of the recurring transaction that made it
  int32_t OpmerkingNummer = 0;       // id of a WOSRemark; 0 = none
  int32_t Marker = 0;                // part number of a split transaction
  uint16_t DigiDocNr = 0;            // id of a digital document; 0 = none
  uint8_t BFVastAantalAandelen = 0;  // fund booking: flag of the entry window
  uint8_t ToekomstigeOSOverslaan = 0;
  uint8_t BFVasteKosten = 0;         // fund booking: flag of the entry window
  uint8_t Geimporteerd = 0;          // 1 = came from a bank-statement import
  uint8_t Valuta = 0;                // currency the amount was entered in: 1 euro, 0 guilder
  uint8_t AOSCode = 0;               // month or ISO week of that occurrence
  uint8_t Geselecteerd = 0;          // selection mark of the list window
  uint8_t ImportBanknummer = 0;      // bank format it was imported with
  std::string Omschrijving;          // String[255]
  std::string MachtigingID;          // String[35], SEPA mandate id
  std::string IncassantID;           // String[35], SEPA creditor id
  std::string Kenmerk;               // String[35], SEPA reference
  std::string Code;                  // String[12]
  std::string IBANRekeningnummer;    // String[35]
  std::string IBANTegenrekeningnummer;  // String[35]
  double OrigineelBedrag = 0;        // the amount as entered, in that currency
  double AantalAandelen = 0;         // fund booking: shares
  double PrijsPerAandeel = 0;        // fund booking: price per share
  double Kosten = 0;                 // fund booking: costs (amount or percentage)
  int64_t Rekeningnummer = 0;
  int64_t Tegenrekeningnummer = 0;
  // The import code of the line it was booked from (with ImportBanknummer, the key of the
  // history). A code of 32 bits is stored at 579 as every version stored it. A wider one is
  // stored whole at 589 with the check byte kWideImportCodeMark at 597, the import bank at 578
  // with kWideImportBank added and 0 at 579: a version that reads 32 bits matches no line to it
  // (no bank format has such a number) and keeps the bytes. A record whose bytes at 589 are no
  // wide code (an earlier version rewrote the transaction without them) reads as stored: a bank
  // no format has and code 0, which no line has.
  int64_t ImportCode = 0;

  // The record as last read, less the bytes its fields hold (zeros for a new one): the two list
  // links at 452..459, the bytes from 589 on and the strings' bytes behind their length bytes
  // are not interpreted and travel with the record. Sparse, as a book holds many transactions.
  TSparseImage<kSize> Image;

  // The fields every walk over the list reads lie together at the end, beside the list's links
  // of a block (core/KVWOSList.h): a walk over a large book reads one or two cache lines of each
  // transaction instead of four.
  double Datum = 0;                  // the date the list is ordered by
  double BoekDatum = 0;
  double RenteDatum = 0;
  double Bedrag = 0;                 // euro
  uint16_t VanBron = 0;              // the source the money leaves
  uint16_t NaarBron = 0;             // the source the money enters
  uint16_t Boekjaar = 0;             // the year of Datum
};

// The place in the list shown by interest dates that the record's kept bytes hold at
// kRentePlaatsAt (0 for none).
int32_t StoredRentePlaats(const Overschrijvingen& r);

void ReadRecord(const uint8_t* src, Overschrijvingen& r);
// The same with the kept bytes in `room`, which must outlive the record (the transaction list
// reads a book's records this way; copies of them and what is moved out of them own theirs).
void ReadRecord(const uint8_t* src, Overschrijvingen& r, TRunRoom& room);
void WriteRecord(const Overschrijvingen& r, uint8_t* dst);
// WriteRecord with another date the list is ordered by: `datum` at the place of Datum and
// `boekjaar` at the place of Boekjaar, every other byte as WriteRecord writes it (a transaction
// written by its booking date while its interest date orders the list).
void WriteRecordDated(const Overschrijvingen& r, double datum, uint16_t boekjaar, uint8_t* dst);

// The fingerprint of the statement line a transaction was booked from, kept beside the import
// code so that a line is taken for this booking only when it is that line. It lies in bytes no
// version interprets: the fingerprint at 598, a check of it with the import code and bank at 606
// and a mark at 610; a version that rebuilds the record leaves zeros there, and a check that does
// not fit the record's import code and bank (a record changed without them) counts as none.
// Two kinds are kept: the line's identity (kIdentiteitMark, ImportLineIdentiteit), returned with
// its top bit set, and the fingerprint the version before it kept (kVingerafdrukMark, of the line
// with its format and place among equal lines), returned with its top bit clear (the bit itself
// is not compared). 0: the transaction keeps none (booked by an earlier version, or by hand).
uint64_t ImportVingerafdruk(const Overschrijvingen& r);
// Keeps `vingerafdruk` (0: none; its kind by its top bit, as ImportVingerafdruk returns it) for
// the import code and bank the record holds now: set them first.
void SetImportVingerafdruk(Overschrijvingen& r, uint64_t vingerafdruk);

}  // namespace kv
