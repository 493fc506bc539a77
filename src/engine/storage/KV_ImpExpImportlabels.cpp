/*
 * Writes the account numbers and import labels of a book's sources and relations to a text file,
 * and merges such a file back into a book by matching names. The export builds the whole text in
 * memory before a file is written. The import feeds the lines one by one to an importer, which
 * gathers an entry and applies it when the next entry or section line arrives, so the order of
 * lines carries meaning. New source labels are appended to the book's label list, which has to be
 * sorted again afterwards because the export looks up a source's labels as one run.
 */
#include "engine/storage/KV_ImpExpImportlabels.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/platform/KVSafeFile.h"
#include "engine/core/KVTextFile.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/import/KVImportLabels.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kImpExpImportlabelsModule = "KV_ImpExpImportlabels";
constexpr const char* kCRLF = "\r\n";
// Bounds the labels taken from one line of the file, and also the total beyond which an import
// adds no more to a source.
constexpr int kMaxBronLabels = 200;
constexpr int kRelatieLabelSlots = 8;
constexpr int kLabelLength = 20;

using TLabelGroup = std::vector<std::string>;

// A label that starts with "+" (and) or "-" (and not) belongs to the label before it.
bool ContinuesGroup(const std::string& label) { return !label.empty() && (label[0] == '+' || label[0] == '-'); }

// Splits labels into units that are kept or skipped whole: "huur", "+mei", "gas" gives {"huur",
// "+mei"} and {"gas"}. A continuation at the very start has nothing to join and opens a group
// itself.
std::vector<TLabelGroup> LabelGroups(const std::vector<std::string>& labels) {
  std::vector<TLabelGroup> groups;
  for (const std::string& l : labels) {
    if (groups.empty() || !ContinuesGroup(l))
      groups.push_back({l});
    else
      groups.back().push_back(l);
  }
  return groups;
}

// Groups are compared as the text of their parts run together, in capitals.
std::string GroupKey(const TLabelGroup& group) {
  // The signs stay in the key, so "huur", "+mei" becomes "HUUR+MEI" and is no duplicate of "huur",
  // "-mei".
  std::string key;
  for (const std::string& l : group) key += l;
  return AnsiUpperCase(key);
}

// The labels of a source in the order of their places.
std::vector<const ImportLabel*> BronLabels(const Book& book, int bron) {
  // Scans the whole list instead of looking up a run, since labels added earlier in the same
  // import still stand unsorted at its end. The pointers go into the book's list, so use them
  // before the list changes.
  std::vector<const ImportLabel*> labels;
  for (const ImportLabel& l : book.ImportLabels)
    if (l.BronNummer == bron) labels.push_back(&l);
  std::stable_sort(labels.begin(), labels.end(),
                   [](const ImportLabel* a, const ImportLabel* b) { return a->Positie < b->Positie; });
  return labels;
}

std::string BronRekNrText(const WBronnen& b) {
  return CutToShortString(b.IBANRekeningnummer.empty() ? std::to_string(b.Rekeningnummer) : b.IBANRekeningnummer, 35);
}

// A source's account: a number, or an account written as text (which has none).
bool BronHasAccount(const WBronnen& b) { return b.Rekeningnummer > 0 || AccountWrittenAsText(b.IBANRekeningnummer); }

// The written forms go before the bare number: first the IBAN, then the old account number.
std::string RelatieRekNrText(const KVRelaties& r) {
  if (!r.IBAN.empty()) return r.IBAN;
  if (!r.OudRekeningnummer.empty()) return r.OudRekeningnummer;
  return std::to_string(r.Rekeningnummer);
}

bool HasLabel(const KVRelaties& r) {
  return std::any_of(r.Importlabels.begin(), r.Importlabels.end(),
                     [](const std::string& l) { return !Trim(l).empty(); });
}

// Returns the complete file text, with each line converted to Windows-1252 and closed by CRLF.
// Sources or relations with nothing to write under the chosen flags are left out.
std::string BuildExport(const Book& book, const TILFlags& flags) {
  std::string out;
  auto line = [&out](const std::string& text) { out += Utf8ToCp1252(text) + kCRLF; };
  line(kILHeader);
  if (flags.BronLabels || flags.BronRekNrs) {
    line("@BRONNEN");
    for (int s = 1; s <= book.Bronnen.Count(); ++s) {
      const WBronnen& b = book.Bronnen[s];
      const bool hasNr = flags.BronRekNrs && BronHasAccount(b);
      // The source's run of labels in the list, in the order of their places.
      std::vector<const ImportLabel*> labels;
      if (flags.BronLabels) {
        int first = 0, last = 0;
        FindBronImportLabels(book, s, first, last);
        for (int i = first; i >= 1 && i <= last; ++i) labels.push_back(&book.ImportLabels[i]);
        std::stable_sort(labels.begin(), labels.end(),
                         [](const ImportLabel* a, const ImportLabel* b) { return a->Positie < b->Positie; });
      }
      if (!hasNr && labels.empty()) continue;
      line("#" + b.Naam);
      if (hasNr) line("$" + BronRekNrText(b));
      std::string text;
      for (const ImportLabel* l : labels) text += l->Importeerlabel + "\t";
      // A source with an account but no labels gets an empty line here, which the import skips.
      line(text);
    }
  }
  if (flags.RelatieLabels || flags.RelatieRekNrs) {
    line("@RELATIES");
    for (const KVRelaties& r : book.Relaties) {
      const bool hasNr = flags.RelatieRekNrs && r.Rekeningnummer > 0;
      const bool hasLabels = flags.RelatieLabels && HasLabel(r);
      if (!hasNr && !hasLabels) continue;
      line("#" + r.Naam);
      if (hasNr) line("$" + RelatieRekNrText(r));
      std::string text;
      if (flags.RelatieLabels)
        for (const std::string& l : r.Importlabels) text += l + "\t";
      line(text);
    }
  }
  // Closes the last entry when the file is read back, as the importer applies an entry only on a
  // following "#" or "@" line.
  line("@EINDE");
  return out;
}

// One "#" entry of the file with what followed it.
struct TILEntry {
  bool Active = false;
  std::string Naam;  // in capitals
  std::string RekNrText;
  int64_t RekNr = 0;
  bool TextAccount = false;  // RekNrText is an account written as text (RekNr 0)
  std::vector<std::string> Labels;
};

enum class TILSection { None, Bronnen, Relaties };

// Carries the state of one import; Line must get the lines in file order, because section and
// entry persist between calls. The name maps hold places in the book, so sources and relations
// must not be added, removed or moved while it is in use.
class TILImporter {
public:
  TILImporter(Book& book, const TILFlags& flags, bool overwriteLabels, bool alwaysOverwriteRekNrs)
      : book_(book), flags_(flags), overwriteLabels_(overwriteLabels), alwaysRekNrs_(alwaysOverwriteRekNrs) {
    // The last of several equal names is the one updated.
    for (int s = 1; s <= book.Bronnen.Count(); ++s) bronByName_[AnsiUpperCase(book.Bronnen[s].Naam)] = s;
    for (int r = 1; r <= book.Relaties.Count(); ++r) relatieByName_[AnsiUpperCase(book.Relaties[r].Naam)] = r;
  }

  void Line(const std::string& raw) {
    const std::string line = Trim(raw);
    if (line.empty()) return;
    const char c = line[0];
    // Must come before the section changes below, or the last source of "@BRONNEN" would be looked
    // up among the relations.
    if (c == '#' || c == '@') Complete();
    if (c == '@') {
      const std::string upper = UpperCase(line);
      if (upper == "@BRONNEN")
        section_ = TILSection::Bronnen;
      else if (upper == "@RELATIES")
        section_ = TILSection::Relaties;
    } else if (c == '#') {
      entry_ = TILEntry{};
      entry_.Active = true;
      entry_.Naam = AnsiUpperCase(Trim(line.substr(1)));
    } else if (!entry_.Active) {
      // Lines ahead of the first "#" of a section belong to no entry and are dropped.
      return;
    } else if (c == '$') {
      entry_.RekNrText = Trim(line.substr(1));
      // An account written as text is an account without a number, taken as the source's account
      // field takes it; any other line goes the way of a number, and one that is none is told.
      entry_.TextAccount = AccountWrittenAsText(entry_.RekNrText);
      // The check and conversion work on a copy, so RekNrText keeps the account as the file has it
      // for storing later.
      std::string digits = entry_.RekNrText;
      int64_t number = 0;
      entry_.RekNr = !entry_.TextAccount && CheckRekeningNr(digits) && TryStrToInt64(digits, number) ? number : 0;
    } else {
      // A second label line within one entry replaces the first instead of adding to it.
      entry_.Labels.clear();
      std::size_t start = 0;
      // Empty fields don't count as labels. "huur", two tabs and "+mei" make a line of 10
      // characters: the starts 0, 5 and 6 give "huur", nothing and "+mei", and start 11 ends the
      // loop.
      while (start <= line.size() && static_cast<int>(entry_.Labels.size()) < kMaxBronLabels) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) tab = line.size();
        const std::string label = CutToShortString(Trim(line.substr(start, tab - start)), kLabelLength);
        if (!label.empty()) entry_.Labels.push_back(label);
        start = tab + 1;
      }
    }
  }

  // An entry is only complete once the next "#" or "@" line has been read.
  void Complete() {
    if (!entry_.Active) return;
    // Cleared before applying, so that a "#" or "@" line coming later can't apply the same entry
    // twice.
    entry_.Active = false;
    if (section_ == TILSection::None) {
      ShowWarning("Foutief bestandsformaat: Geen @BRONNEN of @RELATIES regel!");
      return;
    }
    if (section_ == TILSection::Bronnen) {
      // A name the book doesn't have is passed over without a message; the import creates no
      // sources or relations.
      const auto it = bronByName_.find(entry_.Naam);
      if (it != bronByName_.end()) ApplyBron(it->second);
    } else {
      const auto it = relatieByName_.find(entry_.Naam);
      if (it != relatieByName_.end()) ApplyRelatie(it->second);
    }
  }

  TILImportResult result;

private:
  void ApplyBron(int bron) {
    WBronnen& b = book_.Bronnen[bron];
    // An existing account, numeric or textual, is replaced only with alwaysRekNrs_. A text account
    // passes with RekNr 0, so the number becomes 0 and the text alone identifies it.
    if (flags_.BronRekNrs && (entry_.RekNr > 0 || entry_.TextAccount) && (alwaysRekNrs_ || !BronHasAccount(b))) {
      b.Rekeningnummer = entry_.RekNr;
      b.IBANRekeningnummer = CutToShortString(entry_.RekNrText, 35);
      ++result.RekNrsStored;
    }
    if (!flags_.BronLabels) return;
    const std::vector<const ImportLabel*> existing = BronLabels(book_, bron);
    std::vector<std::string> texts;
    int lastPlace = 0;
    // Texts, highest place and count are all taken before the first Add below, so nothing reads
    // the pointers once the list grows.
    for (const ImportLabel* l : existing) {
      texts.push_back(l->Importeerlabel);
      lastPlace = std::max(lastPlace, l->Positie);
    }
    std::set<std::string> keys;
    for (const TLabelGroup& g : LabelGroups(texts)) keys.insert(GroupKey(g));
    int count = static_cast<int>(existing.size());
    for (const TLabelGroup& g : LabelGroups(entry_.Labels)) {
      const std::string key = GroupKey(g);
      // A group goes in whole or not at all, as a lone "+" part would attach to another label.
      // With 199 labels present a group of two is skipped (201), but a single label after it still
      // fits (200).
      if (keys.count(key) || count + static_cast<int>(g.size()) > kMaxBronLabels) continue;
      keys.insert(key);
      for (const std::string& text : g) {
        ImportLabel l;
        l.Importeerlabel = text;
        l.BronNummer = bron;
        // Counting on from the highest existing place puts new labels after the old ones and keeps
        // the parts of a group adjacent once sorted.
        l.Positie = ++lastPlace;
        book_.ImportLabels.Add(l);
        ++count;
        ++result.LabelsAdded;
      }
    }
  }

  void ApplyRelatie(int relatie) {
    KVRelaties& r = book_.Relaties[relatie];
    // Unlike a source, a relation takes only an account with a number; one written as text is not
    // stored.
    if (flags_.RelatieRekNrs && entry_.RekNr > 0 && (alwaysRekNrs_ || r.Rekeningnummer == 0)) {
      r.Rekeningnummer = entry_.RekNr;
      r.IBAN = CutToShortString(entry_.RekNrText, 34);
      ++result.RekNrsStored;
    }
    if (!flags_.RelatieLabels) return;
    std::vector<std::string> list;
    // When overwriting, the list starts empty, so an entry without labels leaves the relation with
    // none.
    if (!overwriteLabels_)
      for (const std::string& l : r.Importlabels)
        if (!Trim(l).empty()) list.push_back(Trim(l));
    std::set<std::string> keys;
    for (const TLabelGroup& g : LabelGroups(list)) keys.insert(GroupKey(g));
    for (const TLabelGroup& g : LabelGroups(entry_.Labels)) {
      const std::string key = GroupKey(g);
      if (keys.count(key) || list.size() + g.size() > static_cast<std::size_t>(kRelatieLabelSlots)) continue;
      keys.insert(key);
      list.insert(list.end(), g.begin(), g.end());
      result.LabelsAdded += static_cast<int>(g.size());
    }
    // Rewrites all slots: labels move up over former gaps and the remaining slots are blanked.
    for (std::size_t k = 0; k < r.Importlabels.size(); ++k) r.Importlabels[k] = k < list.size() ? list[k] : "";
  }

  Book& book_;
  const TILFlags flags_;
  const bool overwriteLabels_;
  const bool alwaysRekNrs_;
  std::unordered_map<std::string, int> bronByName_;
  std::unordered_map<std::string, int> relatieByName_;
  TILSection section_ = TILSection::None;
  TILEntry entry_;
};

}  // namespace
}  // namespace detail

bool ExportIL(const Book& book, const std::string& fileName, const TILFlags& flags) {
  std::error_code ec;
  // Asks before replacing an existing file; a refusal returns false, just as a failed write does.
  if (std::filesystem::exists(fileName, ec) &&
      !AskConfirmation("Het bestand " + fileName + " bestaat al! Wilt u deze overschrijven?"))
    return false;
  try {
    WriteFileSafely(fileName, detail::BuildExport(book, flags));
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kImpExpImportlabelsModule, "ExportIL", e.what(), fileName);
    return false;
  }
  ShowInformation("Importeerlabels en rekeningnummers geëxporteerd naar " + fileName);
  return true;
}

TILImportResult ImportIL(Book& book, const std::string& fileName, const TILFlags& flags, bool overwriteLabels,
                         bool alwaysOverwriteRekNrs, bool ask) {
  TILImportResult none;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fileName, ec)) {
    ShowWarning("Importeerbestand " + fileName + " niet gevonden!");
    return none;
  }
  if (ask) {
    const std::string question =
        overwriteLabels || alwaysOverwriteRekNrs
            ? std::string("U heeft importeerlabels en/of rekeningnummers overschrijven geselecteerd! Hiermee kunnen "
                          "bestaande importeerlabels en/of rekeningnummers gewist worden. Wilt u doorgaan?")
            : "De importeerlabels en/of rekeningnummers uit het bestand " + fileName +
                  " worden geïmporteerd in uw boekhouding. " + "Wilt u doorgaan?";
    if (!AskConfirmation(question)) return none;
  }

  detail::TILImporter importer(book, flags, overwriteLabels, alwaysOverwriteRekNrs);
  std::size_t lineNr = 0;
  try {
    const std::vector<std::string> lines = ReadTextFileLines(fileName);
    // The header is checked before anything of the book changes: another file leaves it as it was.
    if (lines.empty() || lines[0].compare(0, 12, "KV IL Export") != 0) {
      ShowError("Dit is geen Kasvolo export bestand met Bron en relatie rekeningnummers en importeerlabels!");
      return none;
    }
    lineNr = 1;
    // Empties the labels of all sources, including those the file doesn't name, whereas relations
    // are overwritten only when their entry is applied.
    if (overwriteLabels && flags.BronLabels) book.ImportLabels.Clear();
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // Index 1 is the second line of the file, so the error message counts as a text editor does.
      lineNr = i + 1;
      importer.Line(lines[i]);
    }
    // Reached only after the last line, so a result without Read may still count changes already
    // made to the book.
    importer.result.Read = true;
  } catch (const std::exception& e) {
    // Entries applied before the failure stay in the book, so their appended labels need sorting
    // here too.
    SortImportLabels(book);
    ReportError(ekRead, detail::kImpExpImportlabelsModule, "ImportIL", e.what(), fileName,
                "regel " + std::to_string(lineNr) +
                    ". Waarschijnlijk zijn niet alle Importeerlabels en rekeningnummers geimporteerd! " +
                    "Kies Aflsuiten zonder opslaan uit het bestandsmenu als u de importeeracties ongedaan wilt maken");
    return importer.result;
  }
  // Brings the appended labels back into order, which the lookup by source in the export relies
  // on.
  SortImportLabels(book);
  if (ask)
    ShowInformation(fileName + " geïmporteerd. " + std::to_string(importer.result.LabelsAdded) + " labels en " +
                    std::to_string(importer.result.RekNrsStored) + " rekeningnummers toegevoegd");
  return importer.result;
}

}  // namespace kv
