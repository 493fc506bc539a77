// One bank line, one booking: whatever the road, the download, the format or the version that
// booked it. Statements of look-alike lines (equal card payments a day, card payments without a
// counter account, texts of equal character sum) are cut into overlapping downloads, written as
// the bank writes them (MT940, with or without the statement's closing information, or
// CAMT.053), read in any order and booked on every road, some of them booked first as the version
// before booked them (with its fingerprint, or with none as older versions did) and corrected by
// hand since. Every download ends the account on the bank's balance: no line booked twice, none
// left out. KV_IMPORT_IDENTITY_SEEDS=<n> runs n seeds instead of the fixed ones,
// KV_IMPORT_IDENTITY_SEED=<s> seed s alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "ImportRoads.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVAutoImport.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportHistory.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/transactions/KZOSBewerkingen.h"

namespace kv::test::identity {
namespace {

constexpr int kYear = 2024;
constexpr const char* kIban = "NL91ABNA0417164300";
constexpr double kOpening = 5000.00;

// One line as the bank keeps it: its day of June, side, cents, text and counter account.
struct TBankLine {
  int day = 1;
  bool bij = false;
  int64_t cents = 0;
  std::string text;
  std::string counter;  // an IBAN, or empty (card payments, costs)
  std::string name;
  int ref = 0;  // the bank's reference of the line (CAMT.053's NtryRef), the same in every download
};

enum class TFormat { MT940, MT940Summary, Camt };
const char* FormatName(TFormat f) {
  return f == TFormat::MT940 ? "MT940" : f == TFormat::MT940Summary ? "MT940 with closing information" : "CAMT.053";
}

std::string Amount(int64_t cents, char sep) {
  char b[32];
  std::snprintf(b, sizeof b, "%lld%c%02lld", static_cast<long long>(cents / 100), sep, static_cast<long long>(cents % 100));
  return b;
}

double Opening(const std::vector<TBankLine>& all, int fromDay) {
  double v = kOpening;
  for (const TBankLine& l : all)
    if (l.day < fromDay) v += (l.bij ? 1 : -1) * static_cast<double>(l.cents) / 100;
  return v;
}

// The statement of the lines of days [from, to] (the bank's whole days), as the bank writes it.
std::string Statement(const std::vector<TBankLine>& month, const std::vector<TBankLine>& all, int from, int to,
                      TFormat format) {
  const double opening = Opening(month, from);
  double closing = opening;
  for (const TBankLine& l : all)
    if (l.day >= from && l.day <= to) closing += (l.bij ? 1 : -1) * static_cast<double>(l.cents) / 100;
  const auto cents = [](double v) { return static_cast<int64_t>(std::llround(v * 100)); };
  std::ostringstream o;
  char d[32];
  if (format != TFormat::Camt) {
    o << "ABNANL2A\n940\nABNANL2A\n:20:ABN AMRO BANK NV\n:25:" << kIban << "\n:28:24150/1\n";
    std::snprintf(d, sizeof d, "2406%02d", from);
    o << ":60F:C" << d << "EUR" << Amount(cents(opening), ',') << "\n";
    for (const TBankLine& l : all) {
      if (l.day < from || l.day > to) continue;
      std::snprintf(d, sizeof d, "2406%02d06%02d", l.day, l.day);
      o << ":61:" << d << (l.bij ? 'C' : 'D') << Amount(l.cents, ',') << "N426NONREF\n";
      if (l.counter.empty()) o << ":86:" << l.text << "\n";
      else o << ":86:/TRTP/SEPA OVERBOEKING/IBAN/" << l.counter << "/BIC/INGBNL2A/NAME/" << l.name << "/REMI/" << l.text
             << "/EREF/NOTPROVIDED\n";
    }
    std::snprintf(d, sizeof d, "2406%02d", to);
    o << ":62F:C" << d << "EUR" << Amount(cents(closing), ',') << "\n";
    // What the bank adds to the statement, not to its last line.
    if (format == TFormat::MT940Summary) o << ":86:/SUM/" << (to - from + 1) << "/DAGEN/" << Amount(cents(closing), ',') << "\n";
    o << "-\n";
    return o.str();
  }
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
       "<BkToCstmrStmt><GrpHdr><MsgId>M</MsgId><CreDtTm>2024-07-01T06:00:00</CreDtTm></GrpHdr><Stmt><Id>S</Id>"
       "<CreDtTm>2024-07-01T06:00:00</CreDtTm><Acct><Id><IBAN>"
    << kIban << "</IBAN></Id><Ccy>EUR</Ccy></Acct>";
  const auto balance = [&](const char* code, double v, int day) {
    std::snprintf(d, sizeof d, "2024-06-%02d", day);
    o << "<Bal><Tp><CdOrPrtry><Cd>" << code << "</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" << Amount(cents(v), '.')
      << "</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>" << d << "</Dt></Dt></Bal>";
  };
  balance("OPBD", opening, from);
  balance("CLBD", closing, to);
  for (const TBankLine& l : all) {
    if (l.day < from || l.day > to) continue;
    std::snprintf(d, sizeof d, "2024-06-%02d", l.day);
    o << "<Ntry><NtryRef>" << l.ref << "</NtryRef><Amt Ccy=\"EUR\">" << Amount(l.cents, '.') << "</Amt><CdtDbtInd>"
      << (l.bij ? "CRDT" : "DBIT") << "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>" << d << "</Dt></BookgDt><ValDt><Dt>"
      << d << "</Dt></ValDt><NtryDtls><TxDtls><RltdPties>";
    const char* party = l.bij ? "Dbtr" : "Cdtr";
    o << "<" << party << "><Nm>" << (l.name.empty() ? "Winkel" : l.name) << "</Nm></" << party << ">";
    if (!l.counter.empty()) o << "<" << party << "Acct><Id><IBAN>" << l.counter << "</IBAN></Id></" << party << "Acct>";
    o << "</RltdPties><RmtInf><Ustrd>" << l.text << "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>";
  }
  o << "</Stmt></BkToCstmrStmt></Document>\n";
  return o.str();
}

// The book the downloads are booked into.
struct TIdentityBook : TStatementBook {
  TIdentityBook() : TStatementBook(kIban, kOpening, kYear) {}
  int Bookings() {
    int n = 0;
    for (WOSPointer p = f.book.FirstWOS(); p; p = p->Next()) n += p->VanBron == bank || p->NaarBron == bank;
    return n;
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (f.dir.Path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// The fingerprint check the version before wrote beside its fingerprint (bytes 606..609).
uint32_t EarlierCheck(uint64_t v, int64_t code, uint8_t bank) {
  uint64_t h = v ^ (static_cast<uint64_t>(code) * 0x9e3779b97f4a7c15ULL) ^ (uint64_t{bank} << 56);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return static_cast<uint32_t>(h);
}

enum class TEarlier { None, Fingerprint };  // an older version's booking, or the version before's

// Books `file`'s lines as an earlier version did: the codes it gave them (the file's lines as read
// and marked "#N" as every version marked them), and the version before's fingerprint of each
// (of the line as read, its format and how many equal lines came before it in the file) in the
// bytes it wrote; then saved and read back as the user opens the book now.
void BookedByAnEarlierVersion(TIdentityBook& b, const std::string& path, TEarlier kind) {
  TLoadedFile file(b.f.book, b.f.session, b.settings, path);
  TImportContext raw(b.f.book, b.f.session);
  raw.Folders = file.ctx.Folders;
  ReadBankFormats(b.f.session, b.f.book, raw.Folders);
  InstallLineReaders(raw);
  int id = 0;
  ASSERT_TRUE(GetImportFormat(raw, path, id));
  ASSERT_TRUE(OpenImportDataFile(raw, id, path));
  SortRecords(raw);
  ASSERT_EQ(raw.ImportRecCount, file.ctx.ImportRecCount);
  std::map<uint64_t, int> equal;
  for (int i = 0; i <= raw.ImportRecCount; ++i) {
    const ImportRec& r = raw.ImportRecs[static_cast<std::size_t>(i)];
    const int64_t code = file.ctx.ImportRecs[static_cast<std::size_t>(i)].ImportCode;
    Overschrijvingen t = BookBuilder::Filled(r.Bij ? b.inkomsten : b.bank, r.Bij ? b.bank : b.uitgaven, r.BoekDatum,
                                             r.Bedrag, r.Omschrijving);
    t.OrigineelBedrag = r.Bedrag;
    t.Valuta = 1;
    t.Geimporteerd = 2;
    t.ImportCode = code;
    t.ImportBanknummer = r.Formaat;
    t.Rekeningnummer = r.EigenRekNr;
    t.IBANRekeningnummer = r.EigenRekening;
    // The counter account as the whole reading settles it (the raw lines do not have it yet).
    const ImportRec& read = file.ctx.ImportRecs[static_cast<std::size_t>(i)];
    t.Tegenrekeningnummer = read.TegenRekNr > 0 ? read.TegenRekNr : 0;
    t.IBANTegenrekeningnummer = read.TegenRekNr > 0 ? read.TegenRekening : "";
    t.Kenmerk = r.Kenmerk;
    t.IncassantID = r.IncassantID;
    t.MachtigingID = r.MachtigingID;
    if (kind == TEarlier::Fingerprint) {
      const uint64_t v = ImportLineVingerafdruk(r, equal[ImportLineVingerafdruk(r, 0)]++);
      uint8_t all[Overschrijvingen::kSize];
      t.Image.CopyTo(all);
      PutInt64(all + 598, static_cast<int64_t>(v));
      PutInt32(all + 606, static_cast<int32_t>(EarlierCheck(v, t.ImportCode, t.ImportBanknummer)));
      all[610] = 0x56;
      t.Image.Assign(all);
    }
    ASSERT_TRUE(InsertWOSBlock(b.f.book, b.f.session, t));
  }
  ASSERT_TRUE(KVStoreFiles2(b.f.ctx, false));
  ClearBookForReading(b.f.ctx);
  ASSERT_TRUE(ReadBookFile(b.f.session.DataFolder, b.f.session.DataFileName, b.f.ctx));
  b.f.session.CurBoekjaar = b.f.session.SelBoekjaar = kYear;
}

// The user corrects the `nth` booking of the account by hand (in date order): its date moved, or
// its amount, and its text. What the account's balance moved by; none when it could not.
std::optional<double> CorrectByHand(TIdentityBook& b, int nth, int days, double bedrag) {
  int k = 0;
  for (WOSPointer p = b.f.book.FirstWOS(); p; p = p->Next()) {
    if (p->VanBron != b.bank && p->NaarBron != b.bank) continue;
    if (k++ != nth) continue;
    // As the entry window changes it: the transaction taken out and stored again, with the
    // import's code, bank and fingerprint it carried.
    Overschrijvingen changed = *p;
    changed.Datum += days;
    changed.BoekDatum += days;
    changed.RenteDatum += days;
    if (bedrag > 0) {
      changed.Bedrag = bedrag;
      changed.OrigineelBedrag = bedrag;
    }
    changed.Omschrijving += " (gecorrigeerd)";
    const double moved = (changed.Bedrag - p->Bedrag) * (p->NaarBron == b.bank ? 1 : -1);
    if (!DeleteWOS(b.f.book, p, false, false, false) || !InsertWOSBlock(b.f.book, b.f.session, changed)) break;
    return moved;
  }
  ADD_FAILURE() << "booking " << nth << " not corrected";
  return std::nullopt;
}

enum class TRoad { Alle, EenVoorEen, Scherm, EenMetScherm };
constexpr TRoad kRoads[] = {TRoad::Alle, TRoad::EenVoorEen, TRoad::Scherm, TRoad::EenMetScherm};
const char* RoadName(TRoad road) {
  switch (road) {
    case TRoad::Alle: return "Alle";
    case TRoad::EenVoorEen: return "1 voor 1";
    case TRoad::Scherm: return "Alle importeren met overschrijvingenscherm";
    case TRoad::EenMetScherm: return "1 voor 1 met overschrijvingenscherm";
  }
  return "";
}

// The import folder as the window scans it: every statement file in it read into one list.
struct TScannedFolder {
  TScannedFolder(Book& book, Session& session, const std::string& settings, const std::string& folder)
      : ctx(book, session), imp(ctx) {
    ReadyForImport(ctx, book, session, settings);
    book.Opties.CheckImportFolder = true;
    book.Opties.LastImportCheck = EncodeDate(2000, 1, 1);
    EXPECT_TRUE(AutoImportNewFiles(ctx, folder, "/boeken/Thuis.KVD", scan));
    imp.Herkenning.ScoreMode = false;
    imp.FileLoaded();
  }
  TImportContext ctx;
  TImportSession imp;
  TAutoImportScan scan;
};

constexpr const char* kDubbelVraag = "Er bestaat reeds een overschrijving";

// Books the new lines of the file on `road`, the user saying "Ja" to every question but the one
// that names a booking of the book the line may double: that one is answered "Nee".
// `files`: how many files the list was read from (the import folder's scan).
template <class TFile>
int BookOnRoad(TIdentityBook& b, TFile& file, TRoad road, int files = 1) {
  TOverschrForm2Model model(b.f.book, b.f.session);
  TOKInEveryEntryWindow windows;
  TEditOSContext os{b.f.book, b.f.session, model, nullptr, windows, {}};
  TImportBoekContext c{file.imp, os};
  const int before = b.f.book.WOS.Count();
  b.f.host.AnswerEvery(mrYes);
  b.f.host.AnswerHolding(kDubbelVraag, mrNo);
  if (road == TRoad::Alle) AlleImporterenExecute(c, files);
  else if (road == TRoad::Scherm) ImpAllWithOSScreenExecute(c);
  else {
    // As the user presses Shift+Enter (or Ctrl+Enter, through the entry window) while the window
    // shows a new line, up to a line shown before (one the user left new by an answer).
    std::set<int> shown;
    while (!file.imp.GeenNieuwe && shown.insert(file.ctx.CurIndex).second)
      road == TRoad::EenVoorEen ? Importeer1Execute(c) : Importeer1MetOSSchermExecute(c);
  }
  b.f.host.AnswerEvery(0);
  b.f.host.AnswerHolding("", 0);
  return b.f.book.WOS.Count() - before;
}

// A month of look-alike lines: a day's equal coffees (no counter account), parking payments whose
// times have one character sum ("08.51", "08.15", "05.81"), costs, and salaries with a counter
// account.
std::vector<TBankLine> LookAlikeMonth(std::mt19937& rng, int days) {
  std::vector<TBankLine> out;
  const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* times[] = {"08.51", "08.15", "05.81"};
  for (int day = 1; day <= days; ++day) {
    char date[24];
    std::snprintf(date, sizeof date, "%02d.06.24", day);
    const int n = pick(5);
    for (int k = 0; k < n; ++k) {
      TBankLine l;
      l.day = day;
      switch (pick(5)) {
        case 0:
        case 1:
          l.cents = pick(2) ? 250 : 334;
          l.text = std::string("BEA NR:XXX1234 ") + date + "/08.15 KOFFIEBAR DE HOEK";
          break;
        case 2:
          l.cents = 250;
          l.text = std::string("BEA NR:XXX1234 ") + date + "/" + times[pick(3)] + " PARKEREN CENTRUM";
          break;
        case 3:
          l.cents = 125;
          l.text = "KOSTEN BETAALPAKKET";
          break;
        default:
          l.bij = true;
          l.cents = pick(2) ? 120000 : 2500;
          l.text = "SALARIS JUNI";
          l.counter = "NL20INGB0001234567";
          l.name = "WERKGEVER";
          break;
      }
      out.push_back(l);
    }
  }
  return out;
}

struct TDownload {
  int from = 1, to = 1;
  TFormat format = TFormat::MT940;
  std::vector<int> only;  // when given: the month's lines it holds (a download made during a day)
};

bool Holds(const TDownload& d, const std::vector<TBankLine>& month, std::size_t i) {
  if (!d.only.empty()) return std::find(d.only.begin(), d.only.end(), static_cast<int>(i)) != d.only.end();
  return month[i].day >= d.from && month[i].day <= d.to;
}

// The lines of `month` that download `d` holds, in the month's order.
std::vector<TBankLine> LinesOf(const std::vector<TBankLine>& month, const TDownload& d) {
  std::vector<TBankLine> out;
  for (std::size_t i = 0; i < month.size(); ++i)
    if (Holds(d, month, i)) {
      out.push_back(month[i]);
      out.back().ref = static_cast<int>(i) + 1;
    }
  return out;
}

// By hand (KV_IMPORT_IDENTITY_TRACE): the book before download `k` and the lines it offers, with
// what the pairing answered for each.
void Trace(TIdentityBook& b, TLoadedFile& file, std::size_t k, const TDownload& d) {
  std::printf("== download %zu: days %d-%d, %s\n", k, d.from, d.to, FormatName(d.format));
  for (WOSPointer p = b.f.book.FirstWOS(); p; p = p->Next())
    std::printf("  booking %d: %.0f %.2f format %d code %lld kept %llx \"%s\"\n", p->OSNummer, p->BoekDatum, p->Bedrag,
                p->ImportBanknummer, static_cast<long long>(p->ImportCode),
                static_cast<unsigned long long>(ImportVingerafdruk(*p)), p->Omschrijving.c_str());
  for (int i = 0; i <= file.ctx.ImportRecCount; ++i) {
    const ImportRec& r = file.ctx.ImportRecs[static_cast<std::size_t>(i)];
    std::printf("  line %d: %.0f %.2f code %lld answer %d \"%s\"\n", i, r.BoekDatum, r.Bedrag,
                static_cast<long long>(r.ImportCode), file.imp.Pairing().Answer(i), r.Omschrijving.c_str());
  }
}

// Books the downloads one after the other on `road` (the first, where `earlier` asks for it, as an
// earlier version booked it and then corrected by hand); after each the account holds each line of
// the downloads read so far once, and stands on the bank's balance after them.
void RunDownloads(const std::vector<TBankLine>& month, const std::vector<TDownload>& downloads, TRoad road,
                  std::optional<TEarlier> earlier, std::mt19937* rng, const std::vector<int>* expectNew = nullptr) {
  TIdentityBook b;
  std::set<std::size_t> held;  // the month's lines the book should hold
  const auto cover = [&](const TDownload& d) {
    for (std::size_t i = 0; i < month.size(); ++i)
      if (Holds(d, month, i)) held.insert(i);
  };
  double corrected = 0;  // what the user's correction moved the balance by
  const auto expected = [&]() {
    double v = kOpening + corrected;
    for (const std::size_t i : held) v += (month[i].bij ? 1 : -1) * static_cast<double>(month[i].cents) / 100;
    return v;
  };
  for (std::size_t k = 0; k < downloads.size(); ++k) {
    const TDownload& d = downloads[k];
    SCOPED_TRACE("download " + std::to_string(k) + ": days " + std::to_string(d.from) + "-" + std::to_string(d.to) +
                 ", " + FormatName(d.format));
    const std::string path = b.Write("download" + std::to_string(k) + (d.format == TFormat::Camt ? ".xml" : ".sta"),
                                     Statement(month, LinesOf(month, d), d.from, d.to, d.format));
    if (k == 0 && earlier) {
      BookedByAnEarlierVersion(b, path, *earlier);
      if (::testing::Test::HasFatalFailure()) return;
      cover(d);
      const int count = b.Bookings();
      if (count > 0 && rng) {
        // Corrected by hand: any booking's date moved within the month, or its amount changed on
        // its day (the account then stands that much beside the bank's balance).
        const int nth = static_cast<int>((*rng)() % static_cast<unsigned>(count));
        const unsigned how = (*rng)() % 3;
        const std::optional<double> moved = CorrectByHand(b, nth, how == 0 ? 2 : how == 1 ? -1 : 0, how == 2 ? 0.45 : 0);
        if (!moved) return;
        corrected += *moved;
      }
      continue;
    }
    TLoadedFile file(b.f.book, b.f.session, b.settings, path);
    if (std::getenv("KV_IMPORT_IDENTITY_TRACE")) Trace(b, file, k, d);
    const int inFile = static_cast<int>(LinesOf(month, d).size());
    ASSERT_EQ(file.ctx.ImportRecCount + 1, inFile);
    std::size_t before = held.size();
    cover(d);
    const int fresh = static_cast<int>(held.size() - before);
    // What is offered beyond the lines the book lacks is in doubt: each asked about once, naming
    // the booking it may double, never booked without a word.
    const int offered = file.imp.Counts.Nieuw;
    EXPECT_GE(offered, fresh);
    if (expectNew) {
      EXPECT_EQ(fresh, (*expectNew)[k]);
      EXPECT_EQ(offered, fresh);
    }
    b.f.host.Clear();
    EXPECT_EQ(BookOnRoad(b, file, road), fresh) << ::testing::PrintToString(b.f.host.Messages());
    const int asked = static_cast<int>(b.f.host.CountHolding(kDubbelVraag));
    EXPECT_EQ(asked, offered - fresh) << ::testing::PrintToString(b.f.host.Messages());
    EXPECT_EQ(b.Bookings(), static_cast<int>(held.size()));
    EXPECT_NEAR(b.Balance(), expected(), 0.005);
    // Read again, nothing of it is new but what the user said stays new.
    TLoadedFile again(b.f.book, b.f.session, b.settings, path);
    EXPECT_EQ(again.imp.Counts.Nieuw, asked);
  }
}

int Seeds() {
  const char* env = std::getenv("KV_IMPORT_IDENTITY_SEEDS");
  return env ? std::max(1, std::atoi(env)) : 0;
}

TEST(ImportIdentity, RandomOverlappingDownloadsOfLookAlikeLinesEndOnTheBanksBalanceOnEveryRoad) {
  const int many = Seeds();
  // Beside three plain ones, seeds whose first download an earlier version booked and the user
  // corrected a booking of, where a line was booked twice or left out before the pairing by what
  // an earlier booking's code still holds.
  std::vector<unsigned> seeds = {20240601u, 7u, 1234u, 6u, 10u, 30u, 47u, 73u};
  if (many > 0) {
    seeds.clear();
    for (int s = 1; s <= many; ++s) seeds.push_back(static_cast<unsigned>(s));
  }
  // KV_IMPORT_IDENTITY_SEED: that one seed only (with KV_IMPORT_IDENTITY_TRACE, to follow it).
  if (const char* one = std::getenv("KV_IMPORT_IDENTITY_SEED")) seeds = {static_cast<unsigned>(std::atoi(one))};
  std::vector<unsigned> failing;
  for (const unsigned seed : seeds) {
    std::mt19937 rng(seed);
    const int days = 12 + static_cast<int>(rng() % 10);
    const std::vector<TBankLine> month = LookAlikeMonth(rng, days);
    std::vector<TDownload> downloads;
    const int n = 3 + static_cast<int>(rng() % 3);
    for (int k = 0; k < n; ++k) {
      TDownload d;
      d.from = 1 + static_cast<int>(rng() % static_cast<unsigned>(days));
      d.to = d.from + static_cast<int>(rng() % static_cast<unsigned>(days - d.from + 1));
      d.format = static_cast<TFormat>(rng() % 3);
      // A download of days without lines holds no statement line to read.
      if (!LinesOf(month, d).empty()) downloads.push_back(d);
    }
    const TRoad road = static_cast<TRoad>(rng() % std::size(kRoads));
    const unsigned e = rng() % 3;
    const std::optional<TEarlier> earlier =
        e == 0 ? std::nullopt : std::optional<TEarlier>(e == 1 ? TEarlier::None : TEarlier::Fingerprint);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + RoadName(road) +
                 (earlier ? (*earlier == TEarlier::None ? ", first booked by an older version"
                                                        : ", first booked by the version before")
                          : ""));
    const auto parts = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
    const int before = parts();
    RunDownloads(month, downloads, road, earlier, &rng);
    if (parts() != before) failing.push_back(seed);
    if (!failing.empty() && many == 0) break;
  }
  EXPECT_TRUE(failing.empty()) << "seeds that failed: " << ::testing::PrintToString(failing) << " of " << seeds.size();
}

// The situations a household meets, each on every road: the downloads one after the other, the
// lines each offers as new (the month's lines it holds that the book lacks; nothing asked).
TEST(ImportIdentity, NamedSituationsOnEveryRoad) {
  const auto card = [](int day, int64_t cents, const std::string& time, const char* what) {
    char date[24];
    std::snprintf(date, sizeof date, "%02d.06.24", day);
    return TBankLine{day, false, cents, std::string("BEA NR:XXX1234 ") + date + "/" + time + " " + what, "", "", 0};
  };
  const TBankLine salary{3, true, 215000, "SALARIS JUNI", "NL20INGB0001234567", "WERKGEVER", 0};
  // Two parkings of 2,50 whose times have one character sum: the morning's download holds the
  // first, the evening's both.
  const std::vector<TBankLine> parking = {card(5, 250, "08.51", "PARKEREN CENTRUM"),
                                          card(5, 250, "08.15", "PARKEREN CENTRUM")};
  // Equal coffees a day, around the 15th.
  std::vector<TBankLine> coffees;
  for (int day = 13; day <= 17; ++day)
    for (int k = 0; k < 3; ++k) coffees.push_back(card(day, k == 2 ? 334 : 250, "08.15", "KOFFIEBAR DE HOEK"));
  coffees.push_back(salary);
  std::vector<TBankLine> month = coffees;
  month.insert(month.begin() + 7, card(15, 250, "12.00", "KOFFIEBAR DE HOEK"));
  struct Case {
    const char* what;
    std::vector<TBankLine> month;
    std::vector<TDownload> downloads;
    std::vector<int> fresh;
    std::optional<TEarlier> earlier;
  } cases[] = {
      {"the morning's download, then the evening's with a second parking of the same character sum", parking,
       {{5, 5, TFormat::MT940, {0}}, {5, 5, TFormat::MT940, {0, 1}}}, {1, 1}, {}},
      {"the 1st-15th, then the 15th-30th: equal lines on the 15th in both", coffees,
       {{1, 15, TFormat::MT940, {}}, {15, 30, TFormat::MT940, {}}}, {10, 6}, {}},
      {"the month, then the month again with a line added in the middle", month,
       {{1, 30, TFormat::MT940, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}}, {1, 30, TFormat::MT940, {}}},
       {16, 1}, {}},
      {"one statement per download with the bank's closing information: the 13th-15th, then the 13th-16th",
       coffees, {{13, 15, TFormat::MT940Summary, {}}, {13, 16, TFormat::MT940Summary, {}}}, {9, 3}, {}},
      {"the month as CAMT.053, then as MT940", coffees, {{1, 30, TFormat::Camt, {}}, {1, 30, TFormat::MT940, {}}},
       {16, 0}, {}},
      {"the month as MT940, then as CAMT.053", coffees, {{1, 30, TFormat::MT940, {}}, {1, 30, TFormat::Camt, {}}},
       {16, 0}, {}},
      {"booked by an older version, a booking moved by hand, then read again", coffees,
       {{1, 30, TFormat::MT940, {}}, {1, 30, TFormat::MT940, {}}}, {16, 0}, TEarlier::None},
      {"booked by the version before, a booking moved by hand, then the 15th-30th", coffees,
       {{1, 30, TFormat::MT940, {}}, {15, 30, TFormat::MT940, {}}}, {16, 0}, TEarlier::Fingerprint},
  };
  for (const Case& c : cases)
    for (const TRoad road : kRoads) {
      SCOPED_TRACE(std::string(c.what) + ", " + RoadName(road));
      std::mt19937 rng(5);
      RunDownloads(c.month, c.downloads, road, c.earlier, &rng, &c.fresh);
    }
}

// An earlier version's booking whose amount the user corrected (2.150,00 to 2.105,00) or whose date
// the user moved (two days on, a day back) stands for its line: read again on any road, the month offers nothing.
TEST(ImportIdentity, ABookingOfAnEarlierVersionCorrectedByHandIsNotOfferedAgain) {
  const std::vector<TBankLine> month = {{3, true, 215000, "SALARIS JUNI", "NL20INGB0001234567", "WERKGEVER", 0},
                                        {4, false, 250, "KOSTEN BETAALPAKKET", "", "", 0}};
  for (const TEarlier earlier : {TEarlier::None, TEarlier::Fingerprint})
    for (const int days : {0, 2, -1})
      for (const TRoad road : kRoads) {
        SCOPED_TRACE(std::string(earlier == TEarlier::None ? "an older version" : "the version before") + ", moved " +
                     std::to_string(days) + " days, " + RoadName(road));
        TIdentityBook b;
        const std::string path = b.Write("maand.sta", Statement(month, month, 1, 30, TFormat::MT940));
        BookedByAnEarlierVersion(b, path, earlier);
        ASSERT_FALSE(HasFatalFailure());
        // The amount corrected on its day, or the day moved.
        const double bedrag = days == 0 ? 2105.00 : 0;
        CorrectByHand(b, 0, days, bedrag);
        const int before = b.Bookings();
        TLoadedFile file(b.f.book, b.f.session, b.settings, path);
        EXPECT_EQ(file.imp.Counts.Nieuw, 0);
        b.f.host.Clear();
        EXPECT_EQ(BookOnRoad(b, file, road), 0) << ::testing::PrintToString(b.f.host.Messages());
        EXPECT_EQ(b.Bookings(), before);
        EXPECT_NEAR(b.Balance(), kOpening + (days == 0 ? 2105.00 : 2150.00) - 2.50, 0.005);
      }
}

// A booking of an earlier version moved by hand onto the day of another line of the same text and
// amount (the costs of the 8th moved to the 10th) is still the 8th's: the 10th's line, read in
// either format, is new and booked without a question on every road.
TEST(ImportIdentity, ABookingMovedOntoAnotherLinesDayIsNoDoubleOfThatLine) {
  const std::vector<TBankLine> month = {{8, false, 125, "KOSTEN BETAALPAKKET", "", "", 0},
                                        {10, false, 125, "KOSTEN BETAALPAKKET", "", "", 0}};
  const std::vector<TBankLine> eighth(month.begin(), month.begin() + 1), tenth(month.begin() + 1, month.end());
  for (const TEarlier earlier : {TEarlier::None, TEarlier::Fingerprint})
    for (const TFormat format : {TFormat::MT940, TFormat::MT940Summary, TFormat::Camt})
      for (const TRoad road : kRoads) {
        SCOPED_TRACE(std::string(earlier == TEarlier::None ? "an older version" : "the version before") + ", the 10th as " +
                     FormatName(format) + ", " + RoadName(road));
        TIdentityBook b;
        BookedByAnEarlierVersion(b, b.Write("8.sta", Statement(month, eighth, 8, 8, TFormat::MT940)), earlier);
        ASSERT_FALSE(HasFatalFailure());
        CorrectByHand(b, 0, 2, 0);
        const std::string path =
            b.Write(format == TFormat::Camt ? "10.xml" : "10.sta", Statement(month, tenth, 10, 10, format));
        TLoadedFile file(b.f.book, b.f.session, b.settings, path);
        EXPECT_EQ(file.imp.Counts.Nieuw, 1);
        b.f.host.Clear();
        EXPECT_EQ(BookOnRoad(b, file, road), 1) << ::testing::PrintToString(b.f.host.Messages());
        EXPECT_EQ(b.f.host.CountHolding(kDubbelVraag), 0u);
        EXPECT_EQ(b.Bookings(), 2);
        EXPECT_NEAR(b.Balance(), kOpening - 2.50, 0.005);
      }
}

// A booking of an earlier version moved by hand whose code no line of a later download carries:
// its line was read then as the last of a statement with the bank's closing information joined to
// it, or with another "#N" because a line of another amount and the same sum came before it. Its
// code still holds the line's day and amount: read again (in the same format or another), only the
// lines the book lacks are offered and booked, without a question, on every road.
TEST(ImportIdentity, AnEarlierBookingMovedByHandIsFoundByTheDayAndAmountItsCodeHolds) {
  const auto card = [](int day, int64_t cents, const char* what) {
    char text[64];
    std::snprintf(text, sizeof text, "BEA NR:XXX1234 %02d.06.24/08.15 %s", day, what);
    return TBankLine{day, false, cents, text, "", "", 0};
  };
  const std::vector<TBankLine> closing = {card(13, 250, "KOFFIEBAR DE HOEK"), {14, false, 125, "KOSTEN BETAALPAKKET", "", "", 0},
                                          card(14, 334, "KOFFIEBAR DE HOEK"), card(15, 250, "PARKEREN CENTRUM")};
  // The 17th's second coffee of 2,50 is given the code of the coffee of 3,34 before it, and moves on.
  const std::vector<TBankLine> numbered = {card(15, 250, "PARKEREN CENTRUM"), card(17, 250, "KOFFIEBAR DE HOEK"),
                                           {17, false, 125, "KOSTEN BETAALPAKKET", "", "", 0},
                                           card(17, 334, "KOFFIEBAR DE HOEK"), card(17, 250, "KOFFIEBAR DE HOEK")};
  struct Case {
    const char* what;
    const std::vector<TBankLine>& month;
    TDownload first;
    int moved;  // which booking of the first download is moved (in date order)
    TDownload second;
  } cases[] = {
      {"the last line with the closing information, then a longer download", closing,
       {13, 14, TFormat::MT940Summary, {}}, 2, {13, 15, TFormat::MT940Summary, {}}},
      {"the last line with the closing information, then a longer download without it", closing,
       {13, 14, TFormat::MT940Summary, {}}, 2, {13, 15, TFormat::MT940, {}}},
      {"the last line with the closing information, then a longer download as CAMT.053", closing,
       {13, 14, TFormat::MT940Summary, {}}, 2, {13, 15, TFormat::Camt, {}}},
      {"a coffee given the code of another amount's, then the 15th-17th", numbered, {17, 17, TFormat::Camt, {}}, 3,
       {15, 17, TFormat::MT940Summary, {}}},
  };
  for (const Case& c : cases)
    for (const TEarlier earlier : {TEarlier::None, TEarlier::Fingerprint})
      for (const int days : {2, -1, 0})
        for (const TRoad road : kRoads) {
          SCOPED_TRACE(std::string(c.what) + (earlier == TEarlier::None ? ", an older version" : ", the version before") +
                       ", moved " + std::to_string(days) + " days, " + RoadName(road));
          TIdentityBook b;
          const std::string firstPath = b.Write(c.first.format == TFormat::Camt ? "eerste.xml" : "eerste.sta",
                                                Statement(c.month, LinesOf(c.month, c.first), c.first.from,
                                                          c.first.to, c.first.format));
          BookedByAnEarlierVersion(b, firstPath, earlier);
          ASSERT_FALSE(HasFatalFailure());
          CorrectByHand(b, c.moved, days, 0);
          const int before = b.Bookings();
          const std::vector<TBankLine> lines = LinesOf(c.month, c.second);
          const int fresh = static_cast<int>(lines.size()) - before;
          TLoadedFile file(b.f.book, b.f.session, b.settings,
                           b.Write(c.second.format == TFormat::Camt ? "tweede.xml" : "tweede.sta",
                                   Statement(c.month, lines, c.second.from, c.second.to, c.second.format)));
          EXPECT_EQ(file.imp.Counts.Nieuw, fresh);
          b.f.host.Clear();
          EXPECT_EQ(BookOnRoad(b, file, road), fresh) << ::testing::PrintToString(b.f.host.Messages());
          EXPECT_EQ(b.f.host.CountHolding(kDubbelVraag), 0u);
          double expected = kOpening;
          for (const TBankLine& l : lines) expected -= static_cast<double>(l.cents) / 100;
          EXPECT_EQ(b.Bookings(), static_cast<int>(lines.size()));
          EXPECT_NEAR(b.Balance(), expected, 0.005);
        }
}

// Two overlapping statements in the import folder, read as one list: equal lines are counted per
// file, so the days both hold are booked once (the bank's lines, not the files' sum), whether the
// book is empty or holds the first file booked from the window already.
TEST(ImportIdentity, TwoOverlappingFilesInTheImportFolderBookEachBankLineOnce) {
  const auto coffee = [](int day, int64_t cents) {
    char text[64];
    std::snprintf(text, sizeof text, "BEA NR:XXX1234 %02d.06.24/08.15 KOFFIEBAR DE HOEK", day);
    return TBankLine{day, false, cents, text, "", "", 0};
  };
  std::vector<TBankLine> month;
  for (int day = 10; day <= 18; ++day)
    for (int k = 0; k < 3; ++k) month.push_back(coffee(day, k == 2 ? 334 : 250));
  month.push_back({14, true, 215000, "SALARIS JUNI", "NL20INGB0001234567", "WERKGEVER", 0});
  const TDownload first{10, 15, TFormat::MT940, {}}, second{13, 18, TFormat::MT940, {}};
  struct Case {
    const char* what;
    TFormat secondFormat;
    bool firstBookedBefore;
  } cases[] = {
      {"both files new", TFormat::MT940, false},
      {"both files new, the second as CAMT.053", TFormat::Camt, false},
      {"the first booked from the window before", TFormat::MT940, true},
  };
  for (const Case& c : cases)
    for (const TRoad road : kRoads) {
      SCOPED_TRACE(std::string(c.what) + ", " + RoadName(road));
      TIdentityBook b;
      const std::string folder = (b.f.dir.Path() / "import").string() + "/";
      std::filesystem::create_directories(folder);
      TDownload later = second;
      later.format = c.secondFormat;
      const std::vector<TBankLine> a = LinesOf(month, first), z = LinesOf(month, later);
      const std::string firstPath =
          b.Write("import/a_1-15.sta", Statement(month, a, first.from, first.to, first.format));
      b.Write(later.format == TFormat::Camt ? "import/b_13-18.xml" : "import/b_13-18.sta",
              Statement(month, z, later.from, later.to, later.format));
      int held = 0;
      if (c.firstBookedBefore) {
        TLoadedFile file(b.f.book, b.f.session, b.settings, firstPath);
        ASSERT_EQ(BookOnRoad(b, file, TRoad::Alle), static_cast<int>(a.size()));
        held = static_cast<int>(a.size());
      }
      TScannedFolder scanned(b.f.book, b.f.session, b.settings, folder);
      ASSERT_EQ(scanned.scan.FilesRead, 2);
      ASSERT_EQ(scanned.ctx.ImportRecCount + 1, static_cast<int>(a.size() + z.size()));
      const int fresh = static_cast<int>(month.size()) - held;
      // Each file's lines the book lacks: before anything is booked, the days both hold count in
      // both (booking one takes the other's along).
      EXPECT_EQ(scanned.imp.Counts.Nieuw, c.firstBookedBefore ? fresh : static_cast<int>(a.size() + z.size()));
      b.f.host.Clear();
      EXPECT_EQ(BookOnRoad(b, scanned, road, 2), fresh) << ::testing::PrintToString(b.f.host.Messages());
      EXPECT_EQ(b.f.host.CountHolding(kDubbelVraag), 0u);
      EXPECT_EQ(b.Bookings(), static_cast<int>(month.size()));
      EXPECT_NEAR(b.Balance(), Opening(month, 99), 0.005);
    }
}

// A booking of an older version (no fingerprint) that carries a line's code stands for that line
// only when its day or its amount is still the line's (corrected by hand on one of the two): one
// of another day and another amount carries the code by a coincidence of its sum, and the line,
// genuinely new, is booked on every road.
TEST(ImportIdentity, AnOlderBookingCarryingALinesCodeOnlyByItsSumLeavesTheLineNew) {
  const std::vector<TBankLine> month = {{12, false, 250, "BEA NR:XXX1234 12.06.24/08.15 PARKEREN CENTRUM", "", "", 0}};
  struct Case {
    const char* what;
    int days;        // the booking's day against the line's
    int64_t cents;   // the booking's amount
    int fresh;
  } cases[] = {
      {"another day and another amount: a coincidence", 3, 975, 1},
      {"the line's day, its amount corrected", 0, 975, 0},
      {"the line's amount, its day moved", 3, 250, 0},
  };
  for (const Case& c : cases)
    for (const TRoad road : kRoads) {
      SCOPED_TRACE(std::string(c.what) + ", " + RoadName(road));
      TIdentityBook b;
      const std::string path = b.Write("12.sta", Statement(month, month, 12, 12, TFormat::MT940));
      int64_t code = 0;
      int format = 0;
      int64_t own = 0;
      {
        TLoadedFile probe(b.f.book, b.f.session, b.settings, path);
        ASSERT_EQ(probe.ctx.ImportRecCount, 0);
        code = probe.ctx.ImportRecs[0].ImportCode;
        format = probe.ctx.ImportRecs[0].Formaat;
        own = probe.ctx.ImportRecs[0].EigenRekNr;
      }
      const double bedrag = static_cast<double>(c.cents) / 100;
      Overschrijvingen t = BookBuilder::Filled(b.bank, b.uitgaven, EncodeDate(kYear, 6, 12 + c.days), bedrag,
                                               "BEA NR:XXX1234 PARKEREN STATION");
      t.OrigineelBedrag = bedrag;
      t.Valuta = 1;
      t.Geimporteerd = 2;
      t.ImportCode = code;
      t.ImportBanknummer = static_cast<uint8_t>(format);
      t.Rekeningnummer = own;
      t.IBANRekeningnummer = kIban;
      ASSERT_TRUE(InsertWOSBlock(b.f.book, b.f.session, t));
      TLoadedFile file(b.f.book, b.f.session, b.settings, path);
      EXPECT_EQ(file.imp.Counts.Nieuw, c.fresh);
      b.f.host.Clear();
      EXPECT_EQ(BookOnRoad(b, file, road), c.fresh) << ::testing::PrintToString(b.f.host.Messages());
      EXPECT_EQ(b.Bookings(), 1 + c.fresh);
    }
}

}  // namespace
}  // namespace kv::test::identity
