#include "engine/storage/KVConvertBook.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

namespace {

// Copies `width` bytes from the old record to the new one.
void Move(const uint8_t* old, std::size_t from, uint8_t* out, std::size_t to, std::size_t width) {
  std::memcpy(out + to, old + from, width);
}

// Moves a String[oldN] into a String[newN]: the length byte and the characters it counts,
// never more than either field holds.
void MoveString(const uint8_t* old, std::size_t from, int oldN, uint8_t* out, std::size_t to, int newN) {
  const int len = std::min<int>({old[from], oldN, newN});
  out[to] = static_cast<uint8_t>(len);
  std::memcpy(out + to + 1, old + from + 1, static_cast<std::size_t>(len));
}

// The account number as the text of an account field; nothing for no account.
void PutAccountText(uint8_t* out, std::size_t at, int n, int64_t account) {
  if (account != 0) PutShortString(out + at, n, std::to_string(account));
}

std::string RawShortString(const uint8_t* p, int n) {
  const int len = std::min<int>(p[0], n);
  return std::string(reinterpret_cast<const char*>(p + 1), static_cast<std::size_t>(len));
}

void PutRawShortString(uint8_t* p, int n, const std::string& bytes) {
  const std::size_t len = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(n));
  p[0] = static_cast<uint8_t>(len);
  std::memcpy(p + 1, bytes.data(), len);
}

}  // namespace

TTransactionBytes ConvertTransaction272(const uint8_t* old) {
  TTransactionBytes n{};
  uint8_t* out = n.data();
  for (std::size_t k = 0; k < 5; ++k) Move(old, k, out, 8 + k, 1);  // the five flags
  Move(old, 5, out, 13, 8);     // amount as entered
  Move(old, 13, out, 21, 4);    // fund-link code
  Move(old, 17, out, 25, 2);    // from-source
  Move(old, 19, out, 27, 2);    // to-source
  MoveString(old, 21, 150, out, 29, 255);  // description
  Move(old, 172, out, 393, 2);  // year
  Move(old, 174, out, 395, 8);  // the one old date is the date, booking date and interest date
  Move(old, 174, out, 403, 8);
  Move(old, 174, out, 411, 8);
  Move(old, 182, out, 419, 32);  // amount, quantity, price, costs
  Move(old, 214, out, 451, 1);
  Move(old, 223, out, 460, 4);
  Move(old, 227, out, 464, 4);  // counterparty
  Move(old, 231, out, 468, 4);
  MoveString(old, 235, 12, out, 472, 12);  // code
  Move(old, 248, out, 485, 4);             // remark id
  Move(old, 252, out, 489, 8);             // own account
  Move(old, 260, out, 497, 8);             // counter account
  PutAccountText(out, 505, 35, GetInt64(old + 252));
  PutAccountText(out, 541, 35, GetInt64(old + 260));
  return n;
}

TSourceBytes ConvertSource6646(const uint8_t* oldIn, int32_t version, uint8_t settingsVersion) {
  std::array<uint8_t, kOldSourceSize> o;
  std::memcpy(o.data(), oldIn, kOldSourceSize);
  if (version == -15) o[6246] = 0;  // the IBAN of these books is no IBAN yet
  if (version >= -18) {  // -15 .. -18 kept other values where -19 keeps guard days and minimum
    o[6240] = 0;
    PutInt32(o.data() + 6474, 0);
  }
  const uint8_t* old = o.data();

  TSourceBytes n{};
  uint8_t* out = n.data();
  Move(old, 0, out, 0, 4);
  MoveString(old, 4, 40, out, 4, 40);  // name
  for (std::size_t y = 0; y < static_cast<std::size_t>(kYearSlots); ++y) {
    Move(old, 45 + 4 * y, out, 45 + 4 * y, 4);      // picture id
    Move(old, 329 + y, out, 329 + y, 1);            // start balance linked
    Move(old, 400 + y, out, 400 + y, 1);            // sub-page
    Move(old, 471 + 2 * y, out, 471 + 2 * y, 2);    // X
    Move(old, 613 + 2 * y, out, 613 + 2 * y, 2);    // Y
    Move(old, 755 + 8 * y, out, 755 + 8 * y, 8);    // start balance
    Move(old, 1323 + 8 * y, out, 1323 + 8 * y, 8);  // received
    Move(old, 1891 + 8 * y, out, 1891 + 8 * y, 8);  // paid
    Move(old, 2459 + 42 * y, out, 2459 + 42 * y, 42);  // font
    Move(old, 5512 + 4 * y, out, 5441 + 4 * y, 4);     // colour
    uint16_t width = 0;
    if (settingsVersion > 22) {
      width = GetUInt16(old + 6478 + 2 * y);
    } else if (old[5441 + y] != 0) {
      width = static_cast<uint16_t>(old[5441 + y] + 99);
    }
    PutUInt16(out + 6418 + 2 * y, width);
  }
  Move(old, 5796, out, 5725, 1);  // type
  // The 20 label texts follow the type byte in the old layout as in the new one.
  for (std::size_t k = 0; k < 20; ++k) MoveString(old, 5797 + 21 * k, 20, out, 5726 + 21 * k, 20);
  Move(old, 6221, out, 6146, 1);   // short-cut digit
  Move(old, 6222, out, 6147, 8);   // account number
  Move(old, 6230, out, 6155, 8);
  Move(old, 6238, out, 6163, 1);
  Move(old, 6240, out, 6165, 1);   // guard days
  Move(old, 6242, out, 6167, 4);   // default counterparty
  MoveString(old, 6246, 19, out, 6171, 35);  // IBAN: the old field ends where the next begins
  Move(old, 6266, out, 6207, 4);
  MoveString(old, 6270, 200, out, 6211, 200);  // remark
  Move(old, 6471, out, 6412, 2);   // interest history
  Move(old, 6474, out, 6414, 4);   // guard minimum

  out[6166] = 0;  // guard skip
  if (out[6171] == 0) PutAccountText(out, 6171, 35, GetInt64(out + 6147));
  if (settingsVersion < 38) out[6577] = 0;
  return n;
}

std::array<uint8_t, 178> ConvertRecurring103(const uint8_t* old) {
  std::array<uint8_t, 178> n{};
  Move(old, 4, n.data(), 4, 98);  // bytes 4..101
  return n;
}

std::array<uint8_t, 755> ConvertGroup751(const uint8_t* old) {
  std::array<uint8_t, 755> n{};
  uint8_t* out = n.data();
  Move(old, 4, out, 4, 4);      // group line
  Move(old, 8, out, 8, 2);      // year
  Move(old, 10, out, 10, 200);  // members 1..100
  MoveString(old, 210, 40, out, 410, 40);
  Move(old, 251, out, 451, 4);
  Move(old, 255, out, 455, 1);
  Move(old, 256, out, 456, 1);
  Move(old, 257, out, 457, 4);
  Move(old, 261, out, 461, 42);
  Move(old, 303, out, 503, 42);
  Move(old, 345, out, 545, 2);
  Move(old, 347, out, 547, 2);
  out[549] = old[349] == 0 ? 1 : old[349];  // sub-page
  Move(old, 350, out, 550, 1);
  PutUInt16(out + 555, old[351]);  // button width
  Move(old, 352, out, 552, 1);     // group type
  return n;
}

std::array<uint8_t, 421> ConvertSelection(const uint8_t* old, std::size_t oldSize) {
  std::array<uint8_t, 421> n{};
  uint8_t* out = n.data();
  MoveString(old, 0, 40, out, 0, 40);
  Move(old, 41, out, 41, 2);
  Move(old, 43, out, 43, 2);
  Move(old, 45, out, 45, 8);
  Move(old, 53, out, 53, 8);
  MoveString(old, 61, 80, out, 61, 80);
  Move(old, 142, out, 142, 8);
  Move(old, 150, out, 150, 8);
  Move(old, 158, out, 158, 4);
  MoveString(old, 162, 12, out, 162, 12);
  if (oldSize >= kOldSelectionSize2) {
    Move(old, 175, out, 175, 8);
    Move(old, 183, out, 183, 8);
    PutAccountText(out, 191, 35, GetInt64(old + 175));
    PutAccountText(out, 227, 35, GetInt64(old + 183));
  }
  return n;
}

std::string ConvertOldPostcode(const std::string& bytes) {
  std::string s;
  for (char c : bytes)
    if (c != ' ') s += c;
  if (s.size() > 6) s.resize(6);
  if (s.size() == 6) s.insert(4, 1, ' ');
  return s;
}

namespace {

// Where an older counterparty record keeps the fields that both older layouts hold; the
// current record keeps them at one place whatever the layout they come from.
struct TOldRelatieLayout {
  std::size_t Naam, Voornaam, Adres, Plaats, Postcode, Postbus, Telefoon, Fax, Mobiel, Labels, Email, Website,
      Contactpersoon, Opmerkingen, Rekeningnummer;
};

constexpr TOldRelatieLayout kRelatie974{4, 45, 86, 167, 218, 225, 277, 298, 319, 361, 529, 580, 661, 702, 853};
constexpr TOldRelatieLayout kRelatie815{4, 45, 90, 171, 222, 229, 240, 261, 282, 303, 471, 522, 603, 644, 795};

void MoveCommonRelatieFields(const uint8_t* old, const TOldRelatieLayout& at, uint8_t* out) {
  Move(old, 0, out, 0, 4);
  MoveString(old, at.Naam, 40, out, 4, 40);
  MoveString(old, at.Voornaam, 40, out, 45, 40);
  MoveString(old, at.Adres, 80, out, 86, 80);
  MoveString(old, at.Plaats, 50, out, 167, 50);
  PutRawShortString(out + 218, 7, ConvertOldPostcode(RawShortString(old + at.Postcode, 6)));
  MoveString(old, at.Postbus, 10, out, 226, 10);
  MoveString(old, at.Telefoon, 20, out, 278, 20);
  MoveString(old, at.Fax, 20, out, 299, 20);
  MoveString(old, at.Mobiel, 20, out, 320, 20);
  for (std::size_t k = 0; k < 8; ++k) MoveString(old, at.Labels + 21 * k, 20, out, 362 + 21 * k, 20);
  MoveString(old, at.Email, 50, out, 530, 50);
  MoveString(old, at.Website, 80, out, 581, 80);
  MoveString(old, at.Contactpersoon, 40, out, 662, 40);
  MoveString(old, at.Opmerkingen, 150, out, 703, 150);
  Move(old, at.Rekeningnummer, out, 854, 8);
}

}  // namespace

std::array<uint8_t, 1022> ConvertRelatie974(const uint8_t* old) {
  std::array<uint8_t, 1022> n{};
  uint8_t* out = n.data();
  MoveCommonRelatieFields(old, kRelatie974, out);
  MoveString(old, 236, 40, out, 237, 40);
  MoveString(old, 340, 20, out, 341, 20);
  MoveString(old, 861, 20, out, 862, 20);
  MoveString(old, 861, 20, out, 933, 34);
  MoveString(old, 882, 40, out, 883, 40);
  Move(old, 923, out, 924, 1);
  Move(old, 924, out, 925, 8);
  out[968] = 0;
  return n;
}

std::array<uint8_t, 1022> ConvertRelatie815(const uint8_t* oldIn) {
  std::array<uint8_t, kOldRelatieSize2> o;
  std::memcpy(o.data(), oldIn, kOldRelatieSize2);
  // The account number moved from an Int32 to an Int64.
  if (GetInt32(o.data() + 86) > 0 && GetInt64(o.data() + 795) == 0) {
    PutInt64(o.data() + 795, GetInt32(o.data() + 86));
    PutInt32(o.data() + 86, 0);
  }
  const uint8_t* old = o.data();

  std::array<uint8_t, 1022> n{};
  uint8_t* out = n.data();
  MoveCommonRelatieFields(old, kRelatie815, out);
  PutShortString(out + 237, 40, "Nederland");
  PutAccountText(out, 862, 20, GetInt64(old + 795));
  return n;
}

std::array<uint8_t, 131> ConvertCarUsage44(const uint8_t* old) {
  std::array<uint8_t, 131> n{};
  Move(old, 0, n.data(), 0, 4);
  for (std::size_t k = 0; k < 10; ++k) Move(old, 4 + 4 * k, n.data(), 20 + 4 * k, 4);
  return n;
}

std::array<uint8_t, 174> ConvertCar62(const uint8_t* old) {
  std::array<uint8_t, 174> n{};
  uint8_t* out = n.data();
  MoveString(old, 0, 40, out, 0, 40);
  Move(old, 41, out, 41, 4);
  Move(old, 45, out, 45, 4);  // id
  PutDouble(out + 49, static_cast<double>(GetInt32(old + 49)));  // the reading became a Double
  Move(old, 53, out, 57, 8);
  Move(old, 61, out, 65, 1);
  return n;
}

void ConvertFormDataTable70(const uint8_t* old, int32_t version, TBookTables& tables) {
  for (auto& e : tables.FormDataTable) e.fill(0);
  for (int k = 0; k < kOldFormDataEntries; ++k)
    std::memcpy(tables.FormDataTable[static_cast<std::size_t>(k)].data(), old + k * kFormDataEntrySize,
                kFormDataEntrySize);
  if (version == -15) {
    for (std::size_t off : {27, 29, 31, 33, 35}) PutUInt16(tables.FormDataTable[3].data() + off, 1);
  }
}

int ConvertOldMeterReadings(const uint8_t* old, int count, Book& book) {
  if (count <= 0) return 0;
  struct TQuantity {
    const char* naam;
    uint8_t soort;
    const char* eenheid1;
    const char* eenheid2;
    double factor;
  };
  // The four quantities in the order of the old record: gas, electricity, night electricity, water.
  static const TQuantity kQuantities[4] = {
      {"Gas", 1, "m3", "Ltr", 1000.0},
      {"Elektra", 2, "kWh", "W", 1000.0 / 24.0},
      {"Elektra nacht", 2, "kWh", "W", 1000.0 / 24.0},
      {"Water", 3, "m3", "Ltr", 1000.0},
  };
  auto value = [&](int r, int q) { return GetDouble(old + static_cast<std::size_t>(r) * kOldMeterReadingSize + 8 * q); };
  auto price = [&](int r, int q) {
    return GetDouble(old + static_cast<std::size_t>(r) * kOldMeterReadingSize + 32 + 8 * q);
  };
  auto date = [&](int r) { return GetDouble(old + static_cast<std::size_t>(r) * kOldMeterReadingSize + 64); };
  auto yearOf = [](double d) -> uint16_t {
    if (!(d > 0 && d < 2958466)) return 0;
    return static_cast<uint16_t>(YearOf(d));
  };

  WWoning woning;
  woning.Woningnummer = 1;
  woning.Naam = "Woning 1";
  woning.NaamOverige1 = "Overige 1";
  woning.NaamOverige2 = "Overige 2";
  woning.GraaddagReferentie = 140;  // 14.0 degrees, what the reader gives a dwelling without one
  woning.StartDatum = yearOf(date(0));  // the first and the last year of the readings
  woning.EindDatum = yearOf(date(count - 1));
  book.Woningen.SetCount(0);
  book.Woningen.Add(woning);

  book.GLWTypes.SetCount(0);
  int typeId[4] = {0, 0, 0, 0};
  for (int q = 0; q < 4; ++q) {
    bool used = false;
    for (int r = 0; r < count && !used; ++r) used = value(r, q) > 0;
    if (!used) continue;
    WGLWType t;
    t.Verbruiktypenummer = book.GLWTypes.Count() + 1;
    t.Naam = kQuantities[q].naam;
    t.Woningnummer = 1;
    t.Hoofdverbruiksoort = kQuantities[q].soort;
    t.Eenheid1 = kQuantities[q].eenheid1;
    t.Eenheid2 = kQuantities[q].eenheid2;
    t.Eenheid2Factor = kQuantities[q].factor;
    t.PrijsPerEenheid = price(count - 1, q);
    typeId[q] = book.GLWTypes.Add(t);
  }

  // New readings per old reading: electricity, night electricity, gas, water.
  static const int kReadingOrder[4] = {1, 2, 0, 3};
  int made = 0;
  for (int r = 0; r < count; ++r) {
    for (int q : kReadingOrder) {
      if (typeId[q] == 0) continue;
      WGasLichtWater2 s;
      s.Woningnummer = 1;
      s.Datum = date(r);
      s.Meterstand = value(r, q);
      s.Verbruiktypenummer = typeId[q];
      s.PrijsPerEenheid = price(r, q);
      s.NieuweMeter = r > 0 && value(r, q) < value(r - 1, q) ? 1 : 0;
      book.GLWStanden.Add(s);
      ++made;
    }
  }
  return made;
}

void ImportLabelsFromSources(Book& book) {
  for (int b = 1; b <= book.Bronnen.Count(); ++b) {
    int positie = 0;
    for (const std::string& tekst : book.Bronnen[b].LabelTeksten) {
      if (Trim(tekst).empty()) continue;
      ImportLabel label;
      label.Importeerlabel = tekst;
      label.BronNummer = b;
      label.Positie = ++positie;
      book.ImportLabels.Add(label);
    }
  }
}

}  // namespace kv
