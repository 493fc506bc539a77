/*
 * Keeps a grid of years against sources for one group across several book years, and carries edits
 * in that grid through to the group records. GroepLine selects a row of the book's GroepLines,
 * where column 0 is a model group and the later columns hold the group's entry for each year.
 * Show, ChooseGroup and SetPeriod settle the line or period and call Refresh, which picks the
 * source rows and then fills the cells. Add and Remove change cells, write whole year columns back
 * with WriteColumn and refresh from the book. Close rebuilds the group lines after editing.
 */
#include "engine/tools/groups/KVGroupEditor.h"

#include <algorithm>
#include <exception>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZGroepVerwijderen.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

const char* const kGroupEditorModule = "KV_Groupeditor";

// The stored words 1..5 of the window's own area.
constexpr std::size_t WordOffset(int word) { return 17 + 2 * static_cast<std::size_t>(word - 1); }

constexpr int kFondsBron = 11;

}  // namespace

// Rows count from 1. A year or row outside the grid reads as not active, so callers can ask
// without checking bounds first.
uint8_t TGroupEditorModel::Cell(int year, int row) const {
  const int c = year - StartJaar;
  if (c < 0 || c >= static_cast<int>(Table.size()) || row < 1 || row > RowCount()) return gmNietActief;
  return Table[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)];
}

// Restores the window's last state when the block is in use; otherwise it takes the book's full
// period and the line of the current year's group.
void TGroupEditorModel::Show(const TFormDataBlock& block, int curBoekjaar) {
  if (FormDataInUse(block)) {
    StartJaar = GetFormWord(block, WordOffset(1));
    EindJaar = GetFormWord(block, WordOffset(2));
    CheckYearInRange(book_, StartJaar, book_.FirstBoekjaar);
    CheckYearInRange(book_, EindJaar, book_.LastBoekjaar);
    // Stored years can end up reversed, for example 2025 and 2022; the start then moves down to
    // 2022, leaving a period of one year.
    if (StartJaar > EindJaar) StartJaar = EindJaar;
    BelfBronnen = GetFormWord(block, WordOffset(3)) == 1;
    KKD = GetFormWord(block, WordOffset(4)) == 1;
    GroepLine = GetFormWord(block, WordOffset(5));
  } else {
    StartJaar = book_.FirstBoekjaar;
    EindJaar = book_.LastBoekjaar;
    const int g = CurrentGroepIndex(book_, curBoekjaar);
    GroepLine = book_.Groepen.Valid(g) ? book_.Groepen[g].HoofdgroepNummer : 0;
  }
  CheckLine();
  Refresh();
}

void TGroupEditorModel::Close() { BuildGroepArray(book_); }

// Writes the five words in the order in which Show reads them. A negative line is stored as 0,
// since the words are unsigned.
void TGroupEditorModel::Store(TFormDataBlock& block) const {
  PutFormWord(block, WordOffset(1), static_cast<uint16_t>(StartJaar));
  PutFormWord(block, WordOffset(2), static_cast<uint16_t>(EindJaar));
  PutFormWord(block, WordOffset(3), BelfBronnen ? 1 : 0);
  PutFormWord(block, WordOffset(4), KKD ? 1 : 0);
  PutFormWord(block, WordOffset(5), static_cast<uint16_t>(std::max(GroepLine, 0)));
}

// Must run after GroepLine or the lines themselves change. The bounds are tested before the row is
// read, so the lookup of its model cannot index outside GroepLines. A rejected line becomes 1, or
// 0 when there are no lines.
void TGroupEditorModel::CheckLine() {
  if (GroepLine < 1 || GroepLine > book_.GroepLineCount ||
      static_cast<std::size_t>(GroepLine) >= book_.GroepLines.size() ||
      !book_.Groepen.Valid(book_.GroepLines[static_cast<std::size_t>(GroepLine)][0]))
    GroepLine = book_.GroepLineCount >= 1 ? 1 : 0;
}

// A group has an entry for each year it exists, so names are listed once, without regard to case
// and in the spelling of the first entry found.
std::vector<std::string> TGroupEditorModel::GroupNames() const {
  std::vector<std::string> names;
  for (const WGroepen& g : book_.Groepen) {
    bool seen = false;
    for (const std::string& n : names) seen = seen || SameText(n, g.Naam);
    if (!seen) names.push_back(g.Naam);
  }
  return names;
}

// Gives "" when no line is selected or its model no longer exists; GroupNameIndex and DeleteAll
// rely on that to stop early.
std::string TGroupEditorModel::GroupName() const {
  if (GroepLine < 1 || static_cast<std::size_t>(GroepLine) >= book_.GroepLines.size()) return "";
  const int model = book_.GroepLines[static_cast<std::size_t>(GroepLine)][0];
  return book_.Groepen.Valid(model) ? book_.Groepen[model].Naam : "";
}

// Gives the position within GroupNames, or -1 when no group is selected.
int TGroupEditorModel::GroupNameIndex() const {
  const std::string naam = GroupName();
  if (naam.empty()) return -1;
  const std::vector<std::string> names = GroupNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], naam)) return static_cast<int>(i);
  return -1;
}

std::string TGroupEditorModel::Caption() const {
  return "Groep \"" + GroupName() + "\" - " + std::to_string(StartJaar) + " t/m " + std::to_string(EindJaar);
}

// Matches the exact spelling that GroupNames returns. An unknown name leaves the current line in
// place, and the grid is still refreshed.
void TGroupEditorModel::ChooseGroup(const std::string& naam) {
  for (const WGroepen& g : book_.Groepen)
    if (g.Naam == naam) {
      GroepLine = g.HoofdgroepNummer;
      break;
    }
  CheckLine();
  Refresh();
}

void TGroupEditorModel::SetPeriod(int start, int end) {
  StartJaar = std::clamp(start, book_.FirstBoekjaar, book_.LastBoekjaar);
  // The end is limited from below by the start just set, so SetPeriod(2023, 2021) in a book of
  // 2020 to 2024 gives 2023 up to 2023.
  EindJaar = std::clamp(end, StartJaar, book_.LastBoekjaar);
  Refresh();
}

// The callers here treat 0 as no entry for that year.
int TGroupEditorModel::Entry(int year) const { return GroepLineEntry(book_, GroepLine, year); }

// Brackets mark a year in which the group has no entry yet.
std::string TGroupEditorModel::YearText(int year) const {
  return Entry(year) > 0 ? std::to_string(year) : "(" + std::to_string(year) + ")";
}

// The order matters: FillTable sizes its columns by the rows that ChooseRows has just collected.
void TGroupEditorModel::Refresh() {
  ChooseRows();
  FillTable();
}

void TGroupEditorModel::ChooseRows() {
  // Index 0 is a placeholder, so that row numbers start at 1 here and in the table's columns.
  Rows.assign(1, 0);
  if (GroepLine < 1) return;
  for (int bron = 1; bron <= book_.Bronnen.Count(); ++bron) {
    if (!BronActiefInPeriode(book_, bron, StartJaar, EindJaar)) continue;
    bool member = false;
    // Being a member in one year of the period is enough, and the loop stops at the first such
    // year.
    for (int y = StartJaar; y <= EindJaar && !member; ++y) {
      const int e = Entry(y);
      member = e > 0 && IsBronInGroep(book_, bron, e);
    }
    bool listed = true;
    // Members are always listed, so switching a filter off cannot hide them. Among other sources
    // tied to an investment fund, those of type kFondsBron follow BelfBronnen and the rest follow
    // KKD.
    if (!member && BelfondsBronIndex(book_, bron, true) != 0)
      listed = book_.Bronnen[bron].Brontype == kFondsBron ? BelfBronnen : KKD;
    if (listed) Rows.push_back(bron);
  }
}

void TGroupEditorModel::FillTable() {
  // Each column has one cell more than there are rows, to match the placeholder in Rows.
  Table.assign(static_cast<std::size_t>(std::max(YearCount(), 0)),
               std::vector<uint8_t>(static_cast<std::size_t>(RowCount()) + 1, gmNietActief));
  for (int y = StartJaar; y <= EindJaar; ++y) {
    const int e = Entry(y);
    auto& column = Table[static_cast<std::size_t>(y - StartJaar)];
    for (int r = 1; r <= RowCount(); ++r) {
      const int bron = Rows[static_cast<std::size_t>(r)];
      // Activity is tested before membership, so a source that is not active in the year shows as
      // gmNietActief even if the entry lists it.
      if (!book_.Bronnen[bron].ActiveIn(y))
        column[static_cast<std::size_t>(r)] = gmNietActief;
      else
        column[static_cast<std::size_t>(r)] = e > 0 && IsBronInGroep(book_, bron, e) ? gmInGroep : gmBuiten;
    }
  }
}

// Needs a valid GroepLine. It copies the model, so the new year takes over its name and look, but
// the entry starts as a plain group, neither main group nor button. The copied members are
// replaced once Add writes the year's column.
int TGroupEditorModel::CreateEntry(int year) {
  const int model = book_.GroepLines[static_cast<std::size_t>(GroepLine)][0];
  WGroepen g = book_.Groepen[model];
  g.Boekjaar = static_cast<uint16_t>(year);
  g.Hoofdgroep = 0;
  g.WeergevenAlsButton = 0;
  g.Dropdown = 0;
  const int index = book_.Groepen.Add(g);
  NotifyRecordsChanged(book_, TRecordKind::Groups);
  auto& row = book_.GroepLines[static_cast<std::size_t>(GroepLine)];
  // Column 0 holds the model, so years start at column 1: with a first year of 2018, 2020 goes to
  // column 3. Filling it in here makes the new entry known to the line without a rebuild.
  const std::size_t column = static_cast<std::size_t>(year - book_.FirstBoekjaar + 1);
  if (column < row.size()) row[column] = index;
  return index;
}

// Writes the year's column into its entry: the sources whose cell is 1, in shown order.
void TGroupEditorModel::WriteColumn(int year, const std::vector<int>& shownOrder) {
  const int e = Entry(year);
  if (e == 0) return;
  WGroepen& g = book_.Groepen[e];
  g.Bronnr.fill(0);
  int n = 0;
  // shownOrder holds row numbers and has to contain every member row, because the list is rebuilt
  // from it and a row that is missing drops out of the group.
  for (const int r : shownOrder)
    if (Cell(year, r) == gmInGroep && n < WGroepen::kMaxLeden)
      g.Bronnr[static_cast<std::size_t>(n++)] = static_cast<uint16_t>(Rows[static_cast<std::size_t>(r)]);
  g.AantalLeden = n;
  SortGroepMembers(book_, e);
  NotifyRecordsChanged(book_, TRecordKind::Groups);
}

// Works in three passes: look for conflicts in all years, offer to create absent entries, then
// write. A conflict in one year therefore stops the action before any year has changed. The years
// must lie within the shown period, as they index the table.
void TGroupEditorModel::Add(const std::vector<int>& years, const std::vector<int>& rows,
                            const std::vector<int>& shownOrder) {
  try {
    const std::string naam = GroupName();
    for (const int y : years) {
      const int e = Entry(y);
      // Only a main group can conflict here. Years without an entry are skipped too, as
      // CreateEntry makes plain groups.
      if (e == 0 || !book_.Groepen[e].Hoofdgroep) continue;
      for (const int r : rows) {
        const int bron = Rows[static_cast<std::size_t>(r)];
        for (int other = 1; other <= book_.Groepen.Count(); ++other) {
          const WGroepen& o = book_.Groepen[other];
          if (other == e || !o.Hoofdgroep || o.Boekjaar != y || !IsBronInGroep(book_, bron, other)) continue;
          ShowWarning("U probeert de bron " + book_.Bronnen[bron].Naam + " toe te voegen aan de groep " + naam +
                      " in het jaar " + std::to_string(y) + "! Deze bron is echter reeds onderdeel van de groep " +
                      o.Naam + ". Beide groepen worden als button weergegeven. Aangezien een bron maar in " +
                      "1 groep tegelijk weergegeven kan worden, kan de geselecteerde bron " +
                      "niet aan de huidige groep toegevoegd worden!");
          return;
        }
      }
    }
    for (const int y : years)
      if (Entry(y) == 0 && AskConfirmation("De groep " + naam + " is niet aktief in het jaar " + std::to_string(y) +
                                           "! Wilt u deze groep aanmaken?"))
        CreateEntry(y);
    bool inactive = false;
    for (const int y : years) {
      // Still no entry means that the user declined to create one, so this year is passed over.
      if (Entry(y) == 0) continue;
      auto& column = Table[static_cast<std::size_t>(y - StartJaar)];
      // Kept so that a year exceeding the maximum can be put back as a whole; the other years are
      // still handled.
      const std::vector<uint8_t> before = column;
      for (const int r : rows) {
        uint8_t& cell = column[static_cast<std::size_t>(r)];
        if (cell == gmBuiten) cell = gmInGroep;
        if (cell == gmNietActief) inactive = true;
      }
      // Counting starts after the placeholder at index 0.
      const auto members = std::count(column.begin() + 1, column.end(), gmInGroep);
      if (members > kMaxLedenInEditor) {
        ShowError("U heeft het maximum aantal van " + std::to_string(kMaxLedenInEditor) +
                  " bronnen in een groep overschreden. " + "Wijzigingen zijn niet uitgevoerd!");
        column = before;
        continue;
      }
      WriteColumn(y, shownOrder);
    }
    // Shown once at the end, however many inactive cells were selected.
    if (inactive) ShowWarning("Inaktieve bronnen kunnen niet aan groepen toegevoegd worden!");
    Refresh();
  } catch (const std::exception& ex) {
    ReportError(ekProcedure, kGroupEditorModule, "GE_ToevoegenAanGroepExecute", ex.what());
  }
}

void TGroupEditorModel::Remove(const std::vector<int>& years, const std::vector<int>& rows,
                               const std::vector<int>& shownOrder) {
  try {
    for (const int y : years) {
      if (Entry(y) == 0) continue;
      auto& column = Table[static_cast<std::size_t>(y - StartJaar)];
      // Only member cells change; inactive cells stay as they are, so they do not turn into
      // addable ones.
      for (const int r : rows)
        if (column[static_cast<std::size_t>(r)] == gmInGroep) column[static_cast<std::size_t>(r)] = gmBuiten;
      WriteColumn(y, shownOrder);
    }
    Refresh();
  } catch (const std::exception& ex) {
    ReportError(ekProcedure, kGroupEditorModule, "GE_VerwijderUitGroepExecute", ex.what());
  }
}

// Returns false when no group is selected or the user declines, and true once the user has agreed.
bool TGroupEditorModel::DeleteAll() {
  const std::string naam = GroupName();
  if (naam.empty()) return false;
  if (!AskConfirmation("De groep " + naam + " wordt geheel verwijderd. Dit wil zeggen, uit alle boekjaren!!" + LB +
                       "Wilt u doorgaan?"))
    return false;
  try {
    // Counts down, so that removing an entry does not shift those still to be visited.
    for (int i = book_.Groepen.Count(); i >= 1; --i)
      if (SameText(book_.Groepen[i].Naam, naam)) DeleteGroep(book_, i, true);
    // The lines are rebuilt before CheckLine, which judges the new selection by them.
    BuildGroepArray(book_);
    GroepLine = 1;
    CheckLine();
    Refresh();
  } catch (const std::exception& ex) {
    ReportError(ekProcedure, kGroupEditorModule, "GE_GroepVerwijderenExecute", ex.what());
  }
  return true;
}

}  // namespace kv
