#include "engine/import/KVImportChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/KVCryptoPrimitives.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportHistory.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {
constexpr const char* kImportChecksModule = "KV_OSImporteren";
}

void SplitSepaFields(const std::string& text, const std::array<std::string, 15>& tags,
                     std::array<std::string, 15>& values) {
  SplitTaggedFields(text, tags, values);
}

void SplitTaggedFields(const std::string& text, std::span<const std::string> tags, std::span<std::string> values) {
  const std::string u = UpperCase(text);
  const std::size_t n = std::min(tags.size(), values.size());
  std::vector<std::size_t> pos(n, std::string::npos);
  for (std::size_t k = 0; k < n; ++k)
    if (!tags[k].empty()) pos[k] = u.find(tags[k]);
  for (std::size_t k = 0; k < n; ++k) {
    values[k].clear();
    if (pos[k] == std::string::npos) continue;
    std::size_t end = text.size();
    for (std::size_t j = 0; j < n; ++j)
      if (j != k && pos[j] != std::string::npos && pos[j] > pos[k] && pos[j] < end) end = pos[j];
    const std::size_t from = pos[k] + tags[k].size();
    values[k] = from < end ? Trim(text.substr(from, end - from)) : "";
  }
}

void ApplySepaValues(ImportRec& rec, const std::array<std::string, 15>& values) {
  if (rec.TegenRekening.empty()) rec.TegenRekening = CutChars(UpperCase(values[4]), kRekeningLen);
  if (rec.Naam.empty()) rec.Naam = CutChars(values[3], kNaamLen);
  if (rec.IncassantID.empty()) rec.IncassantID = CutChars(values[1], kRekeningLen);
  if (rec.MachtigingID.empty()) rec.MachtigingID = CutChars(values[2], kRekeningLen);
  if (rec.Kenmerk.empty()) rec.Kenmerk = CutChars(values[6], kRekeningLen);
}

std::string AccountTextKey(const std::string& text) {
  std::string key;
  key.reserve(text.size());
  for (const char c : text)
    if (c != ' ') key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  return key;
}

namespace {

// Written as an IBAN: two letters, two digits, then letters and digits, 15 to 34 in all.
bool IbanLike(const std::string& key) {
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (key.size() < 15 || key.size() > 34 || !letter(key[0]) || !letter(key[1]) || !digit(key[2]) || !digit(key[3]))
    return false;
  return std::all_of(key.begin(), key.end(), [&](char c) { return letter(c) || digit(c); });
}

}  // namespace

TImportAccount ImportAccountOf(const std::string& text, int64_t nummer) {
  TImportAccount a;
  if (text.empty() && nummer <= 0) return a;  // no account at all (most counter accounts of costs)
  std::string key = AccountTextKey(text);
  if (IbanLike(key)) {
    a.Iban = std::move(key);
    return a;
  }
  a.Nummer = nummer > 0 ? nummer : RekNrToNumber(text);
  if (a.Nummer <= 0) {
    a.Nummer = 0;
    a.Tekst = std::move(key);
  }
  return a;
}

uint64_t AccountIndexKey(const TImportAccount& a) {
  // An IBAN keys as the number it reduces to: an old number of it may be the same account.
  if (!a.Iban.empty()) return static_cast<uint64_t>(RekNrToNumber(a.Iban));
  if (!a.Tekst.empty()) return std::hash<std::string>{}(a.Tekst) | (uint64_t{1} << 63);
  return static_cast<uint64_t>(std::max<int64_t>(a.Nummer, 0));
}

TSameAccount CompareImportAccounts(const TImportAccount& a, const TImportAccount& b) {
  if (!a.Iban.empty() && !b.Iban.empty()) return a.Iban == b.Iban ? TSameAccount::Ja : TSameAccount::Nee;
  if (!a.Iban.empty() || !b.Iban.empty()) {
    // An IBAN beside an old account number: the number it reduces to is all there is to compare.
    const TImportAccount& iban = a.Iban.empty() ? b : a;
    const TImportAccount& other = a.Iban.empty() ? a : b;
    return other.Nummer > 0 && RekNrToNumber(iban.Iban) == other.Nummer ? TSameAccount::Onbekend : TSameAccount::Nee;
  }
  if (a.Nummer > 0 || b.Nummer > 0) return a.Nummer == b.Nummer ? TSameAccount::Ja : TSameAccount::Nee;
  return !a.Tekst.empty() && a.Tekst == b.Tekst ? TSameAccount::Ja : TSameAccount::Nee;
}

bool SameImportAccount(const TImportAccount& a, const TImportAccount& b) {
  return CompareImportAccounts(a, b) == TSameAccount::Ja;
}

bool MaybeSameImportAccount(const TImportAccount& a, const TImportAccount& b) {
  return CompareImportAccounts(a, b) != TSameAccount::Nee;
}

TImportAccount OwnImportAccount(const ImportRec& rec) { return ImportAccountOf(rec.EigenRekening, rec.EigenRekNr); }

TImportAccount CounterImportAccount(const ImportRec& rec) {
  if (rec.TegenRekNr < 0) return {};  // equal to the own account, or none
  return ImportAccountOf(rec.TegenRekening, rec.TegenRekNr);
}

bool ForgetOwnCounterAccount(ImportRec& rec) {
  const TImportAccount counter = ImportAccountOf(rec.TegenRekening, rec.TegenRekNr > 0 ? rec.TegenRekNr : 0);
  if (counter.Leeg() || !SameImportAccount(OwnImportAccount(rec), counter)) return false;
  rec.TegenRekening.clear();
  rec.TegenRekNr = 0;
  return true;
}

namespace {

// The steps of the import code's sum; the first that does not fit.
enum class TCodeStep { Klaar, Datum, Tekst, Bedrag, Volgnummer };

// The code of 32 bits, as every version made it: `code` holds what was summed before a step
// that does not fit.
TCodeStep CodeSum32(double boekDatum, double bedrag, const std::string& codeTekst, int64_t volgnummer, int64_t& code) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  auto fits = [&](int64_t v) { return v >= lo && v <= hi; };
  code = 0;
  if (!std::isfinite(boekDatum) || std::fabs(boekDatum) > 1e9) return TCodeStep::Datum;
  const int64_t d = (static_cast<int64_t>(std::nearbyint(boekDatum)) - 30000) * 100000;
  if (!fits(d)) return TCodeStep::Datum;
  int64_t s = 0;
  for (char16_t c : Utf8ToUtf16(codeTekst)) s += c;
  code = d;
  if (!fits(code + s)) return TCodeStep::Tekst;
  code += s;
  const double cents = std::nearbyint(bedrag * 100);  // the default rounding: halves to even
  if (!std::isfinite(cents) || std::fabs(cents) > 1e15 || !fits(code + static_cast<int64_t>(cents)))
    return TCodeStep::Bedrag;
  code += static_cast<int64_t>(cents);
  if (!fits(code + volgnummer)) return TCodeStep::Volgnummer;
  code += volgnummer;
  return TCodeStep::Klaar;
}

TCodeStep ImportCodeSum32(const ImportRec& rec, const std::string& codeTekst, int64_t& code) {
  return CodeSum32(rec.BoekDatum, rec.Bedrag, codeTekst, rec.Volgnummer, code);
}

// The wide code of a line the 32 bits do not hold: a slot of kWideCodeDay per day (counted from
// kWideCodeDays days before the platform's day 0), in it the amount in cents (moved by
// kImportCodeMaxCents, so that a negative amount stays in its day), the text's code units and
// Volgnummer. Two days never share a code; every wide code lies above 32 bits.
constexpr int64_t kWideCodeDays = 1000000;
constexpr int64_t kWideCodeDay = 1000000000000;  // 10^12
constexpr int64_t kWideCodeTextSum = 700000000000;

TCodeStep WideImportCode(const ImportRec& rec, const std::string& codeTekst, int64_t& code) {
  code = 0;
  if (!std::isfinite(rec.BoekDatum) || std::fabs(std::nearbyint(rec.BoekDatum)) >= static_cast<double>(kWideCodeDays))
    return TCodeStep::Datum;
  const int64_t d = static_cast<int64_t>(std::nearbyint(rec.BoekDatum)) + kWideCodeDays;
  int64_t s = 0;
  for (char16_t c : Utf8ToUtf16(codeTekst)) s += c;
  if (s > kWideCodeTextSum) return TCodeStep::Tekst;
  const double cents = std::nearbyint(rec.Bedrag * 100);  // the default rounding: halves to even
  if (!std::isfinite(cents) || std::fabs(cents) > static_cast<double>(kImportCodeMaxCents)) return TCodeStep::Bedrag;
  code = d * kWideCodeDay + (static_cast<int64_t>(cents) + kImportCodeMaxCents) + s + rec.Volgnummer;
  return TCodeStep::Klaar;
}

// The import code: the one of 32 bits where it fits, else the wide one.
TCodeStep ImportCodeSum(const ImportRec& rec, const std::string& codeTekst, int64_t& code) {
  if (ImportCodeSum32(rec, codeTekst, code) == TCodeStep::Klaar) return TCodeStep::Klaar;
  const int64_t summed = code;
  const TCodeStep step = WideImportCode(rec, codeTekst, code);
  if (step != TCodeStep::Klaar) code = summed;
  return step;
}

// The code the versions of 32 bits kept for the line: its code, or on an overflow what was
// summed before it (with the message they showed).
int64_t ImportCode32(const ImportRec& rec, const std::string& codeTekst) {
  int64_t code = 0;
  ImportCodeSum32(rec, codeTekst, code);
  return code;
}

void AddKnownCodes(const ImportRec& rec, const std::string& codeTekst, std::vector<int64_t>& codes) {
  const auto add = [&codes](int64_t code) {
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  };
  int64_t code = 0;
  if (ImportCodeSum(rec, codeTekst, code) == TCodeStep::Klaar) add(code);
  // A line whose sum ran past 32 bits was kept by those versions under what was summed before;
  // 0 (no date) names no line.
  if (const int64_t old = ImportCode32(rec, codeTekst); old != 0) add(old);
}

}  // namespace

int64_t CalcCode(const ImportRec& rec) {
  int64_t code = 0;
  if (ImportCodeSum(rec, rec.CodeTekst, code) != TCodeStep::Klaar) ShowError("Fout in CalcCode routine");
  return code;
}

bool HasOtherKnownCodes(const ImportRec& rec) {
  return !rec.EerdereCodeTeksten.empty() || !ImportCodeFits32(rec.ImportCode);
}

std::vector<int64_t> KnownImportCodes(const ImportRec& rec) {
  std::vector<int64_t> codes{rec.ImportCode};
  // A code of 32 bits is the one every version made of this text.
  if (!ImportCodeFits32(rec.ImportCode)) AddKnownCodes(rec, rec.CodeTekst, codes);
  for (const std::string& tekst : rec.EerdereCodeTeksten) AddKnownCodes(rec, tekst, codes);
  return codes;
}

void CheckImportAmount(const TImportContext& ctx, const ImportRec& rec) {
  if (!rec.Euro && rec.Munt.empty() && !GuldenOnDate(rec.BoekDatum))
    throw EImportLine("Een bedrag in gulden op " + FormatDateTime(ctx.Fmt().ShortDateFormat, rec.BoekDatum, ctx.Fmt()) +
                      ": na 2001 is er niet meer in gulden betaald. De regel is niet ingelezen. ");
  int64_t code = 0;
  const TCodeStep step = ImportCodeSum(rec, rec.CodeTekst, code);
  // A date the code has no room for is the code's own affair; an amount is the line's.
  if (step == TCodeStep::Bedrag || step == TCodeStep::Volgnummer)
    throw EImportLine("Het bedrag " + FormatFloat("#,##0.00", rec.Bedrag, ctx.Fmt()) +
                      " is te groot om te importeren. De regel is niet ingelezen. ");
}

void CheckInvertedRec(TImportContext& ctx, int first) {
  try {
    bool inverted = false;
    for (int i = std::max(first, 0) + 1; i <= ctx.ImportRecCount; ++i) {
      const ImportRec& a = ctx.ImportRecs[static_cast<std::size_t>(i - 1)];
      const ImportRec& b = ctx.ImportRecs[static_cast<std::size_t>(i)];
      if (b.BoekDatum < a.BoekDatum && a.EigenRekNr == b.EigenRekNr) {
        inverted = true;
        break;
      }
    }
    if (inverted)
      std::reverse(ctx.ImportRecs.begin() + first, ctx.ImportRecs.begin() + ctx.ImportRecCount + 1);
    ctx.InvertedLabel = inverted;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportChecksModule, "CheckInvertedRec", e.what());
  }
}

void SortRecords(TImportContext& ctx) {
  try {
    if (ctx.ImportRecCount < 1) return;
    // The order is found on the dates alone; then each line that changes place is moved once
    // (a statement is mostly in order already, and a line holds many texts).
    const std::size_t n = static_cast<std::size_t>(ctx.ImportRecCount) + 1;
    std::vector<double> dates(n);
    for (std::size_t i = 0; i < n; ++i) dates[i] = ctx.ImportRecs[i].BoekDatum;
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    const auto earlier = [&dates](uint32_t a, uint32_t b) { return dates[a] < dates[b]; };
    if (std::is_sorted(order.begin(), order.end(), earlier)) return;
    std::stable_sort(order.begin(), order.end(), earlier);
    // Place k takes the line that stood at order[k]: followed cycle by cycle.
    std::vector<uint8_t> placed(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
      if (placed[k] || order[k] == k) continue;
      ImportRec first = std::move(ctx.ImportRecs[k]);
      for (std::size_t j = k;;) {
        placed[j] = 1;
        const std::size_t from = order[j];
        if (from == k) {
          ctx.ImportRecs[j] = std::move(first);
          break;
        }
        ctx.ImportRecs[j] = std::move(ctx.ImportRecs[from]);
        j = from;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportChecksModule, "SortRecords", e.what());
  }
}

namespace {

// The parts of a line's sum: a number as 8 bytes, a text after its length.
struct TDigestParts {
  TSha256Sum& sum;
  void Number(int64_t v) const {
    uint8_t b[8];
    PutInt64(b, v);
    sum.Add(b, sizeof b);
  }
  void Text(const std::string& t) const {
    Number(static_cast<int64_t>(t.size()));
    sum.Add(t.data(), t.size());
  }
  // The own account: its number, then its text where it has none.
  void OwnAccount(const ImportRec& rec) const {
    Number(rec.EigenRekNr);
    Text(rec.EigenRekNr == 0 ? AccountTextKey(rec.EigenRekening) : std::string());
  }
  // The booking day, whole.
  void Day(double day) const {
    const double d = std::isfinite(day) ? std::nearbyint(day) : 0;
    Number(std::fabs(d) < 1e15 ? static_cast<int64_t>(d) : 0);
  }
  // An amount in `cents`; one beyond them by the bits of `bedrag`.
  void Cents(double cents, double bedrag) const {
    if (std::isfinite(cents) && std::fabs(cents) < 1e18) {
      Number(static_cast<int64_t>(cents));
    } else {
      uint64_t bits = 0;
      std::memcpy(&bits, &bedrag, sizeof bits);
      Number(static_cast<int64_t>(bits));
    }
  }
};

// What makes a line the line it is, as a SHA-256 sum: its format, own account (by its text where
// it has no number), day, amount in cents (as the code takes them), side, Volgnummer and whole
// code text, each with its length where it has one.
TSha256 LineDigest(TSha256Sum& sum, const ImportRec& rec) {
  sum.Restart();
  const TDigestParts add{sum};
  static constexpr char kTag[] = "kasvolo-regel-1";
  sum.Add(kTag, sizeof kTag);
  const uint8_t fixed[4] = {rec.Formaat, static_cast<uint8_t>(rec.Bij ? 1 : 0), static_cast<uint8_t>(rec.Volgnummer),
                            static_cast<uint8_t>(rec.Volgnummer >> 8)};
  sum.Add(fixed, sizeof fixed);
  add.OwnAccount(rec);
  add.Day(rec.BoekDatum);
  add.Cents(std::nearbyint(rec.Bedrag * 100), rec.Bedrag);
  add.Text(rec.CodeTekst);
  return sum.Final();
}

uint64_t VingerafdrukOf(const TSha256& digest, int earlier) {
  TSha256 d = digest;
  if (earlier > 0) {
    TSha256Sum sum;
    sum.Add(digest.data(), digest.size());
    uint8_t b[8];
    PutInt64(b, earlier);
    sum.Add(b, sizeof b);
    d = sum.Final();
  }
  uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= static_cast<uint64_t>(d[i]) << (8 * i);
  return v != 0 ? v : 1;  // 0 stands for none
}

}  // namespace

namespace {

// What makes a bank line this line, as a SHA-256 sum: its own account (by its text where it has no
// number), day, side, amount in cents, counter account, the bank's sequence and its own text, each
// with its length where it has one. Never its format, its place in a file or what the statement
// adds to its last line.
TSha256 IdentityDigest(TSha256Sum& sum, const ImportRec& rec) {
  sum.Restart();
  const TDigestParts add{sum};
  static constexpr char kTag[] = "kasvolo-regel-2";
  sum.Add(kTag, sizeof kTag);
  const uint8_t fixed[3] = {static_cast<uint8_t>(rec.Bij ? 1 : 0), static_cast<uint8_t>(rec.Volgnummer),
                            static_cast<uint8_t>(rec.Volgnummer >> 8)};
  sum.Add(fixed, sizeof fixed);
  add.OwnAccount(rec);
  add.Day(rec.BoekDatum);
  add.Cents(std::nearbyint(std::fabs(rec.Bedrag) * 100), rec.Bedrag);
  const TImportAccount counter = CounterImportAccount(rec);
  add.Text(counter.Iban);
  add.Number(counter.Nummer);
  add.Text(counter.Tekst);
  add.Text(rec.RegelTekst.empty() ? rec.CodeTekst : rec.RegelTekst);
  return sum.Final();
}

uint64_t IdentiteitOf(const TSha256& d) {
  uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= static_cast<uint64_t>(d[i]) << (8 * i);
  return v | kImportIdentiteitBit;
}

}  // namespace

uint64_t ImportLineIdentiteit(const ImportRec& rec) {
  TSha256Sum sum;
  return IdentiteitOf(IdentityDigest(sum, rec));
}

uint64_t ImportLineVingerafdruk(const ImportRec& rec, int earlier) {
  TSha256Sum sum;
  return VingerafdrukOf(LineDigest(sum, rec), earlier);
}

bool CodeOfAnotherDay(const ImportRec& rec, int64_t code) {
  if (code == 0) return false;
  // A year and a day either way: a booking moved further is no correction of its date.
  constexpr int64_t kMovedDays = 366;
  for (const int64_t own : KnownImportCodes(rec)) {
    if (own == code) return false;
    const bool wide = !ImportCodeFits32(own) || !ImportCodeFits32(code);
    const int64_t slot = wide ? kWideCodeDay : 100000;
    const int64_t diff = code - own;
    if (diff % slot == 0 && diff / slot >= -kMovedDays && diff / slot <= kMovedDays) return true;
  }
  return false;
}

namespace {

// Whether `code`, of 32 bits, lies in the slot of this day and amount: from the code of no text
// and no "#N" on. True where it cannot be told (a day or amount beyond the 32 bits).
bool CodeInSlot(double boekDatum, double bedrag, int64_t code) {
  int64_t base = 0;
  if (!ImportCodeFits32(code) || CodeSum32(boekDatum, bedrag, std::string(), 0, base) != TCodeStep::Klaar) return true;
  return code >= base && code < base + 100000;
}

}  // namespace

bool CodeInLineSlot(const ImportRec& rec, int64_t code) {
  return !ImportCodeFits32(rec.ImportCode) || CodeInSlot(rec.BoekDatum, rec.Bedrag, code);
}

bool CodeOfAnotherLine(const ImportRec& rec, const Overschrijvingen& x) {
  if (x.ImportBanknummer == 0) return false;
  if (CodeOfAnotherDay(rec, x.ImportCode)) return true;
  if (CodeInLineSlot(rec, x.ImportCode)) return false;
  if (std::nearbyint(x.BoekDatum) == std::nearbyint(rec.BoekDatum)) return true;
  return !CodeInSlot(x.BoekDatum, std::fabs(x.Bedrag), x.ImportCode);
}

bool OwnCodeSlot(const ImportRec& rec, int64_t& base, int64_t& from, int64_t& to) {
  if (!ImportCodeFits32(rec.ImportCode) || CodeSum32(rec.BoekDatum, rec.Bedrag, std::string(), 0, base) != TCodeStep::Klaar)
    return false;
  to = base + 100000;
  if (rec.RegelTekst.empty() && rec.EerdereCodeTeksten.empty()) {
    // The line's own code text is its code's (CalcCode): only its "#N" is taken off.
    from = rec.ImportCode - rec.Volgnummer;
    return from >= base && from < to;
  }
  from = INT64_MAX;
  const auto lowest = [&](const std::string& tekst) {
    int64_t code = 0;
    if (CodeSum32(rec.BoekDatum, rec.Bedrag, tekst, 0, code) == TCodeStep::Klaar) from = std::min(from, code);
  };
  lowest(rec.RegelTekst.empty() ? rec.CodeTekst : rec.RegelTekst);
  for (const std::string& tekst : rec.EerdereCodeTeksten) lowest(tekst);
  return from < to;
}

// How many numbers behind a line's own "#N" are tried for a code no line of the list has.
constexpr int kFreeCodeTries = 16;

void CheckDoubleRecs(TImportContext& ctx) {
  try {
    bool changed = false;
    const int count = std::max(ctx.ImportRecCount + 1, 0);
    const auto line = [&ctx](int i) -> ImportRec& { return ctx.ImportRecs[static_cast<std::size_t>(i)]; };
    // How often each line's code occurs in the lines before it (the mark every version gave it:
    // the second of a code "#1", the third "#2", ...).
    std::vector<int> earlier(static_cast<std::size_t>(count), 0);
    bool shared = false;
    {
      std::unordered_map<int64_t, int> seen;
      seen.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        earlier[static_cast<std::size_t>(i)] = seen[line(i).ImportCode]++;
        shared = shared || earlier[static_cast<std::size_t>(i)] > 0;
      }
    }
    // Each line's identity, of the line as read (equal lines have one), and the fingerprint the
    // version before gave it, which told equal lines of one file apart by how many equal ones came
    // before them: its bookings and marks are known by it.
    {
      TSha256Sum sum;  // one context for every line
      struct TDigestHash {
        std::size_t operator()(const TSha256& d) const {
          std::size_t h = 0;
          std::memcpy(&h, d.data(), sizeof h);
          return h;
        }
      };
      std::unordered_map<TSha256, int, TDigestHash> equalBefore;
      equalBefore.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        ImportRec& r = line(i);
        const TSha256 digest = LineDigest(sum, r);
        const int equal = equalBefore[digest]++;
        r.EerdereVingerafdruk = VingerafdrukOf(digest, equal) & ~kImportIdentiteitBit;
        if (r.EerdereVingerafdruk == 0) r.EerdereVingerafdruk = 1;
        r.Vingerafdruk = IdentiteitOf(IdentityDigest(sum, r));
      }
    }
    // The codes of the lines that keep theirs.
    std::unordered_set<int64_t> taken;
    if (shared)
      for (int i = 0; i < count; ++i)
        if (earlier[static_cast<std::size_t>(i)] == 0) taken.insert(line(i).ImportCode);
    // The next number to try per code and code text: the numbers below it were taken when a
    // line before it of that code and text looked, and stay taken, so the walk goes on from
    // there instead of trying each again (equal lines would make it quadratic).
    std::unordered_map<std::string, int> nextOf;
    std::vector<int> mark(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
      int n = earlier[static_cast<std::size_t>(i)];
      if (n == 0) continue;
      std::string key = std::to_string(line(i).ImportCode);
      key += '\n';
      key += line(i).CodeTekst;
      int& next = nextOf[key];
      const int given = n;  // the number every version gave it
      n = std::max(n, next);
      // The codes of "#N" are sums too: of many equal lines most numbers give a code already taken,
      // and free ones grow rare. A few numbers are tried; then the line keeps the number every
      // version gave it and shares that code (its identity, not its code, tells it apart).
      bool free = false;
      for (int tries = 0; tries < kFreeCodeTries; ++tries, ++n) {
        int64_t code = 0;
        if (ImportCodeSum(line(i), line(i).CodeTekst + "#" + std::to_string(n), code) != TCodeStep::Klaar ||
            taken.insert(code).second) {
          free = true;
          break;
        }
      }
      if (!free) n = given;
      mark[static_cast<std::size_t>(i)] = n;
      if (free) next = n + 1;
    }
    for (int i = ctx.ImportRecCount; i >= 1; --i) {
      if (i % 50 == 0 || i == ctx.ImportRecCount) {
        DialogHost().ProgressLines("", "", "Controle dubbele omschrijvingen (" + std::to_string(i) + ")");
        DialogHost().ProgressPosition(static_cast<int>(std::nearbyint(100.0 - i * 35.0 / ctx.ImportRecCount)));
      }
      ImportRec& r = line(i);
      const int n = mark[static_cast<std::size_t>(i)];
      if (n == 0) continue;
      std::string& zes = r.OmsRegels[5];
      if (Utf8Length(zes) >= 30) {
        // Characters 30 to 32 make room for the mark.
        const std::string head = CutChars(zes, 29);
        const std::string rest = zes.substr(head.size());
        zes = head + rest.substr(CutChars(rest, 3).size());
      }
      const std::string teken = "#" + std::to_string(n);
      const std::string eerder = "#" + std::to_string(earlier[static_cast<std::size_t>(i)]);
      // Shown apart from the description; the code text takes the mark as it always did, so that
      // the line keeps the import code it was booked with.
      const auto apart = [&teken](const std::string& text) { return text.empty() ? teken : text + " " + teken; };
      zes = CutChars(apart(zes), kOmsRegelLen);
      for (std::string& tekst : r.EerdereCodeTeksten) tekst += eerder;
      if (n != earlier[static_cast<std::size_t>(i)]) r.EerdereCodeTeksten.push_back(r.CodeTekst + eerder);
      r.CodeTekst += teken;
      r.Omschrijving = apart(r.Omschrijving);
      r.ImportCode = CalcCode(r);
      changed = true;
    }
    // Told for every list that has them: a "#1" in a description is never left unexplained, also
    // in a book that was told before. The settings' flag still records that it was told.
    if (changed) {
      ShowInformation(
          "Het Importbestand bevat overschrijvingen met een identieke datum, bedrag en overschrijving! Voor een "
          "goede werking van de importroutine zijn de omschrijvingen aangevuld met #1, #2, #3 enz.");
      ctx.book.Opties.DoubleRecsFlag = true;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportChecksModule, "CheckDoubleRecs", e.what());
  }
}

void TWOSDateView::Build(const Book& book) {
  list_.clear();
  bookedApart_.clear();
  apartKnown_ = false;
  wos_ = &book.WOS;
  // In date order, the list finds the first one dated on or after a date through its own index
  // of dates (or, holding a date that is no number, by a walk from its head that skips it).
  byListIndex_ = book.WOS.IsSortedByDate();
  inOrder_ = true;
  if (!byListIndex_) {
    list_.reserve(static_cast<std::size_t>(book.WOS.Count()));
    double previous = -std::numeric_limits<double>::infinity();
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
      list_.push_back(p);
      if (!(p->Datum >= previous)) inOrder_ = false;
      previous = p->Datum;
    }
  }
  built_ = true;
}

const std::vector<WOSPointer>& TWOSDateView::BookedApart() const {
  if (!apartKnown_ && wos_) {
    for (WOSPointer p = wos_->First(); p; p = p->Next())
      if (p->BoekDatum != p->Datum) bookedApart_.push_back(p);
    apartKnown_ = true;
  }
  return bookedApart_;
}

WOSPointer TWOSDateView::FirstAfter(double date) const {
  if (byListIndex_ && wos_) return wos_->PlaceBehindDay(date);
  const auto it =
      std::upper_bound(list_.begin(), list_.end(), date, [](double d, WOSPointer p) { return d < p->Datum; });
  return it == list_.end() ? nullptr : *it;
}

namespace {
// -0 and 0 are one amount, as == sees them.
uint64_t AmountBits(double bedrag) {
  bedrag += 0.0;
  uint64_t bits = 0;
  std::memcpy(&bits, &bedrag, sizeof bedrag);
  return bits;
}
}  // namespace

std::size_t TImportLineIndex::THash::operator()(const TKey& k) const {
  uint64_t h = k.own * 0x9e3779b97f4a7c15ULL;
  h ^= k.tegen + 0x7f4a7c159e3779b9ULL + (h << 6) + (h >> 2);
  h ^= k.bedrag + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return static_cast<std::size_t>(h);
}

std::size_t TImportLineIndex::TLineHash::operator()(const TLineKey& k) const {
  uint64_t h = static_cast<uint64_t>(k.own) * 0x9e3779b97f4a7c15ULL;
  h ^= static_cast<uint64_t>(k.code) + 0x7f4a7c159e3779b9ULL + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(k.formaat) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return static_cast<std::size_t>(h);
}

void TImportLineIndex::Build(const TImportContext& ctx) {
  map_.clear();
  booked_.clear();
  accounts_.clear();
  keys_.clear();
  const std::size_t n = static_cast<std::size_t>(std::max(ctx.ImportRecCount + 1, 0));
  own_.assign(n, 0);
  counter_.assign(n, 0);
  // Each account text (with the number its line gives) is looked at once: a statement names its
  // own account on every line and its counterparties again and again.
  std::unordered_map<std::string, uint32_t> seen;
  std::string text;
  const auto account = [&](const std::string& of, int64_t nummer, bool none) {
    if (none) text.assign(1, '\n');
    else text.assign(of);
    text += '\n';
    text += std::to_string(nummer);
    const auto [it, fresh] = seen.try_emplace(text, static_cast<uint32_t>(accounts_.size()));
    if (fresh) {
      accounts_.push_back(none ? TImportAccount{} : ImportAccountOf(of, nummer));
      keys_.push_back(AccountIndexKey(accounts_.back()));
    }
    return it->second;
  };
  for (int k = 0; k <= ctx.ImportRecCount; ++k) {
    const ImportRec& o = ctx.ImportRecs[static_cast<std::size_t>(k)];
    const std::size_t at = static_cast<std::size_t>(k);
    // As OwnImportAccount and CounterImportAccount make them.
    own_[at] = account(o.EigenRekening, o.EigenRekNr, false);
    counter_[at] = account(o.TegenRekening, o.TegenRekNr, o.TegenRekNr < 0);
    if (o.EigenRekNr > 0) map_[TKey{keys_[own_[at]], keys_[counter_[at]], AmountBits(o.Bedrag)}].push_back(k);
    booked_.insert(TLineKey{o.Formaat, o.ImportCode, o.EigenRekNr});
    if (HasOtherKnownCodes(o))
      for (const int64_t code : KnownImportCodes(o)) booked_.insert(TLineKey{o.Formaat, code, o.EigenRekNr});
  }
  // The two sides of each transfer between two own accounts of the file, one to one in file order:
  // a line pairs with the first earlier line of the other side not paired yet.
  partner_.assign(n, -1);
  std::vector<uint8_t> paired(n, 0);
  std::unordered_map<const std::vector<int>*, std::size_t> from;  // the first line of a list that may be free
  for (int k = 0; k <= ctx.ImportRecCount; ++k) {
    const ImportRec& o = ctx.ImportRecs[static_cast<std::size_t>(k)];
    const std::size_t at = static_cast<std::size_t>(k);
    if (o.EigenRekNr <= 0 || accounts_[counter_[at]].Leeg()) continue;
    const std::vector<int>* other = Find(keys_[counter_[at]], keys_[own_[at]], o.Bedrag);
    if (!other) continue;
    std::size_t& first = from[other];
    while (first < other->size() && paired[static_cast<std::size_t>((*other)[first])]) ++first;
    for (std::size_t c = first; c < other->size(); ++c) {
      const int j = (*other)[c];
      if (j >= k) break;
      const ImportRec& t = ctx.ImportRecs[static_cast<std::size_t>(j)];
      if (paired[static_cast<std::size_t>(j)] || t.Bij == o.Bij || t.EigenRekNr <= 0 ||
          std::fabs(t.BoekDatum - o.BoekDatum) > ctx.DubbeleDagen)
        continue;
      if (!MaybeSameImportAccount(accounts_[own_[static_cast<std::size_t>(j)]], accounts_[counter_[at]]) ||
          !MaybeSameImportAccount(accounts_[counter_[static_cast<std::size_t>(j)]], accounts_[own_[at]]))
        continue;
      partner_[at] = j;
      paired[at] = paired[static_cast<std::size_t>(j)] = 1;
      break;
    }
  }
  built_ = true;
}

bool TImportLineIndex::HasLine(int formaat, int64_t code, int64_t own) const {
  return booked_.count(TLineKey{formaat, code, own}) != 0;
}

bool BookedFromLineOf(const TImportContext& ctx, const Overschrijvingen& x, int64_t own,
                      const TImportLineIndex* lines) {
  if (x.ImportBanknummer == 0 || x.Rekeningnummer != own) return false;
  if (lines && lines->Built()) return lines->HasLine(x.ImportBanknummer, x.ImportCode, own);
  for (int k = 0; k <= ctx.ImportRecCount; ++k) {
    const ImportRec& o = ctx.ImportRecs[static_cast<std::size_t>(k)];
    if (o.Formaat != x.ImportBanknummer || o.EigenRekNr != own) continue;
    if (o.ImportCode == x.ImportCode) return true;
    if (HasOtherKnownCodes(o)) {
      const std::vector<int64_t> codes = KnownImportCodes(o);
      if (std::find(codes.begin(), codes.end(), x.ImportCode) != codes.end()) return true;
    }
  }
  return false;
}

const std::vector<int>* TImportLineIndex::Find(uint64_t ownKey, uint64_t tegenKey, double bedrag) const {
  const auto it = map_.find(TKey{ownKey, tegenKey, AmountBits(bedrag)});
  return it == map_.end() ? nullptr : &it->second;
}

namespace {

// The accounts of line `n` of the file (`rec`, the line or the copy shown): the index's where it
// is built, else made here.
class TLineAccounts {
public:
  TLineAccounts(const TImportContext& ctx, const ImportRec& rec, int n, const TImportLineIndex* lines) {
    if (lines && lines->Built() && n >= 0 && n <= ctx.ImportRecCount) {
      own_ = &lines->Own(n);
      counter_ = &lines->Counter(n);
      ownKey_ = lines->OwnKey(n);
      counterKey_ = lines->CounterKey(n);
    } else {
      keep_[0] = OwnImportAccount(rec);
      keep_[1] = CounterImportAccount(rec);
    }
  }
  TLineAccounts(const TLineAccounts&) = delete;
  TLineAccounts& operator=(const TLineAccounts&) = delete;
  const TImportAccount& Own() const { return *own_; }
  const TImportAccount& Counter() const { return *counter_; }
  // Their keys (AccountIndexKey), known where the index gave the accounts.
  uint64_t OwnKey() const { return ownKey_; }
  uint64_t CounterKey() const { return counterKey_; }

private:
  TImportAccount keep_[2];
  const TImportAccount* own_ = &keep_[0];
  const TImportAccount* counter_ = &keep_[1];
  uint64_t ownKey_ = 0, counterKey_ = 0;
};

// The key of the duplicate test's walk for a line (TDoubleWalkMemo): what it looks at of the line.
uint64_t WalkKey(const ImportRec& r, uint32_t file, uint64_t ownKey, uint64_t counterKey, double days) {
  uint64_t h = 0x84222325CBF29CE4ull;
  for (const uint64_t v : {static_cast<uint64_t>(r.EigenRekNr), AmountBits(r.Bedrag), AmountBits(r.BoekDatum),
                           static_cast<uint64_t>(r.Formaat), static_cast<uint64_t>(r.Bij ? 1 : 0),
                           static_cast<uint64_t>(r.ImportCode),
                           static_cast<uint64_t>(file), ownKey, counterKey, AmountBits(days)})
    h = (h ^ v) * 0x100000001B3ull + (h >> 29);
  return h;
}

bool WrittenAlike(const TImportAccount& a, const TImportAccount& b) {
  return a.Iban == b.Iban && a.Nummer == b.Nummer && a.Tekst == b.Tekst;
}

// Whether the walk for line `m` of the file is the walk for line `n`: the same own account, day,
// side, amount, format, file, codes, and own and counter account.
bool SameWalk(const TImportContext& ctx, const TImportLineIndex& lines, const TImportPairing& pairing, int m,
              int n) {
  const ImportRec& a = ctx.ImportRecs[static_cast<std::size_t>(m)];
  const ImportRec& b = ctx.ImportRecs[static_cast<std::size_t>(n)];
  return a.EigenRekNr == b.EigenRekNr && a.Bedrag == b.Bedrag && a.BoekDatum == b.BoekDatum &&
         a.Formaat == b.Formaat && a.Bij == b.Bij && pairing.FileOf(m) == pairing.FileOf(n) &&
         a.ImportCode == b.ImportCode && HasOtherKnownCodes(a) == HasOtherKnownCodes(b) &&
         (!HasOtherKnownCodes(a) || KnownImportCodes(a) == KnownImportCodes(b)) &&
         WrittenAlike(lines.Own(m), lines.Own(n)) && WrittenAlike(lines.Counter(m), lines.Counter(n));
}

int SameTransferBefore(const TImportContext& ctx, const ImportRec& rec, const TLineAccounts& accounts, int n,
                       const TImportLineIndex* lines) {
  if (rec.EigenRekNr <= 0 || accounts.Counter().Leeg()) return -1;
  const double days = ctx.DubbeleDagen;
  const auto sameTransfer = [&](int k) {
    const ImportRec& o = ctx.ImportRecs[static_cast<std::size_t>(k)];
    if (o.EigenRekNr <= 0 || o.Bedrag != rec.Bedrag || o.Bij == rec.Bij || std::fabs(o.BoekDatum - rec.BoekDatum) > days)
      return false;
    const TLineAccounts theirs(ctx, o, k, lines);
    return MaybeSameImportAccount(theirs.Own(), accounts.Counter()) &&
           MaybeSameImportAccount(theirs.Counter(), accounts.Own());
  };
  const int last = std::min(n - 1, ctx.ImportRecCount);
  if (n >= 0 && n <= ctx.ImportRecCount) {
    // The sides of the file's transfers are paired once, in file order, by the index of lines.
    TImportLineIndex own;
    if (!lines || !lines->Built()) {
      own.Build(ctx);
      lines = &own;
    }
    const int k = lines->TransferPartner(n);
    return k >= 0 && k <= last ? k : -1;
  }
  for (int k = 0; k <= last; ++k)
    if (sameTransfer(k)) return k;
  return -1;
}

}  // namespace

int SameTransferEarlier(const TImportContext& ctx, const ImportRec& rec, int n, const TImportLineIndex* lines) {
  if (rec.EigenRekNr <= 0) return -1;
  return SameTransferBefore(ctx, rec, TLineAccounts(ctx, rec, n, lines), n, lines);
}

void TDoubleWalkMemo::NoteBooked(WOSPointer x) {
  if (x) added_[AmountBits(x->Bedrag)].push_back(x);
}

bool DoubleOS(TImportContext& ctx, const ImportRec& rec, int n, WOSPointer& found, const TWOSDateView* view,
              const TImportLineIndex* lines, const TImportPairing* pairing,
              const std::unordered_set<const Overschrijvingen*>* claimed, TDoubleWalkMemo* memo) {
  found = nullptr;
  bool result = false;
  try {
    if (rec.EigenRekNr <= 0) return false;
    const double days = ctx.DubbeleDagen;
    const TLineAccounts accounts(ctx, rec, n, lines);
    const TImportAccount& own = accounts.Own();
    const TImportAccount& counter = accounts.Counter();
    // The earlier line that tells is the first one of the file.
    const int first = SameTransferBefore(ctx, rec, accounts, n, lines);
    if (first >= 0) {
      const ImportRec& o = ctx.ImportRecs[static_cast<std::size_t>(first)];
      result = true;
      ctx.ImportStatusTekst = "Dubbele overschrijving in importbestand (Gelijk aan regel " + std::to_string(o.Regel) + ")";
      ctx.ImportStatusOmschrijving = o.Omschrijving;
    }
    // The transactions of the book that line `r` may be a double of, latest first: not booked
    // from a line of this file, of its accounts, amount and days. A line without a counter account
    // (costs, card payments, cash) is tested as well: against a transaction of its own account
    // without one, read from a statement of another format (the same month as CAMT.053 and as
    // MT940) or entered by hand; a transaction booked from a statement of the line's own format
    // and account is another line of that statement (the history knows the line's own), so that
    // a day's second coffee of the same price is no double of the first.
    const auto mayBeDouble = [&](const ImportRec& r, const TImportAccount& rOwn, const TImportAccount& rCounter,
                                 WOSPointer x) {
      if (x->Bedrag != r.Bedrag || std::fabs(x->Datum - r.BoekDatum) > days) return false;
      const int side = r.Bij ? x->NaarBron : x->VanBron;
      if (!ctx.book.Bronnen.Valid(side) || ctx.book.Bronnen[side].Rekeningnummer != r.EigenRekNr) return false;
      const bool withCounter = !rCounter.Leeg();
      if (!withCounter && x->ImportBanknummer == r.Formaat) return false;
      // A line of another day, its booking dated near this one's by hand: that line's booking, no
      // double of this one.
      if (CodeOfAnotherLine(r, *x)) return false;
      if (pairing && pairing->Built() ? pairing->Takes(*x, n) : BookedFromLineOf(ctx, *x, r.EigenRekNr, lines))
        return false;
      if (claimed && claimed->count(x) != 0) return false;
      const auto isAccount = [&](const TImportAccount& a) {
        return MaybeSameImportAccount(a, rOwn) || MaybeSameImportAccount(a, rCounter);
      };
      const TImportAccount xOwn = ImportAccountOf(x->IBANRekeningnummer, x->Rekeningnummer);
      const TImportAccount xCounter = ImportAccountOf(x->IBANTegenrekeningnummer, x->Tegenrekeningnummer);
      return withCounter ? isAccount(xOwn) && isAccount(xCounter)
                         : MaybeSameImportAccount(xOwn, rOwn) && xCounter.Leeg();
    };
    const auto candidates = [&](const ImportRec& r, const TImportAccount& rOwn, const TImportAccount& rCounter,
                                std::vector<WOSPointer>& out) {
      out.clear();
      // A transaction dated more than `days` after the line cannot match: with a view the walk
      // starts in front of the first one dated so.
      WOSPointer start = ctx.book.LastWOS();
      if (view && view->Built()) {
        const WOSPointer after = view->FirstAfter(r.BoekDatum + days);
        if (after) start = after->Prev();
      }
      for (WOSPointer x = start; x != nullptr; x = x->Prev()) {
        if (x->Datum <= r.BoekDatum - 3) break;
        if (mayBeDouble(r, rOwn, rCounter, x)) out.push_back(x);
      }
    };
    std::vector<WOSPointer> mine;
    // An equal line of the series walked before (TDoubleWalkMemo): its candidates that may still
    // be a double, when none of the transactions booked since may be one. Only on a book in date
    // order, where the walk reaches every transaction of the line's days.
    TDoubleWalkMemo::TEntry* remembered = nullptr;
    bool walked = false;
    if (memo && claimed && pairing && pairing->Built() && view && view->Built() && view->InOrder() && lines &&
        lines->Built() && n >= 0 && n <= ctx.ImportRecCount && &rec == &ctx.ImportRecs[static_cast<std::size_t>(n)]) {
      if (!memo->counted_) {
        // Which walks more than one line of the file asks for: only those are kept.
        memo->counted_ = true;
        for (int i = 0; i <= ctx.ImportRecCount; ++i)
          ++memo->lines_[WalkKey(ctx.ImportRecs[static_cast<std::size_t>(i)], pairing->FileOf(i), lines->OwnKey(i),
                                 lines->CounterKey(i), days)];
      }
      const uint64_t key = WalkKey(rec, pairing->FileOf(n), accounts.OwnKey(), accounts.CounterKey(), days);
      if (const auto c = memo->lines_.find(key); c != memo->lines_.end() && c->second > 1)
        remembered = &memo->entries_[key];
      if (remembered && remembered->Line >= 0 && SameWalk(ctx, *lines, *pairing, remembered->Line, n)) {
        walked = true;
        const std::vector<WOSPointer>& added = memo->added_[AmountBits(rec.Bedrag)];
        for (std::size_t a = remembered->Seen; a < added.size() && walked; ++a) {
          const WOSPointer x = added[a];
          if (x->Datum > rec.BoekDatum - 3 && mayBeDouble(rec, own, counter, x)) walked = false;
        }
        if (walked)
          for (const WOSPointer x : remembered->Found)
            if (mayBeDouble(rec, own, counter, x)) mine.push_back(x);
      }
    }
    if (!walked) candidates(rec, own, counter, mine);
    if (remembered) {
      remembered->Line = n;
      remembered->Found = mine;
      remembered->Seen = memo->added_[AmountBits(rec.Bedrag)].size();
    }
    if (claimed && !mine.empty()) {
      // The caller pairs one to one: the first transaction no other line stands for.
      found = mine.front();
      ctx.ImportStatusTekst = "Dubbele overschrijving in boekhouding: " + OSDescription(ctx.book, ctx.session, *found);
      ctx.ImportStatusOmschrijving = found->Omschrijving;
      return true;
    }
    if (!mine.empty()) {
      // A transaction of the book stands as the double of one line only: the earlier lines of
      // the same transfer that have one of these transactions as their double each take one.
      std::size_t taken = 0;
      std::vector<WOSPointer> theirs;
      const auto earlierLine = [&](int k) {
        const ImportRec& o = ctx.ImportRecs[static_cast<std::size_t>(k)];
        if (o.EigenRekNr != rec.EigenRekNr || o.Bedrag != rec.Bedrag || o.Bij != rec.Bij) return;
        const TLineAccounts of(ctx, o, k, lines);
        if (!MaybeSameImportAccount(of.Own(), own) || of.Counter().Leeg() != counter.Leeg() ||
            (!counter.Leeg() && !MaybeSameImportAccount(of.Counter(), counter)))
          return;
        candidates(o, of.Own(), of.Counter(), theirs);
        for (const WOSPointer x : theirs)
          if (std::find(mine.begin(), mine.end(), x) != mine.end()) {
            ++taken;
            return;
          }
      };
      const int lastEarlier = std::min(n - 1, ctx.ImportRecCount);
      if (lines && lines->Built()) {
        if (const std::vector<int>* same = lines->Find(accounts.OwnKey(), accounts.CounterKey(), rec.Bedrag))
          for (const int k : *same) {
            if (k > lastEarlier) break;
            earlierLine(k);
          }
      } else {
        for (int k = 0; k <= lastEarlier; ++k) earlierLine(k);
      }
      if (taken < mine.size()) {
        const WOSPointer x = mine[taken];
        found = x;
        ctx.ImportStatusTekst = "Dubbele overschrijving in boekhouding: " + OSDescription(ctx.book, ctx.session, *x);
        ctx.ImportStatusOmschrijving = x->Omschrijving;
        return true;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kImportChecksModule, "DoubleOS", e.what());
  }
  return result;
}

int DoublesBankSource(const Book& book, const ImportRec& rec) {
  const int year = YearOf(rec.BoekDatum);
  int bron = 0;
  for (int b = 1; b <= book.Bronnen.Count(); ++b) {
    const WBronnen& s = book.Bronnen[b];
    if (s.Brontype == 1 && s.ActiveIn(year) && s.Rekeningnummer == rec.EigenRekNr) bron = b;
  }
  return bron;
}

bool DoNotImpDoublesOf(const TImportContext& ctx, int bron) {
  if (bron > 0 && ctx.book.Bronnen.Valid(bron)) {
    const uint8_t flag = ctx.book.Bronnen[bron].DubbeleOSNietImporteren;
    if (flag == 1) return false;
    if (flag == 2) return true;
  }
  return ctx.DubbeleNietImporteren;
}

bool CheckDoNotImpDoubles(TImportContext& ctx, const ImportRec& rec) {
  try {
    return DoNotImpDoublesOf(ctx, DoublesBankSource(ctx.book, rec));
  } catch (const std::exception& e) {
    ReportError(ekFunction, kImportChecksModule, "CheckDoNotImpDoubles", e.what());
    ctx.FormatId = 0;
  }
  return ctx.DubbeleNietImporteren;
}

}  // namespace kv
