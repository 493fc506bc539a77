/*
 * Rounds, converts and formats amounts, judges typed numbers and builds the regional settings for
 * program start. Amounts come in as euro except in ValutaToEuro, and a false `euro` takes a
 * routine through the session's GuldenRate. A typed number passes from InputNumberField to
 * ReadNumberField to NumberFieldRefusal, which only composes the refusal text; ReadNumberField
 * shows it. The FormatBedrag routines all end in FormatBedragIn, so the decimals and separators of
 * an amount are settled there.
 */
#include "engine/core/KVRegional.h"

#include <cmath>

#include "engine/core/KVSession.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/core/records/belegingsfondsen.h"

namespace kv {

namespace {

std::size_t Occurrences(const std::string& text, char c) {
  std::size_t n = 0;
  for (char x : text) n += (x == c);
  return n;
}

// When the locale writes dates with another separator than it reports, the separator becomes
// the one of "/", "." and blank that the text holds more often than each other candidate,
// else "-" when the text holds one at all.
char CheckedDateSeparator(const TFormatSettings& fs, TDateTime today) {
  const std::string text = FormatDateTime(fs.ShortDateFormat, today, fs);
  // The reported separator stands as soon as the text holds it once; the counts only matter when
  // it is absent.
  if (text.find(fs.DateSeparator) != std::string::npos) return fs.DateSeparator;
  const char candidates[4] = {'/', '.', ' ', '-'};
  std::size_t count[4];
  for (int k = 0; k < 4; ++k) count[k] = Occurrences(text, candidates[k]);
  // A candidate must beat all three others strictly, so a tie rules out both. With "/" reported
  // and the format "dd-mm-yyyy" the counts are 0, 0, 0 and 2: none of the first three wins and "-"
  // is returned below.
  for (int k = 0; k < 3; ++k) {
    bool wins = true;
    for (int other = 0; other < 4; ++other)
      if (other != k && count[k] <= count[other]) wins = false;
    if (wins) return candidates[k];
  }
  if (count[3] > 0) return '-';
  return fs.DateSeparator;
}

}  // namespace

TRegionalSettings StartRegional(const TFormatSettings& locale, TDateTime today) {
  TRegionalSettings r;
  r.UserFormatSettings = locale;
  r.ShortDateFormatSep = locale.ShortDateFormat;
  for (char& c : r.ShortDateFormatSep)
    if (c == '/') c = locale.DateSeparator;
  r.UserFormatSettings.DateSeparator = CheckedDateSeparator(locale, today);
  return r;
}

const char* const kBedragBuitenGrens =
    "Het bedrag is geen geldig getal of is te groot! Een bedrag moet liggen tussen -1.000.000.000.000 en "
    "1.000.000.000.000.";

bool IsValidBedrag(double x) { return std::fabs(x) <= kMaxBedrag; }  // false for NaN as well

bool CheckBedrag(double x) {
  if (IsValidBedrag(x)) return true;
  ShowWarning(kBedragBuitenGrens);
  return false;
}

std::string NumberFieldRefusal(const std::string& text, const TNumberField& field, const TFormatSettings& fs,
                               double& value) {
  const std::string veld = "Het veld \"" + field.Name + "\"";
  if (Trim(text).empty()) {
    if (!field.MayBeEmpty) return veld + " is leeg. Vul een getal in.";
    // IfEmpty is handed over as it is, without the range test further down.
    value = field.IfEmpty;
    return "";
  }
  double v = 0;
  // The isfinite test has to come before the range test: every comparison with NaN is false, so
  // NaN would pass as lying within the range.
  if (!ParseFieldNumber(text, field.Whole ? 0 : field.Decimals, v, fs) || !std::isfinite(v))
    return veld + " bevat geen geldig getal: \"" + text + "\".";
  // 12 equals its truncated value and passes, 12.5 becomes 12 and is refused.
  if (field.Whole && v != std::trunc(v)) return veld + " vraagt een geheel getal: \"" + text + "\".";
  // With Max 100, BelowMax refuses 100 itself but takes 99.99; the message then says "tot" instead
  // of "tot en met".
  if (v < field.Min || v > field.Max || (field.BelowMax && v == field.Max)) {
    const std::string picture = field.Whole ? "#,##0" : "#,##0.########";
    return veld + " vraagt een getal van " + FormatFloat(picture, field.Min, fs) +
           (field.BelowMax ? " tot " : " tot en met ") + FormatFloat(picture, field.Max, fs) + ": \"" + text +
           "\" valt daarbuiten.";
  }
  value = v;
  return "";
}

std::string NumberFieldRefusal(const std::string& text, const TNumberField& field, const TFormatSettings& fs) {
  double unused = 0;
  return NumberFieldRefusal(text, field, fs, unused);
}

bool ReadNumberField(const std::string& text, const TNumberField& field, const TFormatSettings& fs, double& value) {
  // `value` is written only when the refusal is empty, so a caller's old figure survives a refused
  // entry.
  if (const std::string refusal = NumberFieldRefusal(text, field, fs, value); !refusal.empty()) {
    ShowWarning(refusal);
    return false;
  }
  return true;
}

bool InputNumberField(const std::string& caption, const std::string& prompt, std::string& text, uint8_t maxLength,
                      const TNumberField& field, const TFormatSettings& fs, double& value) {
  // The same `text` goes back into each new question. Cancelling returns before anything is
  // parsed, which leaves `value` untouched.
  do {
    if (!InputText(caption, prompt, text, maxLength)) return false;
  } while (!ReadNumberField(text, field, fs, value));
  return true;
}

double Round2Decimals(double x) { return RoundToDecimals(2, x); }

double Round4Decimals(double x) { return RoundToDecimals(4, x); }

double Trunc2Decimals(double x) { return TruncToDecimals(2, x); }

double RoundInValuta(const Session& session, bool euro, double x) {
  if (euro) return Round2Decimals(x);
  const double rate = session.Regional.GuldenRate;
  // Rounding is done in guilders, so the euro result may have more than two decimals: at rate
  // 2.20371, 10 euro is 22.0371, rounds to 22.04 and returns as about 10.0013. The rate must not
  // be zero.
  return Round2Decimals(x * rate) / rate;
}

double TruncInValuta(const Session& session, bool euro, double x) {
  if (euro) return Trunc2Decimals(x);
  const double rate = session.Regional.GuldenRate;
  // The same 10 euro is cut to 22.03 guilders here and returns as about 9.9968.
  return Trunc2Decimals(x * rate) / rate;
}

double EuroToValuta(const Session& session, bool euro, double x) {
  return euro ? x : x * session.Regional.GuldenRate;
}

double ValutaToEuro(const Session& session, bool euro, double x) {
  return euro ? x : x / session.Regional.GuldenRate;
}

std::string ValutaSymbol(const Session& session, bool euro) {
  return euro ? session.Regional.EuroSymbol : session.Regional.OldValutaSymbol;
}

std::string FormatBedrag(const Session& session, double x) {
  // Any ValutaMode other than 0 means euro.
  return FormatBedragIn(session, session.ValutaMode != 0, x);
}

std::string FormatBedragIn(const Session& session, bool euro, double x) {
  return FormatFloat("#,##0.00", EuroToValuta(session, euro, x), session.Regional.UserFormatSettings);
}

std::string FormatBedragValuta(const Session& session, double x) {
  return FormatBedragValutaIn(session, session.ValutaMode != 0, x);
}

std::string FormatBedragValutaIn(const Session& session, bool euro, double x) {
  return ValutaSymbol(session, euro) + " " + FormatBedragIn(session, euro, x);
}

std::string FormatKoers(const Session& session, const belegingsfondsen& fund, bool euro, double x) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  // A bond price is a fraction of 1, so `euro` plays no part: 0.9875 with two price decimals is
  // written as 98.75 %, with the user's decimal separator.
  if (fund.Obligatie) return FloatToTextDec(fund.DecimalenKoers, x * 100, fs) + " %";
  return ValutaSymbol(session, euro) + " " + FloatToTextDec(fund.DecimalenKoers, EuroToValuta(session, euro, x), fs);
}

}  // namespace kv
