// What the group membership editor shows and does, apart from its grid: the sources of one
// group line by book year (in the group, outside it, or not active that year), the period and
// the options that decide the rows, adding and removing sources for several years at once,
// creating the group in a year that lacks it, deleting the group from every year, and the
// five words the window keeps between openings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/tools/KVFormData.h"

namespace kv {

// The membership of a row source in a year.
enum : uint8_t { gmBuiten = 0, gmInGroep = 1, gmNietActief = 2 };
inline constexpr int kMaxLedenInEditor = 200;

class TGroupEditorModel {
public:
  explicit TGroupEditorModel(Book& book) : book_(book) {}

  int GroepLine = 0;
  int StartJaar = 0;
  int EindJaar = 0;
  bool BelfBronnen = false;  // funds' own sources listed
  bool KKD = false;          // funds' cost, price and dividend sources listed

  // Rows[1..RowCount()]: the row sources; Table[c][r]: the membership of row r in year
  // StartJaar + c.
  std::vector<int> Rows{0};
  std::vector<std::vector<uint8_t>> Table;
  int RowCount() const { return static_cast<int>(Rows.size()) - 1; }
  int YearCount() const { return EindJaar - StartJaar + 1; }
  uint8_t Cell(int year, int row) const;

  // The period and line from the stored words (clamped to the book years), else the whole
  // book and the current group of `curBoekjaar`; then the line is checked and the rows chosen.
  void Show(const TFormDataBlock& block, int curBoekjaar);
  void Store(TFormDataBlock& block) const;
  // The editor closes: the group lines are built again from the groups as it left them.
  void Close();

  // A line of 0, beyond the lines or without a model entry becomes line 1.
  void CheckLine();
  // Every group name once, in the order of the entries (the first entry of each name), and the
  // position of the line's name among them (-1 when none).
  std::vector<std::string> GroupNames() const;
  int GroupNameIndex() const;
  std::string GroupName() const;
  std::string Caption() const;
  // The line becomes that of the first entry with this name.
  void ChooseGroup(const std::string& naam);
  void SetPeriod(int start, int end);
  // The year heading: in parentheses when the group has no entry that year.
  std::string YearText(int year) const;
  // The line's entry of the year; 0 when none.
  int Entry(int year) const;

  // Chooses the rows and fills the table.
  void Refresh();

  // Adds the selected rows (1-based row numbers) to the group in the selected years; shownOrder
  // lists every row number in the grid's shown order (the order members are written in).
  void Add(const std::vector<int>& years, const std::vector<int>& rows, const std::vector<int>& shownOrder);
  void Remove(const std::vector<int>& years, const std::vector<int>& rows, const std::vector<int>& shownOrder);
  // Deletes every entry of the group line after the question; true when deleted.
  bool DeleteAll();

private:
  void ChooseRows();
  void FillTable();
  void WriteColumn(int year, const std::vector<int>& shownOrder);
  int CreateEntry(int year);

  Book& book_;
};

}  // namespace kv
