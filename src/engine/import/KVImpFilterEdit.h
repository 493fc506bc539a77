// The logic of the filter editor: the column list a filter shows (with the kinds an older
// filter lacks appended), the columns written back, the preview of one sample line, and the
// test import that books a sample file straight into the book, making the sources it names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/import/KVFilterImport.h"
#include "engine/import/KVImpFilterRec.h"

namespace kv {

// The columns of a separated filter as the editor lists them: its kinds up to the first 0 (255
// for "Leeg Veld"), then for a filter of an older version the kinds it lacks: 19 and 20 when
// 19 is missing, 21 when missing, 22..25 when none of them occurs, 26..28 when none of them
// occurs; never more than 101 columns.
std::vector<int> FilterColumnList(const ImpFilterRec& filter);
// The list back into the filter: each kind (anything else than 1..28 becomes 255), 0 after.
void CollectFilterColumns(ImpFilterRec& filter, const std::vector<int>& kinds);

// The preview texts of one parsed line.
struct TFilterPreview {
  std::string Datum, Bedrag, Omschrijving, VanBron, NaarBron, Relatie, Code, Saldo, Incassant, Machtiging,
      Kenmerk, Opmerking, Aantal, Koers, Kosten;
};
TFilterPreview FilterPreview(const Book& book, const Session& session, const TFilterLine& line);
// The next previewed line (0-based) after `current`, wrapping past the last of `lineCount` to
// the first data line.
int NextPreviewLine(const ImpFilterRec& filter, int current, int lineCount);

// The question of the test import for a line whose sources are not both known: the dialog
// "Importeer Overschrijving". `van` and `naar` come in as proposed (0: none) and go out as
// chosen; the description may be edited.
class TFilterImportDialog {
public:
  enum TAnswer { Boeken = 0, NietImporteren = 1, Stoppen = 2 };
  virtual ~TFilterImportDialog() = default;
  virtual TAnswer AskVanNaarBron(int year, TDateTime date, const std::string& bedrag, std::string& omschrijving,
                                 int& van, int& naar) = 0;
};

// What the test import keeps while it runs: per year 1980..2050 the sub-page that takes new
// sources and how many it took.
struct TNewSourcePages {
  std::array<int, kYearSlots> SubPagina{};
  std::array<int, kYearSlots> Aantal{};
};
// For every year the first of the sub-pages 1..9 without a name, else 10; no sources yet.
TNewSourcePages NewSourcePages(const Book& book);
// A new source `name` (40 characters) on the year's new-sources page, its button in columns of
// nine, 200 apart, 50 apart within a column; the standard button font and colour in every year.
// 0 for a year outside 1980..2050.
int MakeImportBron(Book& book, TNewSourcePages& pages, const std::string& name, int year);
// The source named `name`, made when there is none and made active in the year when it is not.
int GetImportBron(Book& book, TNewSourcePages& pages, const std::string& name, int year);
// The source the description points at: account number, import labels, name; the first that
// finds one, else 0.
int GuessFilterBron(Book& book, const Session& session, const TFilterLine& line);

struct TFilterImportResult {
  int Geimporteerd = 0;
  int NietGeimporteerd = 0;
  int LaatsteJaar = 0;  // the year of the last line the filter read; 0 when none
  bool Gestopt = false;
};

// Books every data line of `sampleFile` read with the filter (the test import of the editor).
// Tells the counts at the end, widens the worksheets of years that got more than 36 new sources,
// names the new-sources page "Geimporteerd" in the years that got new sources and makes the year
// of the last read line the current book year.
TFilterImportResult StartFilterImport(Book& book, Session& session, const ImpFilterRec& filter,
                                      const std::string& sampleFile, TFilterImportDialog& dialog);

}  // namespace kv

namespace kv {

// The editor's remembered names in its window entry: the sample file (when shorter than 150
// characters), the filter file (when shorter than 149) and whether its note is hidden.
struct TEditFilterMemory {
  std::string SampleFile;
  std::string FilterFile;
  bool NoteHidden = false;
};
// False when the entry holds no names.
bool ReadEditFilterMemory(const std::array<uint8_t, 619>& entry, TEditFilterMemory& memory);
void WriteEditFilterMemory(std::array<uint8_t, 619>& entry, const TEditFilterMemory& memory);

}  // namespace kv
