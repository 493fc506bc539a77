// One counterparty ('relatie'), the 1022-byte record: names, address, phone numbers, import
// labels, account and SEPA creditor id, category.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct KVRelaties {
  static constexpr std::size_t kSize = 1022;

  int32_t Nummer = 0;             // the counterparty's id
  std::string Naam;               // String[40], surname or company name
  std::string Voornaam;           // String[40], first name or kind of company
  std::string Adres;              // String[80]
  std::string Plaats;             // String[50]
  std::string Postcode;           // String[7]
  std::string Postbus;            // String[10]
  std::string Land;               // String[40]
  std::string Telefoon;           // String[20]
  std::string Fax;                // String[20]
  std::string Mobiel;             // String[20]
  std::string TelefoonWerk;       // String[20]
  std::array<std::string, 8> Importlabels;  // String[20] each
  std::string Email;              // String[50]
  std::string Website;            // String[80]
  std::string Contactpersoon;     // String[40]
  std::string Opmerkingen;        // String[150]
  int64_t Rekeningnummer = 0;
  std::string OudRekeningnummer;  // String[20], account text of older books
  std::string Bank;               // String[40]
  uint8_t Categorie = 0;          // 0..11; 99 = old counterparty
  double Geboortedatum = 0;       // 0 = none
  std::string IBAN;               // String[34]
  std::string BIC;                // String[11]
  std::string IncassantID;        // String[35]

  // Bytes 1016..1021 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, KVRelaties& r);
void WriteRecord(const KVRelaties& r, uint8_t* dst);

}  // namespace kv
