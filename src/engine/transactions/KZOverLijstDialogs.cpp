// The rules of the transaction list's small dialogs.
#include "engine/transactions/KZOverLijstDialogs.h"

#include <algorithm>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/tools/KVFormData.h"

namespace kv {

namespace {

// Word i of the window's own area, as a byte offset in the entry.
constexpr std::size_t OverLijstDialogsW(std::size_t i) { return kFdOwnArea + 2 * i; }

}  // namespace

// The two search modes keep their check boxes in separate words of the same block: words 4 and 5
// in formula mode, words 1 and 2 otherwise. When the block is not in use, `checks` is left as the
// caller filled it. A stored word other than 1 reads as unchecked.
bool ReadOverlijstZoekChecks(const TDialogDataBlock& block, bool formuleModus, TOverlijstZoekChecks& checks) {
  if (!FormDataInUse(block)) return false;
  const std::size_t first = formuleModus ? 4 : 1;
  checks.SelectHits = GetFormWord(block, OverLijstDialogsW(first)) == 1;
  checks.Mark = GetFormWord(block, OverLijstDialogsW(first + 1)) == 1;
  return true;
}

// Writes just the two words of the given mode, so the choices of the other mode stay in the block.
void WriteOverlijstZoekChecks(TDialogDataBlock& block, bool formuleModus, const TOverlijstZoekChecks& checks) {
  const std::size_t first = formuleModus ? 4 : 1;
  PutFormWord(block, OverLijstDialogsW(first), checks.SelectHits ? 1 : 0);
  PutFormWord(block, OverLijstDialogsW(first + 1), checks.Mark ? 1 : 0);
}

// Word 0 holds the case switch, the search text starts at word 1 and the replacement at word 129.
// These offsets and lengths must stay equal to those in WriteSearchAndReplaceTexts, or stored
// texts are read from the wrong place.
bool ReadSearchAndReplaceTexts(const TDialogDataBlock& block, TSearchAndReplaceTexts& texts) {
  if (!FormDataInUse(block)) return false;
  texts.CaseSensitive = GetFormWord(block, OverLijstDialogsW(0)) == 1;
  GetFormText(block, OverLijstDialogsW(1), 127, texts.Van);
  GetFormText(block, OverLijstDialogsW(129), 170, texts.Naar);
  return true;
}

void WriteSearchAndReplaceTexts(TDialogDataBlock& block, const TSearchAndReplaceTexts& texts) {
  PutFormWord(block, OverLijstDialogsW(0), texts.CaseSensitive ? 1 : 0);
  PutFormText(block, OverLijstDialogsW(1), 127, texts.Van);
  PutFormText(block, OverLijstDialogsW(129), 170, texts.Naar);
}

std::string EdBedragText(const Session& session, double euro, int decimals) {
  const double shown = EuroToValuta(session, session.InputEuro != 0, euro);
  // Clamping comes before the cast: -1 becomes 0 decimals, where a bare cast to uint8_t would give
  // 255.
  return FloatToTextDec(static_cast<uint8_t>(std::clamp(decimals, 0, 10)), shown, session.Regional.UserFormatSettings);
}

// The reverse of EdBedragText: both follow session.InputEuro, so a shown amount is read back in
// the same currency. `euro` keeps its value when the text is not accepted.
bool EdBedragValue(const Session& session, const std::string& text, const std::string& field, double& euro) {
  double v = 0;
  if (!ReadNumberField(text, {.Name = field}, session.Regional.UserFormatSettings, v)) return false;
  euro = ValutaToEuro(session, session.InputEuro != 0, v);
  return true;
}

std::vector<std::string> ChangeRelList(const Book& book, bool inactive) {
  TStringList list;
  FillRelatieList(book, list, false, false, inactive);
  // Comparing in upper case keeps names that differ only in case together.
  std::sort(list.begin(), list.end(),
            [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
  // "<Geen>" heads the list whatever the names sort like: a name such as "1 Zorg" would
  // otherwise come first and be taken for "none".
  list.insert(list.begin(), kGeenRelatie);
  return list;
}

// Category 99 marks a counterparty as inactive; one that is not found counts as active.
bool ChangeRelShowsInactive(const Book& book, int relatieNr) {
  const int i = FindRelatieIndex(book, relatieNr);
  return i > 0 && book.Relaties[i].Categorie == 99;
}

int ChangeRelIndexOf(const std::vector<std::string>& list, const Book& book, int relatieNr) {
  if (FindRelatieIndex(book, relatieNr) <= 0) return -1;
  const std::string name = GetRelatieName(book, relatieNr);
  // The search starts at 1 because entry 0 is "<Geen>", which must not match a counterparty's
  // name. The result is -1 when the name is not in the list.
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

bool ChangeRelChoice(const Book& book, const std::vector<std::string>& list, int index, int& relatieNr) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    ShowWarning("Geen relatie geselecteerd!");
    return false;
  }
  // The list holds names only, so the number is looked up again by name. Entry 0 gives number 0,
  // no counterparty. After a failed choice `relatieNr` is unchanged.
  relatieNr = index == 0 ? 0 : GetRelatieIdByName(book, list[static_cast<std::size_t>(index)]);
  return true;
}

TChangeCodeKind ChangeCodeKind(const Book& book, int soort) {
  struct TKind {
    const char* caption;
    const char* subject;
    void (*fill)(const Book&, TStringList&);
  };
  // By soort from 1; an unknown soort changes the code.
  static const TKind kKinds[] = {
      {"Code wijzigen", "de code's", FillOSCodeList},
      {"Rekeningnummer wijzigen", "de rekeningnummers", FillRekeningNrList},
      {"Tegenrekening wijzigen", "de tegenrekeningen", FillRekeningNrList},
      {"Incassant ID wijzigen", "de incassant ID's", FillIncassantIDList},
      {"Machtiging ID wijzigen", "de machtiging ID's", FillMachtigingIDList},
      {"Kenmerken wijzigen", "de kenmerken", FillKenmerkList},
  };
  // Soort 1 is left out of the known range on purpose of the result, since it shares row 0 with
  // unknown values: soort 4 takes row 3, the creditor ids, while 1 and 7 both take row 0, the
  // codes.
  const bool known = soort >= 2 && soort <= 6;
  const TKind& kind = kKinds[known ? soort - 1 : 0];
  TChangeCodeKind k;
  k.Caption = kind.caption;
  // Only the code gets the limit of 12; the other kinds keep the default MaxLength of
  // TChangeCodeKind.
  if (!known) k.MaxLength = 12;
  kind.fill(book, k.Items);
  const std::string subject = kind.subject;
  std::sort(k.Items.begin(), k.Items.end(),
            [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
  k.Question = "Verander " + subject + " van alle geselecteerde overschrijvingen in:";
  return k;
}

}  // namespace kv
