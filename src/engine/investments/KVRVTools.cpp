/*
 * Keeps two flat lists, history headings and dated rates, tied together by Nummer, and moves them
 * between a text file and a working copy of one history. GetRentes and GetRenteHint read the file
 * on first use; WriteRentes and DeleteHistory do not, so the lists must be loaded before either is
 * called. Those two set Changed, and without it StoreRentes writes nothing. Rates of one history
 * must stay in date order, because the lookup for the hint takes the last one that fits.
 */
#include "engine/investments/KVRVTools.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/KVBook.h"
#include "engine/core/KVTextFile.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kRVToolsModule = "KV_RVTools";

// A bad line of the interest file: reading stops there.
struct TRentesLineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Checks the range before the callers narrow the result to 16 or 8 bits; without it 65536 would
// silently become 0 in a uint16_t. Text that is no integer throws as well, which ends the reading
// of the file.
int RentesIntField(const std::string& field, int maxValue) {
  int32_t v = 0;
  if (!TryStrToInt(field, v)) throw TRentesLineError("'" + field + "' is geen geldige integerwaarde");
  if (v < 0 || v > maxValue)
    throw TRentesLineError("Waarde " + field + " valt buiten het bereik 0.." + std::to_string(maxValue));
  return v;
}

float RentesRateField(const std::string& field, const TFormatSettings& fs) {
  double v = 0;
  // The reader's warning names the field; the report that follows has no message of its own.
  if (!ParseNumber(field, v, true, fs)) throw TRentesLineError("");
  return static_cast<float>(v);
}

const char* RentesBoolText(bool b) { return b ? "TRUE" : "FALSE"; }

}  // namespace

// A term of 2 with DepMaanden false gives 24 months. A time of day in Datum is dropped first, so
// the end is a whole day.
TDateTime AddDepositoPeriod(const RenteRec& rate) {
  const int months = rate.DepMaanden ? rate.DepPeriode : rate.DepPeriode * 12;
  return IncMonth(std::floor(rate.Datum), months);
}

// Takes the n-th root of the yearly growth to get the rate per payout, then multiplies by n. With
// eff 12.6825 and n 12 the monthly growth is 1.01, so the result is 12. An n below 1 counts as 1,
// which avoids dividing by zero and makes both rates equal.
double NomFromEff(double eff, int n) {
  if (n < 1) n = 1;
  return (std::pow(1 + eff / 100, 1.0 / n) - 1) * n * 100;
}

// Compounds the rate per payout n times: nom 8 with n 4 gives 1.02 to the fourth power, about
// 8.243 percent.
double EffFromNom(double nom, int n) {
  if (n < 1) n = 1;
  return (std::pow(1 + nom / (100.0 * n), n) - 1) * 100;
}

// Unsaved changes are dropped here along with the lists, so StoreRentes has to run before this
// when they matter.
void TRenteHistories::Forget() {
  loaded_ = kRentesNotRead;
  loadFailed_ = false;
  SpaarRekArray.clear();
  RenteArray.clear();
  // One default record stays at index 0, so that VerloopCount gives 0 and not -1.
  Verloop.assign(1, RenteRec{});
  RVNaam.clear();
  RVOpmerking.clear();
  Changed = false;
}

// The pointer goes into SpaarRekArray and is no longer valid once a heading is added or removed.
// The file is not read here.
const SpaarReks* TRenteHistories::History(uint16_t nummer) const {
  for (const SpaarReks& s : SpaarRekArray)
    if (s.Nummer == nummer) return &s;
  return nullptr;
}

int TRenteHistories::LoadRentes() {
  SpaarRekArray.clear();
  RenteArray.clear();
  RVNaam.clear();
  RVOpmerking.clear();
  Changed = false;
  loadFailed_ = false;
  const std::string file = FileName();
  std::error_code ec;
  // A missing file returns the same code as a failed one but leaves loadFailed_ false, so
  // StoreRentes later creates it without asking.
  if (!std::filesystem::exists(file, ec)) return kRentesMissingOrFailed;
  // The numbers of the file are read with "." and "," alike.
  const TFormatSettings fs = DutchFormatSettings();
  try {
    const std::vector<std::string> lines = ReadTextFileLines(file);
    uint16_t current = 0;
    for (const std::string& line : lines) {
      if (line.empty()) continue;
      const char c = line[0];
      if (c == '#') {
        current = static_cast<uint16_t>(RentesIntField(line.substr(1), 65535));
        SpaarRekArray.push_back(SpaarReks{current, "", ""});
      } else if (c == '^') {
        if (!SpaarRekArray.empty()) SpaarRekArray.back().Opmerking = line.substr(1);
      } else if (c == '$') {
        if (!SpaarRekArray.empty()) SpaarRekArray.back().Naam = line.substr(1);
      } else {
        // A rate line holds tab-separated fields that are taken off the front of rest one by one.
        // For example 45292, 2.50, 2.47, 1 and 12 mean 1 January 2024, 2.5% effective, 2.47%
        // nominal, entered as effective, with 12 payouts a year.
        std::string rest = line, field;
        RenteRec r;
        r.Nummer = current;
        NextField(rest, field, '\t');
        int32_t day = 0;
        if (!TryStrToInt(field, day)) throw TRentesLineError("'" + field + "' is geen geldige integerwaarde");
        r.Datum = day;
        NextField(rest, field, '\t');
        r.RenteEff = RentesRateField(field, fs);
        NextField(rest, field, '\t');
        r.RenteNom = RentesRateField(field, fs);
        NextField(rest, field, '\t');
        r.Effectief = field == "1";
        NextField(rest, field, '\t');
        r.AantUitk = static_cast<uint16_t>(RentesIntField(field, 65535));
        // A line may end after the payouts; it then describes an ordinary rate without a deposit.
        if (rest.empty()) {
          r.Deposito = false;
          r.DepMaanden = false;
          r.DepPeriode = 1;
          r.RenteVrijEinde = false;
        } else {
          NextField(rest, field, '\t');
          // Only the exact text TRUE counts; other text reads as false without an error.
          r.Deposito = field == "TRUE";
          NextField(rest, field, '\t');
          r.DepMaanden = field == "TRUE";
          NextField(rest, field, '\t');
          r.DepPeriode = static_cast<uint8_t>(RentesIntField(field, 255));
          NextField(rest, field, '\t');
          r.RenteVrijEinde = field == "TRUE";
        }
        // Added only after every field was accepted, so a bad line leaves no half-filled rate
        // behind.
        RenteArray.push_back(r);
      }
    }
  } catch (const std::exception& e) {
    // What was read before the bad line stays in the lists.
    loadFailed_ = true;
    ReportError(ekRead, kRVToolsModule, "LoadRentes", e.what(), file);
    return kRentesMissingOrFailed;
  }
  return kRentesRead;
}

// A missing or failed file is recorded too, so it is not read again at each call but only after
// Forget.
void TRenteHistories::EnsureLoaded() {
  if (loaded_ == kRentesNotRead) loaded_ = LoadRentes();
}

// A file that fails to load does not make this false, since LoadRentes reports the error itself;
// the working copy then holds what was read. Number 0 gives an empty working copy.
bool TRenteHistories::GetRentes(uint16_t nummer) {
  try {
    EnsureLoaded();
    RVNaam.clear();
    RVOpmerking.clear();
    for (const SpaarReks& s : SpaarRekArray)
      if (s.Nummer == nummer) {
        RVNaam = s.Naam;
        RVOpmerking = s.Opmerking;
      }
    Verloop.assign(1, RenteRec{});
    if (nummer == 0) return true;
    for (const RenteRec& r : RenteArray)
      if (r.Nummer == nummer) Verloop.push_back(r);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekFunction, kRVToolsModule, "GetRentes", e.what());
    return false;
  }
}

// Replaces the history as a whole: its old rates go and those of Verloop are appended in their
// order. Each rate keeps its own Nummer, which must already equal nummer.
void TRenteHistories::WriteRentes(uint16_t nummer) {
  try {
    Changed = true;
    bool found = false;
    for (SpaarReks& s : SpaarRekArray)
      if (s.Nummer == nummer) {
        s.Opmerking = RVOpmerking;
        s.Naam = RVNaam;
        found = true;
      }
    // The fields are filled by position, so the remark has to come before the name, as in
    // SpaarReks.
    if (!found) SpaarRekArray.push_back(SpaarReks{nummer, RVOpmerking, RVNaam});
    std::erase_if(RenteArray, [nummer](const RenteRec& r) { return r.Nummer == nummer; });
    // Starts at 1 because index 0 is the zero rate, which does not belong in the file.
    for (std::size_t i = 1; i < Verloop.size(); ++i) RenteArray.push_back(Verloop[i]);
  } catch (const std::exception& e) {
    ReportError(ekFunction, kRVToolsModule, "WriteRentes", e.what());
  }
}

// When the user declines or the write fails, Changed stays set and the next call tries again.
bool TRenteHistories::StoreRentes(const TFormatSettings& fs) {
  if (!Changed) return true;
  const std::string file = FileName();
  if (loadFailed_ &&
      !AskConfirmation("Het renteverloopbestand \"" + file +
                       "\" kon niet helemaal gelezen worden. Opslaan vervangt het door wat gelezen is met uw "
                       "wijzigingen; het oude bestand blijft bewaard als \".bak\".\r"
                       "Wilt u het renteverloopbestand overschrijven?"))
    return false;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    // The extension is replaced, not added, and a copy from an earlier store is overwritten.
    const std::string bak = std::filesystem::path(file).replace_extension(".bak").string();
    try {
      std::filesystem::copy_file(file, bak, std::filesystem::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
      ReportError(ekWrite, kRVToolsModule, "StoreRentes", e.what(), bak, "Error bij Backup maken.");
    }
  }
  // The whole text is built in memory before the file is touched.
  std::string text;
  auto line = [&text](const std::string& s) { text += Utf8ToCp1252(s) + "\r\n"; };
  for (const SpaarReks& s : SpaarRekArray) {
    line("#" + std::to_string(s.Nummer));
    line("$" + s.Naam);
    if (!s.Opmerking.empty()) line("^" + s.Opmerking);
    // Groups the rates under their heading wherever they stand in RenteArray, and keeps their
    // order within the history.
    for (const RenteRec& r : RenteArray) {
      if (r.Nummer != s.Nummer) continue;
      // The order of these nine fields must match the one LoadRentes reads. The date is written as
      // a whole day number.
      line(std::to_string(static_cast<int64_t>(std::floor(r.Datum))) + "\t" + FloatToTextN(2, r.RenteEff, fs) + "\t" +
           FloatToTextN(2, r.RenteNom, fs) + "\t" + (r.Effectief ? "1" : "0") + "\t" + std::to_string(r.AantUitk) +
           "\t" + RentesBoolText(r.Deposito) + "\t" + RentesBoolText(r.DepMaanden) + "\t" +
           std::to_string(r.DepPeriode) + "\t" + RentesBoolText(r.RenteVrijEinde));
    }
  }
  try {
    WriteFileSafely(file, text);
  } catch (const std::exception& e) {
    ReportError(ekWrite, kRVToolsModule, "StoreRentes", e.what(), file);
    return false;
  }
  // Cleared only after a successful write: file and lists now agree, so a later store need not
  // ask.
  Changed = false;
  loadFailed_ = false;
  return true;
}

std::string TRenteHistories::GetRenteHint(uint16_t nummer, int year, const std::string& separator, TDateTime today,
                                          const TFormatSettings& fs) {
  try {
    EnsureLoaded();
    if (nummer == 0 || RenteArray.empty()) return "";
    // For the current year the reference day is today; for another year it is 1 January of the
    // next, so 2022 gives 1 January 2023.
    const TDateTime ref = year == YearOf(today) ? std::floor(today) : EncodeDate(year + 1, 1, 1);
    const RenteRec* inForce = nullptr;
    // The last match wins without comparing dates, which relies on the date order within the
    // history.
    for (const RenteRec& r : RenteArray)
      if (r.Nummer == nummer && r.Datum <= ref) inForce = &r;
    if (!inForce) return "";
    std::string text = FloatToTextDec(2, inForce->RenteEff, fs) + "% rente sinds " +
                       FormatDateTime(fs.ShortDateFormat, inForce->Datum, fs);
    if (inForce->Deposito)
      text += separator + "Deposito: " + std::to_string(inForce->DepPeriode) + " " +
              (inForce->DepMaanden ? "maanden" : "jaren") + " tot " +
              FormatDateTime(fs.ShortDateFormat, AddDepositoPeriod(*inForce), fs);
    return text;
  } catch (const std::exception&) {
    return "Error Hint";
  }
}

// Sources are detached first, by setting their number to 0, so none is left pointing to a removed
// history. The listeners are told last, when lists and sources agree again.
void TRenteHistories::DeleteHistory(uint16_t nummer, Book& book) {
  for (int b = 1; b <= book.Bronnen.Count(); ++b)
    if (book.Bronnen[b].Spaarrekeningnummer == nummer) book.Bronnen[b].Spaarrekeningnummer = 0;
  std::erase_if(RenteArray, [nummer](const RenteRec& r) { return r.Nummer == nummer; });
  std::erase_if(SpaarRekArray, [nummer](const SpaarReks& s) { return s.Nummer == nummer; });
  Changed = true;
  Verloop.assign(1, RenteRec{});
  RVNaam.clear();
  RVOpmerking.clear();
  NotifyRecordsChanged(book, TRecordKind::Sources);
}

// An invalid source is ignored without a notification. Whether history nummer exists is not
// checked.
void SetRenteVerloop(Book& book, int bron, uint16_t nummer) {
  if (!book.Bronnen.Valid(bron)) return;
  book.Bronnen[bron].Spaarrekeningnummer = nummer;
  NotifyRecordsChanged(book, TRecordKind::Sources);
}

}  // namespace kv
