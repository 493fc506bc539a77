/*
 * Keeps the period and options of a year overview consistent and derives from them, with the
 * grids, what to caption, open and print. The state comes in through ReadJaarOverzichtFormData and
 * goes out through WriteJaarOverzichtFormData; mode switches and period changes in between work on
 * the same TJaarOverzichtState. JOApplyMode makes the shown period out of the book year or the own
 * period, while JOPeriodChanged goes the other way and keeps a changed period as the own one. The
 * drill-down functions combine that state with the grid's row or selection and return a request;
 * they open nothing themselves.
 */
#include "engine/overviews/KVJaarOverzicht.h"

#include <algorithm>
#include <exception>

#include "engine/components/grid/KVCellValue.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVFormDataWords.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVBHOverzichtPrint.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVInOutNames.h"

namespace kv {

namespace {

// These positions are the layout of entries already stored, so renumbering them would misread old
// entries. A date takes three words, and the sort memory six.
enum TJOWord : int {
  jwNetto = 0,
  jwOSBinnenGroep = 1,
  jwLeftPanelWidth = 3,
  jwBoekjaarMarker = 4,
  jwBoekjaar = 5,
  jwDecimalen = 6,
  jwOwnStart = 7,   // year, month, day
  jwOwnEnd = 10,    // year, month, day
  jwOwnEndToday = 13,
  jwSort = 14,      // .. 19
  jwSortMarker = 20,
  jwUseGroups = 21,
};

TDateTime JOYearStart(int year) { return EncodeDate(year, 1, 1); }
TDateTime JOYearEnd(int year) { return EncodeDate(year, 12, 31); }

// The period of the mode, its end not after today.
void JOApplyMode(TJaarOverzichtState& s, int cur, TDateTime today) {
  if (s.Boekjaar) {
    s.StartDate = JOYearStart(cur);
    s.EndDate = JOYearEnd(cur);
  } else {
    s.StartDate = s.OwnStartDate;
    s.EndDate = s.OwnEndDate;
  }
  // The cap comes first and the start is repaired after it. With book year 2025 and today 10 March
  // 2024 the end becomes 10 March 2024, which lies before 1 January 2025, so the start moves to 1
  // March 2024. The period is thus never reversed.
  if (DateOf(today) < s.EndDate) s.EndDate = DateOf(today);
  if (s.StartDate > s.EndDate) s.StartDate = EncodeDate(YearOf(s.EndDate), MonthOf(s.EndDate), 1);
}

std::string JOCellText(const TKVGridModel& g, int col, int shownRow) {
  if (col < 0 || col >= g.GetColumns() || shownRow < 0 || shownRow >= g.GetRows()) return "";
  // shownRow is a place on the screen; GetDataRow turns it into the stored row, which differs once
  // the grid is sorted.
  return VarToStr(g.CellData(col, g.GetDataRow(shownRow)), g.FormatSettings);
}

std::string JODateText(const Session& session, TDateTime d) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return FormatDateTime(fs.ShortDateFormat, d, fs);
}

TBHDrillDown JOOpen(bool isBron, int index, TDateTime from, TDateTime to) {
  TBHDrillDown d;
  d.IsBron = isBron;
  d.Index = index;
  d.From = from;
  d.To = to;
  // An index of 0 or less becomes a request that opens nothing, so callers can pass the result of
  // a failed name lookup straight in.
  d.Kind = index > 0 ? TBHDrillDown::Open : TBHDrillDown::None;
  return d;
}

}  // namespace

int TJaarOverzichtState::StartYear() const { return YearOf(StartDate); }
int TJaarOverzichtState::StartMonth() const { return MonthOf(StartDate); }
int TJaarOverzichtState::EndYear() const { return YearOf(EndDate); }
int TJaarOverzichtState::EndMonth() const { return MonthOf(EndDate); }
int TJaarOverzichtState::MonthCount() const {
  // Counts months across years: November 2023 to February 2024 is 24290 - 24287 + 1 = 4.
  return (EndYear() * 12 + EndMonth()) - (StartYear() * 12 + StartMonth()) + 1;
}

void ReadJaarOverzichtFormData(const TFormDataEntry& e, TJaarOverzichtState& s, int cur, TDateTime today) {
  today = DateOf(today);
  // Set before anything is read, so that the book year remains when the stored dates turn out
  // unusable.
  s.OwnStartDate = JOYearStart(cur);
  s.OwnEndDate = JOYearEnd(cur);
  if (e[kFdInUse] != 1) {
    // Nothing stored: the current book year, the mode off, the grids' own 2 decimals.
    s.Boekjaar = false;
    s.Decimalen = true;
    s.LeftPanelWidth = 450;
    s.SortStored = false;
    JOApplyMode(s, cur, today);
    return;
  }
  s.Netto = FormDataWordOn(e, jwNetto);
  s.OSBinnenGroep = FormDataWordOn(e, jwOSBinnenGroep);
  s.LeftPanelWidth = std::max(20, static_cast<int>(FormDataWord(e, jwLeftPanelWidth)));
  s.Decimalen = FormDataWordOn(e, jwDecimalen);
  s.UseGroups = FormDataWordOn(e, jwUseGroups);
  TDateTime start = 0, end = 0;
  const bool startOk = FormDataWordDate(e, jwOwnStart, start);
  // The "today" word goes before the stored end date, which is then not even read. A period that
  // ended today when it was stored so ends on the current day when read later.
  const bool endOk = FormDataWordOn(e, jwOwnEndToday) || FormDataWordDate(e, jwOwnEnd, end);
  if (FormDataWordOn(e, jwOwnEndToday)) end = today;
  // Both dates are taken or neither; a stored start is never paired with the default end.
  if (startOk && endOk && start <= end) {
    s.OwnStartDate = start;
    s.OwnEndDate = end;
  }
  // Without the marker the stored mode word is ignored and the opener's wish decides alone. With
  // it, either one is enough: stored off and OpenBoekjaar on gives on.
  s.Boekjaar = FormDataWord(e, jwBoekjaarMarker) == kJaarOverzichtMarker
                   ? FormDataWordOn(e, jwBoekjaar) || s.OpenBoekjaar
                   : s.OpenBoekjaar;
  // The sort words count only behind their own marker; without it TabSortSettings keeps the values
  // it had.
  s.SortStored = FormDataWord(e, jwSortMarker) == kJaarOverzichtMarker;
  if (s.SortStored)
    for (int k = 0; k < 6; ++k)
      s.TabSortSettings[static_cast<std::size_t>(k)] = static_cast<int16_t>(FormDataWord(e, jwSort + k));
  // Comes last because it needs both the mode and the own dates settled above.
  JOApplyMode(s, cur, today);
}

void WriteJaarOverzichtFormData(TFormDataEntry& e, const TJaarOverzichtState& s, TDateTime today) {
  SetFormDataWordOn(e, jwNetto, s.Netto);
  SetFormDataWordOn(e, jwOSBinnenGroep, s.OSBinnenGroep);
  // Kept within 16 bits before the cast, with the same lower bound of 20 that reading applies.
  SetFormDataWord(e, jwLeftPanelWidth, static_cast<uint16_t>(std::clamp(s.LeftPanelWidth, 20, 0xFFFF)));
  SetFormDataWord(e, jwBoekjaarMarker, kJaarOverzichtMarker);
  SetFormDataWordOn(e, jwBoekjaar, s.Boekjaar);
  SetFormDataWordOn(e, jwDecimalen, s.Decimalen);
  SetFormDataWordDate(e, jwOwnStart, s.OwnStartDate);
  SetFormDataWordDate(e, jwOwnEnd, s.OwnEndDate);
  SetFormDataWordOn(e, jwOwnEndToday, DateOf(s.OwnEndDate) == DateOf(today));
  // The casts to unsigned here and back to int16_t on reading cancel out, so a negative setting
  // survives: -1 is stored as 65535 and read as -1.
  for (int k = 0; k < 6; ++k)
    SetFormDataWord(e, jwSort + k, static_cast<uint16_t>(s.TabSortSettings[static_cast<std::size_t>(k)]));
  SetFormDataWord(e, jwSortMarker, kJaarOverzichtMarker);
  SetFormDataWordOn(e, jwUseGroups, s.UseGroups);
  // Reading ignores all the words above unless this is 1.
  e[kFdInUse] = 1;
}

void JOSetBoekjaarMode(TJaarOverzichtState& s, bool on, int cur, TDateTime today) {
  s.Boekjaar = on;
  // The own period is left alone here, so switching the mode on and off again brings it back.
  JOApplyMode(s, cur, today);
}

void JOPeriodChanged(TJaarOverzichtState& s, int cur, TDateTime today) {
  if (s.Boekjaar) {
    const bool startsTheYear = DateOf(s.StartDate) == JOYearStart(cur);
    // Today counts as a full year's end because JOApplyMode cuts the end to today. In book year
    // 2024 a period from 1 January to today keeps the mode; one from 1 February ends it.
    const bool endsTheYear = DateOf(s.EndDate) == JOYearEnd(cur) || DateOf(s.EndDate) == DateOf(today);
    if (!startsTheYear || !endsTheYear) s.Boekjaar = false;
  }
  // A second test and not an else, since the block above may just have switched the mode off.
  // While the mode stays on, the own period is not overwritten by the book year.
  if (!s.Boekjaar) {
    s.OwnStartDate = s.StartDate;
    s.OwnEndDate = s.EndDate;
  }
}

void JOStepYear(TJaarOverzichtState& s, bool forward, int firstBoekjaar, int cur, TDateTime today) {
  if (forward)
    PeriodYearForward(s.StartDate, s.EndDate, today);
  else
    PeriodYearBack(s.StartDate, s.EndDate, firstBoekjaar, today);
  // The step changed the dates in place, so the mode and the own period must be brought in line
  // with them.
  JOPeriodChanged(s, cur, today);
}

TJONames JOInOutNames(const Book& book, const Session& session, const TJaarOverzichtState& s) {
  if (s.IsBron) return {InOutName(book, session, s.BronNr, true), InOutName(book, session, s.BronNr, false)};
  return {GroupInOutName(book, session, s.GroepNr, true), GroupInOutName(book, session, s.GroepNr, false)};
}

std::string JONamePart(const Book& book, const TJaarOverzichtState& s) {
  std::string name;
  // A number that is not valid leaves the name empty, and the result is then Bron "" or Groep "".
  if (s.IsBron && book.Bronnen.Valid(s.BronNr)) name = book.Bronnen[s.BronNr].Naam;
  if (!s.IsBron && book.Groepen.Valid(s.GroepNr)) name = book.Groepen[s.GroepNr].Naam;
  return std::string(s.IsBron ? "Bron" : "Groep") + " \"" + name + "\"";
}

TJOCaptions JOCaptions(const Book& book, const Session& session, const TJaarOverzichtState& s, int tab) {
  TJOCaptions c;
  const std::string name = JONamePart(book, s);
  std::string start;
  // JaarSaldos is the caption of the left grid and MaandSaldos that of the right one on both tabs,
  // so here they carry income and expenses in spite of their names.
  if (tab == joVerdeling) {
    c.MaandSaldos = "Uitgavenverdeling " + name;
    c.JaarSaldos = "Inkomstenverdeling " + name;
    start = "Inkomsten en Uitgavenverdeling";
  } else {
    c.MaandSaldos = std::string(s.Netto ? "Netto" : "Bruto") + " Maandsaldo's";
    if (!s.IsBron && s.OSBinnenGroep) c.MaandSaldos += " inclusief overschrijvingen binnen Groep";
    c.MaandSaldos += " " + name;
    c.JaarSaldos = "Jaarsaldo's " + name;
    start = "Jaar en Maandsaldo's";
  }
  // For a source "Kas" in net mode the balances tab gives: Netto Jaar en Maandsaldo's Bron "Kas"
  // (start t/m end), with the dates in the user's short format.
  c.Caption = std::string(s.Netto ? "Netto " : "") + start + " " + name + " (" + JODateText(session, s.StartDate) +
              " t/m " + JODateText(session, s.EndDate) + ")";
  return c;
}

TBHDrillDown JOJaarSaldoDrillDown(const Book& book, const TJaarOverzichtState& s, const TKVGridModel& g) {
  // In source mode the whole window is about one source, so the current row does not matter.
  if (s.IsBron) return JOOpen(true, s.BronNr, s.StartDate, s.EndDate);
  // Rows 2 .. n + 1 are the members; the sort keeps the two total rows below them.
  const int row = g.Row;
  if (row < 2 || row >= g.GetRows()) return {};
  const int stored = g.GetDataRow(row);
  // The shown row passed its test, but the stored row behind it must be a member row too.
  if (stored < 2 || stored > g.LastDataRow) return {};
  // The name in the first column is the link back to the source, so the cell must hold exactly the
  // name that the lookup knows.
  return JOOpen(true, FindBronByName(book, JOCellText(g, 0, row)), s.StartDate, s.EndDate);
}

TBHDrillDown JOMaandSaldoDrillDown(const TJaarOverzichtState& s, const TKVGridModel& g) {
  const int months = s.MonthCount();
  // A selection may run upwards, so the smaller edge is the top; the bound of 1 keeps the heading
  // row out.
  const int top = std::max(1, std::min(g.Selection.Top, g.Selection.Bottom));
  const int bottom = std::max(g.Selection.Top, g.Selection.Bottom);
  TDateTime from = s.StartDate, to = s.EndDate;
  // Only the month rows stand for months; "Gemiddeld" and "Totaal" for the whole period.
  if (top <= months) {
    // Months are numbered from zero as year * 12 + month - 1, so that / 12 and % 12 give year and
    // month back. With a period starting in November 2023, rows 2 to 3 give 24287 and 24288:
    // December 2023 and January 2024, thus 1 December to 31 January.
    const int first = s.StartYear() * 12 + s.StartMonth() - 1 + (top - 1);
    // A selection that runs on into the rows below the months stops at the last month.
    const int last = s.StartYear() * 12 + s.StartMonth() - 1 + (std::min(bottom, months) - 1);
    from = EncodeDate(first / 12, first % 12 + 1, 1);
    to = EncodeDate(last / 12, last % 12 + 1, DaysInAMonth(last / 12, last % 12 + 1));
    // Whole months are cut back to the period: if it ends on 10 March, the March row opens up to
    // 10 March and not the 31st.
    from = std::max(from, s.StartDate);
    to = std::min(to, s.EndDate);
  }
  return JOOpen(s.IsBron, s.IsBron ? s.BronNr : s.GroepNr, from, to);
}

TBHDrillDown JOVerdelingDrillDown(const Book& book, const Session& session, const TJaarOverzichtState& s,
                                  const TKVGridModel& g) {
  TBHDrillDown d;
  const int row = g.Row;
  if (row < g.FixedRows() || row >= g.GetRows() - 1) {
    d.Kind = TBHDrillDown::Beep;
    return d;
  }
  const std::string text = JOCellText(g, 0, row);
  // The prefix in the cell text tells the kind of row, and 6 and 9 are the prefix lengths with
  // their blank. Text with neither prefix is taken as a source name, so the filler's wording and
  // these tests must agree.
  if (text.compare(0, 6, "Groep ") == 0) {
    const std::string name = text.substr(6);
    int groep = FindGroepByName(book, name, s.StartYear());
    if (groep <= 0) groep = FindGroepByName(book, name, session.CurBoekjaar);
    if (groep <= 0) groep = FindGroepByName(book, name, -1);
    return JOOpen(false, groep, s.StartDate, s.EndDate);
  }
  if (text.compare(0, 9, "Belfonds ") == 0) {
    const int fonds = FindBelfondsByName(book, text.substr(9));
    // A fund is opened through its source number. The list is indexed only after a hit; without
    // one, 0 makes JOOpen return a request that opens nothing.
    return JOOpen(true, fonds > 0 ? book.Belfondsen[fonds].BronNr : 0, s.StartDate, s.EndDate);
  }
  return JOOpen(true, FindBronByName(book, text), s.StartDate, s.EndDate);
}

void JOPreparePrintSettings(Book& book) { ShowFontScalePrintOption(book, kJaarOverzichtTag); }

bool PrintJaarOverzicht(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& left,
                        TKVGridPrinter& leftPrinter, const std::string& leftLabel, TKVGridModel& right,
                        TKVGridPrinter& rightPrinter, const std::string& rightLabel) {
  // RunPrintJob gets the job's description and a callback that draws both grids. The callback
  // holds references to this function's arguments, which therefore must stay alive while the job
  // runs.
  return RunPrintJob(book, engine,
                     {.Tag = kJaarOverzichtTag,
                      .Module = kJaarOverzichtModule,
                      .Routine = "Tools_PrintExecute",
                      .Title = caption,
                      .Estimator = leftPrinter.Estimator()},
                     [&](TPrintSettingsRec& p, int& y) {
                       // The background option is copied to both grids when drawing starts, so the
                       // two tables follow the same book setting.
                       left.PrintBGColor = book.Opties.PrintTabelBGColor;
                       right.PrintBGColor = book.Opties.PrintTabelBGColor;
                       PrintGridsSideBySide(book, engine, p, y, {&left, &leftPrinter, leftLabel, true},
                                            {&right, &rightPrinter, rightLabel, true}, 2);
                     });
}

}  // namespace kv
