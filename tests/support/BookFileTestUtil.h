// Shared pieces of the book file tests: a book with its run-time state in a scratch folder,
// and an image builder that lays out book files block by block, independent of the writer,
// for hand-made images of the current and the older versions.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVCodeer.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVBookChecks.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVPasswords.h"

namespace kv::test {

// The number of entries in a folder: no temporary file may be left behind.
inline std::size_t FilesIn(const std::filesystem::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// "Today" of every book file test.
inline TDateTime TestNow() { return EncodeDate(2024, 6, 15) + 0.5; }

// A book, the session and tables around it, a scratch data folder and a scripted dialog host.
struct TBookFiles {
  explicit TBookFiles(int bankFormats = 65) {
    session.BankFormats.SetCount(bankFormats);
    session.SelBoekjaar = 2024;
    session.DataFolder = dir.Path().string() + "/";
    session.DataFileName = "HUIS.KVD";
    ctx.settingsFolder = dir.Path().string() + "/settings/";
    ClearBookForReading(ctx);
    SetDefaultOptions(book.Opties);
    session.BookLoaded = 1;
  }
  std::string Path() const { return session.DataFolder + session.DataFileName; }

  TempDir dir;
  TFixedClock clock{TestNow()};
  Session session{clock};
  Book book;
  TBookTables& tables = book.Tables;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};
  ScriptedDialogHost host;
};

// A password window that answers from a list, recording what it was asked.
struct TPasswordAnswers {
  std::vector<std::string> typed;  // one per time the window shows; past the end: Cancel
  std::vector<std::string> labels;
  std::vector<int> maxLengths;
  std::size_t shown = 0;
  TAskPassword Window() {
    return [this](const std::string& label, const std::string&, int maxLength, std::string& password) {
      labels.push_back(label);
      maxLengths.push_back(maxLength);
      if (shown >= typed.size()) return false;
      password = typed[shown++];
      return true;
    };
  }
};

// Lays out a book image block by block.
class TImageBuilder {
public:
  std::string bytes;

  void Int32(int32_t v) {
    uint8_t b[4];
    PutInt32(b, v);
    Raw(b, 4);
  }
  void Byte(uint8_t v) { bytes.push_back(static_cast<char>(v)); }
  void Raw(const uint8_t* p, std::size_t n) { bytes.append(reinterpret_cast<const char*>(p), n); }
  void Raw(const std::vector<uint8_t>& v) { Raw(v.data(), v.size()); }
  void Zeros(std::size_t n) { bytes.append(n, '\0'); }
  void Str(int n, const std::string& s) {
    std::vector<uint8_t> f(static_cast<std::size_t>(n) + 1, 0);
    PutShortString(f.data(), n, s);
    Raw(f);
  }
  template <class R>
  void Record(const R& r) {
    std::array<uint8_t, R::kSize> b{};
    WriteRecord(r, b.data());
    Raw(b.data(), b.size());
  }
  void Records(const std::vector<std::vector<uint8_t>>& rs) {
    for (const auto& r : rs) Raw(r);
  }
};

// The hand-made content of a book file of any version; records are given as the bytes of the
// version's own layout.
struct TImageContent {
  int32_t version = -21;
  TOpties opties;
  std::string password = kGeenWachtwoord;
  std::vector<std::vector<uint8_t>> transactions, sources, funds, recurring, groups, connections, selections, bitmaps,
      future, formulas;
  std::vector<std::vector<uint8_t>> relaties;
  std::vector<std::vector<uint8_t>> meterReadings;  // -16 .. -18: 72-byte readings
  // Current versions: the readings, consumptions and locations of the meters.
  std::vector<std::vector<uint8_t>> glwReadings, glwTypes, woningen;
  std::vector<std::vector<uint8_t>> carUsage, cars;
  // Overrides of the counts block (index TBookCount); -99 keeps the number of records.
  std::array<int32_t, 10> counts{-99, -99, -99, -99, -99, -99, -99, -99, -99, -99};
  std::vector<uint8_t> subPagNames;  // 14910 bytes; empty: sub-page 1 of every year "Algemeen"
  std::map<int, std::pair<uint16_t, uint16_t>> sheets;  // year -> width, height; others 1800 x 1000
  // Current versions: the file goes on up to the import labels when any are given.
  std::vector<std::vector<uint8_t>> importLabels;
};

inline std::vector<uint8_t> Bytes(std::size_t n) { return std::vector<uint8_t>(n, 0); }

// The bytes of a record in the current layout.
template <class R>
std::vector<uint8_t> Rec(const R& r) {
  const auto a = RecordToBytes(r);
  return std::vector<uint8_t>(a.begin(), a.end());
}

// A source active (sub-page 1) in the given years.
inline WBronnen Src(const std::string& naam, uint8_t type, std::initializer_list<int> years) {
  WBronnen b;
  b.Naam = naam;
  b.Brontype = type;
  for (int y : years) b.SubPagina[static_cast<std::size_t>(YearSlot(y))] = 1;
  return b;
}

// Builds the plain image: header, the counted blocks up to the cars, and for versions that
// have it the print-settings block (which the file may not lack). The file then ends; every
// later block is one a file may end before.
inline std::string BuildImage(const TImageContent& c) {
  TImageBuilder b;
  b.Int32(c.version);
  std::array<uint8_t, 1599> o{};
  WriteOpties(c.opties, o.data());
  b.Raw(o.data(), o.size());
  const std::vector<std::vector<uint8_t>>* counted[10] = {&c.transactions, &c.sources,    &c.recurring,
                                                          &c.funds,        &c.connections, &c.groups,
                                                          &c.selections,   &c.bitmaps,    &c.future,
                                                          &c.formulas};
  for (int k = 0; k < 10; ++k)
    b.Int32(c.counts[static_cast<std::size_t>(k)] != -99 ? c.counts[static_cast<std::size_t>(k)]
                                                         : static_cast<int32_t>(counted[k]->size()));
  b.Str(16, MakeCheckString(c.password, c.opties.RandomByte1, c.opties.RandomByte2, c.opties.LastDate));
  b.Records(c.transactions);
  b.Records(c.sources);
  b.Records(c.funds);
  b.Records(c.recurring);
  b.Records(c.groups);
  b.Records(c.connections);
  b.Records(c.selections);
  if (c.subPagNames.empty()) {
    for (int y = 0; y < 71; ++y)
      for (int k = 0; k < 10; ++k) b.Str(20, k == 0 ? "Algemeen" : "");
  } else {
    b.Raw(c.subPagNames);
  }
  b.Records(c.bitmaps);
  for (int y = 0; y < 71; ++y) {
    uint8_t s[4];
    const auto it = c.sheets.find(1980 + y);
    PutUInt16(s, it == c.sheets.end() ? 1800 : it->second.first);
    PutUInt16(s + 2, it == c.sheets.end() ? 1000 : it->second.second);
    b.Raw(s, 4);
  }
  b.Zeros((c.version >= -16 ? 70 : 100) * 619);
  b.Records(c.future);
  b.Records(c.formulas);
  b.Zeros(15 * 201);  // import files 1..15
  b.Int32(0);          // possessions
  b.Int32(0);          // budgets
  b.Int32(static_cast<int32_t>(c.relaties.size()));
  b.Records(c.relaties);
  b.Int32(0);  // remarks
  if (c.version <= -19) {
    for (const auto* block : {&c.glwReadings, &c.glwTypes, &c.woningen}) {  // readings, types, dwellings
      b.Int32(static_cast<int32_t>(block->size()));
      b.Records(*block);
    }
  } else if (c.version <= -16) {
    b.Int32(static_cast<int32_t>(c.meterReadings.size()));
    b.Records(c.meterReadings);
  }
  b.Int32(static_cast<int32_t>(c.carUsage.size()));
  b.Records(c.carUsage);
  b.Int32(static_cast<int32_t>(c.cars.size()));
  b.Records(c.cars);
  if (c.version <= -17) b.Zeros(100 * 55);
  if (!c.importLabels.empty()) {
    b.Zeros(35 * 201 + 50 * 201 + 208 + 71 * 85);
    b.Int32(static_cast<int32_t>(c.importLabels.size()));
    b.Records(c.importLabels);
  }
  return b.bytes;
}

// Scrambles a plain image with the key of the no-password value, as a file on disk holds it.
inline std::string ScrambledFile(std::string image, const std::string& password = kGeenWachtwoord) {
  TFileKey key{};
  DeriveFileKey(PasswordInCapitals(password), key);
  ScrambleBuffer(image, 1660, false, key);
  return image;
}

// Settings of a book written at `now` by a program of settings version `sv`.
inline TOpties TestOpties(uint8_t sv = kSettingsVersion) {
  TOpties o;
  SetDefaultOptions(o);
  o.SettingsVersion = sv;
  o.RandomByte1 = 17;
  o.RandomByte2 = 201;
  o.LastDate = TestNow() - 3;
  return o;
}

// A book of 2023 and 2024 with records of every kind, consistent enough to be read back
// without repairs, and with bytes in the ranges the program does not interpret.
inline void FillEveryKind(TBookFiles& f) {
  Book& book = f.book;
  BookBuilder bb(book, 2023, 2024);
  const int bank = bb.Bron("Betaalrekening", 1);
  const int boodschappen = bb.Bron("Boodschappen", 6);
  const int salaris = bb.Bron("Salaris", 3);
  bb.Fonds("Wereldfonds");
  book.Bronnen[bank].Rekeningnummer = 417164300;
  book.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
  book.Bronnen[bank].BitmapNummer[YearSlot(2024)] = 1;
  book.Bronnen[bank].Image[6600] = 0xAB;  // not interpreted
  book.Bronnen[boodschappen].SubPagina[YearSlot(2024)] = 2;
  book.SubPagNames[YearSlot(2024)][1] = "Sparen";

  const TDateTime d1 = EncodeDate(2023, 3, 1), d2 = EncodeDate(2024, 1, 25), d3 = EncodeDate(2024, 5, 2);
  int nummer = 0;
  for (auto tx : {BookBuilder::Tx(salaris, bank, d1, 2500, "Salaris maart"),
                  BookBuilder::Tx(bank, boodschappen, d2, 63.25, "Supermarkt"),
                  BookBuilder::Tx(bank, boodschappen, d3, 12.5, "Bakker \xE2\x82\xAC")}) {
    tx.OSNummer = ++nummer;
    tx.Code = "BEA";
    tx.Image[600] = 0x5A;  // not interpreted
    book.WOS.Append(book.WOS.NewBlock(tx));
  }
  book.LastWOSNumber = nummer;
  AddToekWOS(book, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 12, 1), 40, "Toekomst"));

  AutoOverschrijvingen a;
  a.Jaar = 2024;
  a.VanBron = static_cast<uint16_t>(bank);
  a.NaarBron = static_cast<uint16_t>(boodschappen);
  a.Omschrijving = "Huur";
  book.AutoWOS.Add(a);

  WGroepen g;
  g.Boekjaar = 2024;
  g.Naam = "Vaste lasten";
  g.Bronnr[0] = static_cast<uint16_t>(boodschappen);
  g.Bronnr[1] = static_cast<uint16_t>(salaris);
  g.AantalLeden = 2;
  g.SubPagina = 1;
  g.BitmapNummer = 2;
  g.Image[700] = 0x11;
  book.Groepen.Add(g);

  WVerbindingen v;
  v.Jaar = 2024;
  v.VanBron = static_cast<uint16_t>(bank);
  v.NaarBron = static_cast<uint16_t>(boodschappen);
  book.Verbindingen.Add(v);

  WSelecties sel;
  sel.Naam = "Grote uitgaven";
  sel.MinBedrag = 100;
  book.Selecties.Add(sel);

  WBitmaps p1;
  p1.Nummer = 1;
  p1.Naam = "huis.bmp";
  WBitmaps p2;
  p2.Nummer = 2;
  p2.Naam = "auto.png";
  book.Bitmaps.Add(p1);
  book.Bitmaps.Add(p2);

  WFormula fo;
  fo.Jaar = 2024;
  fo.Naam = "Netto";
  fo.TermCount = 1;
  fo.Terms[0].Type = 1;
  fo.Terms[0].TypeNummer = bank;
  book.Formules.Add(fo);

  book.IBImportFiles[1] = "https://bank.example/inloggen";
  book.IBImportFiles[20] = "https://andere.example/";
  book.IBImportFiles2[3] = "C:\\Bank\\*.csv";
  book.IBImportFiles2[60] = "afschrift.xml";

  WBezittingen bez;
  bez.Omschrijving = "Fiets";
  bez.Datum = EncodeDate(2022, 4, 1);
  bez.Aanschafwaarde = 899;
  book.Bezittingen.Add(bez);
  Budget bu;
  bu.Bronnummer = static_cast<uint16_t>(boodschappen);
  bu.Jaar = 2024;
  bu.Maandbudget = 400;
  book.Budgetten.Add(bu);
  KVRelaties r;
  r.Nummer = 5;
  r.Naam = "Bakker";
  r.Postcode = "1234 AB";
  r.IBAN = "NL02ABNA0123456789";
  book.Relaties.Add(r);
  WOSRemark rem;
  rem.Nummer = 3;
  rem.Opmerking = "Let op";
  book.WOSRemarks.Add(rem);

  WWoning w;
  w.Woningnummer = 1;
  w.Naam = "Huis";
  w.GraaddagReferentie = 150;
  book.Woningen.Add(w);
  WGLWType t;
  t.Verbruiktypenummer = 1;
  t.Naam = "Gas";
  t.Woningnummer = 1;
  t.Eenheid1 = "m3";
  book.GLWTypes.Add(t);
  WGasLichtWater2 st;
  st.Woningnummer = 1;
  st.Datum = EncodeDate(2024, 1, 1);
  st.Meterstand = 1234.5;
  st.Verbruiktypenummer = 1;
  book.GLWStanden.Add(st);
  WAutoVerbruik av;
  av.Autonummer = 2;
  av.Datum = EncodeDate(2024, 3, 1);
  av.Liters = 40;
  book.AutoVerbruiken.Add(av);
  WAuto car;
  car.Naam = "Auto";
  car.Autonummer = 2;
  book.Autos.Add(car);
  ImportLabel il;
  il.Importeerlabel = "SUPERMARKT";
  il.BronNummer = boodschappen;
  il.Positie = 1;
  book.ImportLabels.Add(il);
  ImportedRec mark;
  mark.Bank = 3;
  mark.Rekening = 7;
  mark.Code = 99;
  book.ImportedRecs.Add(mark);
  WDigiDoc doc;
  doc.DigiDocNr = 4;
  doc.Omschrijving = "Polis";
  book.DigiDocs.Add(doc);

  book.Kalender.StandaardFeestdagBestand = f.ctx.settingsFolder + "Feestdagen.txt";
  for (auto& e : f.tables.PrintSettingsTable)
    for (std::size_t m : {19, 23, 27, 31}) PutInt32(e.data() + m, 10);
  f.tables.FormDataTable[0][5] = 42;
  f.tables.ZoekOverSettings[7] = 9;
  f.tables.CustomColors[2] = 0x00FF00;
  ResetYearButtonStyles(f.tables, book.Opties);
  f.session.BankFormats[46].KorteNaam = "Eigen bank";
  f.session.BankFormats[46].FilterBestand = "eigen.KIF";
  f.session.BankFormats[46].MetNaam = 1;
}

}  // namespace kv::test
