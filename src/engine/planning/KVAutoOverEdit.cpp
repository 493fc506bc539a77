/*
 * Holds the state and checks behind an editor for one book year's recurring records. The
 * constructor fixes the year and the current record. Fields then turns that record into control
 * values, and Store takes those values back, compares them with a fresh Fields result, and writes
 * the differences after every check has passed. Select and New call Store on the record being left
 * before they move on, so callers must pass what the controls show at that moment. The state
 * shared between the methods is the year and the index of the current record, where 0 means no
 * record.
 */
#include "engine/planning/KVAutoOverEdit.h"

#include <algorithm>
#include <cmath>

#include "engine/components/controls/TEnterdateState.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KVRemarks.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/tools/documents/KVEditDigiDoc.h"

namespace kv {

namespace {

// Both limits count the chars of a std::string, as substr does when Store cuts the name and the
// mandate.
constexpr std::size_t kAutoOSNaamMax = 60;
constexpr std::size_t kAutoOSMandaatMax = 35;
// End year stored for repetition kind 3, in place of the year of the end date shown.
constexpr int kAutoOSEindJaarOneindig = 2200;

bool AutoOverEditBlank(const std::string& text) { return Trim(text).empty(); }

}  // namespace

std::string AutoOSDuplicateText(const std::string& naam, int year) {
  return "Er bestaat al een Automatische overschrijving met de naam \"" + naam + "\" in " + std::to_string(year) +
         "! Kies een andere naam.";
}

std::string AutoOSOverlapText(const std::string& other, int year, const std::string& edited) {
  return "De Automatische overschrijving \"" + other + "\" uit " + std::to_string(year) + " bevat \"" + edited +
         "\" in zijn naam en heeft dezelfde VanBron en NaarBron.\r\rDe naam van een automatische overschrijving mag "
         "niet overlappen met die van een andere automatische overschrijving indien de VanBron en Naarbron "
         "hetzelfde zijn.\r\rKies een andere naam.";
}

// The year must be set before Names and IndexOf are called, because both filter on it. An invalid
// index falls back to the first name in sorted order, or to 0 when the year has no records.
TAutoOverEdit::TAutoOverEdit(Book& book, Session& session, int index) : book_(book), session_(session) {
  if (index >= 1 && book_.AutoWOS.Valid(index)) {
    current_ = index;
    year_ = book_.AutoWOS[index].Jaar;
  } else {
    year_ = session_.CurBoekjaar;
    const std::vector<std::string> names = Names();
    current_ = names.empty() ? 0 : IndexOf(names.front());
  }
}

std::vector<std::string> TAutoOverEdit::Names() const {
  std::vector<std::string> names;
  for (const AutoOverschrijvingen& r : book_.AutoWOS)
    if (r.Jaar == year_) names.push_back(r.Omschrijving);
  // Upper case is used for comparing only; the names keep their own spelling. Names equal but for
  // case stay in array order.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
  return names;
}

// Any result of the lookup that is not positive becomes 0, so callers need to test only for above
// 0.
int TAutoOverEdit::IndexOf(const std::string& naam) const {
  const int found = FindAutoOSByName(book_, naam, year_);
  return found > 0 ? found : 0;
}

// The result is also the yardstick for Store, which calls this again and compares. Values
// normalised here, such as a PerX of 0 shown as 1 or an unknown kind shown as 2, therefore stay as
// they are in the record until the user changes that field.
TAutoOSFields TAutoOverEdit::Fields(int index) const {
  TAutoOSFields f;
  if (index < 1 || !book_.AutoWOS.Valid(index)) {
    // The whole part of a TDateTime is the day, so floor drops the time of day.
    f.Start = std::floor(session_.Today());
    f.Stop = EncodeDate(year_, 12, 31);
    f.BedragText = FormatFloat("0.00", 0, session_.Regional.UserFormatSettings);
    return f;
  }
  const AutoOverschrijvingen& r = book_.AutoWOS[index];
  f.Naam = r.Omschrijving;
  f.VanBron = r.VanBron;
  f.NaarBron = r.NaarBron;
  f.Modus = r.HerhalingModus == 1 || r.HerhalingModus == 3 ? r.HerhalingModus : 2;
  f.PerX = std::clamp<int>(r.PerX, 1, 12);
  f.Start = AutoOSStartDate(r);
  f.Stop = AutoOSEndDate(r);
  f.BedragText = FormatFloat("0.00", EuroToValuta(session_, session_.InputEuro != 0, r.Bedrag),
                             session_.Regional.UserFormatSettings);
  f.PerMaand = r.PerMaand != 0;
  f.VolAutomatisch = r.VolAutomatisch != 0;
  f.RelatieNummer = r.RelatieNummer;
  f.Variabel = r.Variabel != 0;
  f.MandaatID = r.MandaatID;
  f.Opmerking = GetRemarkText(book_, r.OpmerkingNummer);
  f.OpmerkingenKopieren = r.OpmerkingenKopieren != 0;
  f.DigiDocNr = r.DigiDocNr;
  return f;
}

bool TAutoOverEdit::CanCreate() const { return CountActieveBronnen(book_, session_.CurBoekjaar) >= 2; }

// With 2020 as first book year and a stored start of 3 May 2018, the result is 1 January 2018; a
// stored start in 2021 leaves it at 1 January 2020.
TDateTime TAutoOverEdit::FirstStart(int index) const {
  TDateTime first = EncodeDate(book_.FirstBoekjaar, 1, 1);
  if (index >= 1 && book_.AutoWOS.Valid(index))
    first = std::min(first, EncodeDate(YearOf(AutoOSStartDate(book_.AutoWOS[index])), 1, 1));
  return first;
}

TDateTime TAutoOverEdit::LastStart(int index) const {
  TDateTime last = EncodeDate(year_, 12, 31);
  if (index >= 1 && book_.AutoWOS.Valid(index)) last = std::max(last, AutoOSStartDate(book_.AutoWOS[index]));
  return last;
}

bool TAutoOverEdit::Store(const TAutoOSFields& f) {
  if (current_ < 1 || !book_.AutoWOS.Valid(current_)) return false;
  // Shown as stored: nothing to write (the fields' texts, an amount in two decimals, a remark
  // in its field, would otherwise come back slightly other than they were).
  if (f == Fields(current_)) return true;
  // A failing name is remembered instead of returned at once: the date checks below still run and
  // can add their own message before the flag ends the store.
  bool nameFails = false;
  for (int i = 1; i <= book_.AutoWOS.Count() && !nameFails; ++i) {
    const AutoOverschrijvingen& o = book_.AutoWOS[i];
    if (i != current_ && o.Jaar == year_ && SameText(o.Omschrijving, f.Naam)) {
      ShowWarning(AutoOSDuplicateText(f.Naam, year_));
      nameFails = true;
    }
  }
  // A booking is recognised by the name in its description: another record on the same sources
  // whose name holds the edited one would claim this one's bookings.
  const std::string edited = AnsiUpperCase(f.Naam);
  // An example is renaming a record to "Huur" while "HUUR garage" exists on the same two sources.
  // An empty name is skipped because find matches an empty string in every name; it gets its own
  // message below.
  for (int i = 1; i <= book_.AutoWOS.Count() && !nameFails && !f.Naam.empty(); ++i) {
    const AutoOverschrijvingen& o = book_.AutoWOS[i];
    if (i != current_ && o.Jaar == year_ && o.VanBron == f.VanBron && o.NaarBron == f.NaarBron &&
        AnsiUpperCase(o.Omschrijving).find(edited) != std::string::npos) {
      ShowWarning(AutoOSOverlapText(o.Omschrijving, year_, f.Naam));
      nameFails = true;
    }
  }
  // Kind 3 runs without an end, so its end date is not compared. For the other kinds the end must
  // lie strictly after the start.
  if (f.Modus != 3 && !(f.Stop > f.Start)) {
    ShowError("De einddatum mag niet voor de startdatum vallen! Wijzigingen niet opgeslagen!");
    return false;
  }
  // A record belongs to its book year: it starts in that year at the latest, and a yearly
  // period lies within it.
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  const TDateTime yearStart = EncodeDate(year_, 1, 1), yearEnd = EncodeDate(year_, 12, 31);
  // With editor year 2024 and first book year 2021, kind 2 must start in 2024, while kinds 1 and 3
  // may start from 1 January 2021, or earlier when the stored record itself does.
  const TDateTime firstStart = f.Modus == 2 ? yearStart : std::min(FirstStart(current_), yearStart);
  if (f.Start > yearEnd || f.Start < firstStart) {
    ShowWarning(DateOutOfRangeText(FormatDateTime(fs.ShortDateFormat, f.Start, fs), firstStart, yearEnd, fs));
    return false;
  }
  if (f.Modus == 2 && f.Stop > yearEnd) {
    ShowWarning(DateOutOfRangeText(FormatDateTime(fs.ShortDateFormat, f.Stop, fs), yearStart, yearEnd, fs));
    return false;
  }
  if (f.Naam.empty()) {
    ShowWarning("De omschrijving moet minstens 1 teken lang zijn! Wijzigingen niet opgeslagen!");
    return false;
  }
  if (nameFails) return false;
  if (f.VanBron == f.NaarBron) {
    ShowWarning("De Van- en Naarbron mogen niet gelijk zijn!");
    return false;
  }
  // The record keeps the document's number in 16 bits: a larger one would name another document.
  if (!DigiDocLinkFits(f.DigiDocNr)) return false;
  // Only what the user changed is written: a field shown as stored keeps its bytes (an amount
  // of more than two decimals, a remark longer than its field, a date outside today's ranges).
  const TAutoOSFields was = Fields(current_);
  // An amount typed that is no amount is refused with the field's name before anything is
  // written.
  double bedrag = 0;
  // The parsed amount is used further down under the same condition, so an unchanged text never
  // overwrites the stored amount with the initial 0.
  if (f.BedragText != was.BedragText && !ReadNumberField(f.BedragText, {.Name = "Bedrag"}, fs, bedrag)) return false;
  AutoOverschrijvingen& r = book_.AutoWOS[current_];
  if (f.Naam != was.Naam) r.Omschrijving = f.Naam.substr(0, kAutoOSNaamMax);
  r.VanBron = static_cast<uint16_t>(f.VanBron);
  r.NaarBron = static_cast<uint16_t>(f.NaarBron);
  if (f.PerMaand != was.PerMaand) r.PerMaand = f.PerMaand ? 1 : 0;
  if (f.Start != was.Start) {
    r.StartJaar = static_cast<uint16_t>(YearOf(f.Start));
    r.StartMaand = static_cast<uint8_t>(MonthOf(f.Start));
    r.StartDag = static_cast<uint8_t>(DayOf(f.Start));
  }
  // A change of kind alone also rewrites the end date, so that leaving kind 3 replaces the year
  // 2200 by the year shown.
  if (f.Stop != was.Stop || f.Modus != was.Modus) {
    r.EindJaar = static_cast<uint16_t>(YearOf(f.Stop));
    r.EindMaand = static_cast<uint8_t>(MonthOf(f.Stop));
    r.EindDag = static_cast<uint8_t>(DayOf(f.Stop));
    // Kind 0, no button selected, leaves the stored kind as it was.
    if (f.Modus >= 1 && f.Modus <= 3) r.HerhalingModus = static_cast<uint8_t>(f.Modus);
    // Must come after the year has been set from the end date: an end of 31 December 2024 is
    // stored as 31 December 2200.
    if (f.Modus == 3) r.EindJaar = kAutoOSEindJaarOneindig;
  }
  if (f.PerX != was.PerX) r.PerX = static_cast<uint8_t>(std::clamp(f.PerX, 1, 12));
  // Reverses the conversion in Fields and must use the same InputEuro setting.
  if (f.BedragText != was.BedragText) r.Bedrag = ValutaToEuro(session_, session_.InputEuro != 0, bedrag);
  r.VolAutomatisch = f.VolAutomatisch ? 1 : 0;
  r.RelatieNummer = f.RelatieNummer;
  r.Variabel = f.Variabel ? 1 : 0;
  if (f.MandaatID != was.MandaatID) r.MandaatID = f.MandaatID.substr(0, kAutoOSMandaatMax);
  if (f.Opmerking != was.Opmerking) {
    // Blanking a remark deletes it and sets the number to 0; the code below then finds number 0
    // with blank text and stores nothing. A new text with number 0 gets a new remark, whose number
    // is kept.
    if (r.OpmerkingNummer > 0 && AutoOverEditBlank(f.Opmerking)) {
      DeleteRemark(book_, r.OpmerkingNummer);
      book_.AutoWOS[current_].OpmerkingNummer = 0;
    }
    AutoOverschrijvingen& stored = book_.AutoWOS[current_];
    if (stored.OpmerkingNummer != 0)
      StoreRemark(book_, stored.OpmerkingNummer, f.Opmerking);
    else if (!AutoOverEditBlank(f.Opmerking))
      stored.OpmerkingNummer = StoreRemark(book_, 0, f.Opmerking);
  }
  AutoOverschrijvingen& stored = book_.AutoWOS[current_];
  stored.OpmerkingenKopieren = f.OpmerkingenKopieren ? 1 : 0;
  stored.DigiDocNr = static_cast<uint16_t>(f.DigiDocNr);
  // Sent after the last write, so listeners find the complete record. The early return for
  // unchanged fields skips it.
  NotifyRecordsChanged(book_, TRecordKind::Recurring);
  return true;
}

// The name is looked up after the store, which may have renamed the current record. An unknown
// name leaves the current record in place and still returns true.
bool TAutoOverEdit::Select(const std::string& naam, const TAutoOSFields& shown) {
  if (current_ >= 1 && !Store(shown)) return false;
  const int index = IndexOf(naam);
  if (index > 0) current_ = index;
  return true;
}

bool TAutoOverEdit::New(const TAutoOSFields& shown, int naarBronDefault) {
  // Declared outside the loop, so a refused name is passed into the next question.
  std::string naam;
  for (;;) {
    if (!InputText("Nieuwe Automatische Overschrijving", "Geef de omschrijving", naam,
                   static_cast<uint8_t>(kAutoOSNaamMax)))
      return false;
    if (naam.empty()) continue;
    if (IndexOf(naam) > 0) {
      ShowWarning(AutoOSDuplicateText(naam, year_));
      continue;
    }
    break;
  }
  // A current record that cannot be stored keeps its stored values; the new one comes all the same.
  if (current_ >= 1) Store(shown);
  AutoOverschrijvingen r;
  r.Jaar = static_cast<uint16_t>(year_);
  r.Omschrijving = naam;
  // A negative default source would wrap to a large number in the unsigned field, hence the floor
  // of 0.
  r.VanBron = static_cast<uint16_t>(std::max(book_.Opties.Standardbron, 0));
  r.NaarBron = static_cast<uint16_t>(naarBronDefault > 0 ? naarBronDefault : book_.Opties.Standardbron);
  r.StartMaand = 1;
  r.StartDag = 1;
  r.StartJaar = static_cast<uint16_t>(year_);
  r.EindDag = 31;
  r.EindMaand = 12;
  r.EindJaar = static_cast<uint16_t>(year_);
  r.HerhalingModus = 2;
  r.PerX = 1;
  r.PerMaand = 1;
  current_ = book_.AutoWOS.Add(r);
  NotifyRecordsChanged(book_, TRecordKind::Recurring);
  return true;
}

bool TAutoOverEdit::Delete() {
  if (book_.AutoWOS.Count() < 1 || current_ < 1) return false;
  if (!AskConfirmation("Automatische Overschrijving wordt verwijderd! Doorgaan?")) return false;
  book_.AutoWOS.Delete(current_);
  NotifyRecordsChanged(book_, TRecordKind::Recurring);
  const std::vector<std::string> names = Names();
  // The old index no longer stands for the deleted record, so the current one is looked up afresh.
  current_ = names.empty() ? 0 : IndexOf(names.front());
  return true;
}

}  // namespace kv
