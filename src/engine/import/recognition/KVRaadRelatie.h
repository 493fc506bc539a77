// The rest of what the import proposes for a line once its sources are chosen: the
// counterparty (nine rules in order, each with the explanation the tab "Relatie-herkenning"
// shows), the code from the guessed source's standard code, and the recurring or future
// transaction the line settles, with the texts of the mandate-ID and creditor-ID panels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportRec.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "engine/import/recognition/KVRecognitionIndex.h"

namespace kv {

// The counterparty as the import window names it: its name, a comma and a blank, and its first
// name (the name alone without one).
std::string RelatieNaamVoornaam(const KVRelaties& relatie);

// The explanation lines 1..9 of the tab "Relatie-herkenning" ([0] unused).
struct TRelatieUitleg {
  std::array<std::string, 10> Caption;
  std::array<std::string, 10> Tekst;
  TRelatieUitleg();
};

struct TRelatieHerkenning {
  int Relatie = 0;             // the found counterparty's number; 0 = none
  std::string BoxTekst;        // the relation box's entry: its name, or "<Geen>"
  std::string GevondenRelatie; // "Gevonden relatie:" ("" when none)
  TRelatieUitleg Uitleg;
};

// Recognises the counterparty of `rec`; `boxes` are the window's from- and to-source. False
// (and `out` untouched) while the user chose the counterparty by hand.
bool RaadRelatie(Book& book, const ImportRec& rec, const TImportBronBoxes& boxes, bool relatieHandmatig,
                 TRelatieHerkenning& out, const TRecognitionIndex* index = nullptr);

// Whether the code of an import line may be replaced at all: some source carries the flag
// "Vervang geïmporteerde code". The window notes it when it opens.
bool CodeVervangenInBoek(const Book& book);

// The code field of the line: the guessed side's standard code (shown in green) when the
// window may replace codes and the field is empty or the source's replace flag is set;
// otherwise, when it may, the imported code again.
struct TCodeVoorspelling {
  std::string Code;
  bool Groen = false;
};
TCodeVoorspelling PredictCode(const Book& book, const ImportRec& rec, const std::string& codeVeld,
                              const std::string& geimporteerdeCode, bool codeVervangen,
                              const TImportBronBoxes& boxes);

// The first recurring transaction of `year` whose mandate ID equals `machtiging` (case ignored)
// or occurs in the description; when it has no next occurrence the search is repeated in the
// next year (not past the last book year) and a hit there wins. 0 when none.
int FindAutoOSByMachtiging(const Book& book, const Session& session, int year, const std::string& machtiging,
                           const std::string& omschrijving);

// The last future transaction with this from- and to-source and exactly this amount dated
// within one day of `date`; 0 when none.
int FindToekOS(const Book& book, int van, int naar, double bedrag, TDateTime date);

// The text of the next due occurrence of recurring transaction `aos`: "<name> (Januari/2024)"
// for a monthly one, "<name> (week: 5/2024)" for a weekly one; "" when none is due.
std::string GetAutoOs(const Book& book, const Session& session, int aos, int& period, int& year);

// The recurring or future transaction of the line and what the window's panel and mandate
// field show about it.
struct TAutoOSHerkenning {
  int AOSGevonden = 0;
  int ToekOSGevonden = 0;
  // The mandate ID field and its label.
  std::string MachtigingHint;
  std::string MachtigingLabelHint;
  bool MachtigingGroen = false;
  // The panel of recurring and future transactions: shown when something was found (otherwise
  // left as it is), its check box, its caption and its label.
  bool PanelTonen = false;
  bool Aangevinkt = false;
  std::string CheckCaption = "Automatische overschrijving";
  std::string Label = "-";
  std::string LabelHint;
  bool LabelAlsLink = false;
  // The remark of the recurring transaction, when it asks to be shown on import.
  bool OpmerkingGezet = false;
  std::string Opmerking;
};
// `autoToekOs`: the option "Automatisch toekomstige overschrijving uitvoeren".
TAutoOSHerkenning ShowMachtigingID(const Book& book, const Session& session, const ImportRec& rec,
                                   const TImportBronBoxes& boxes, bool autoToekOs);

// Whether the line's creditor ID belongs to a counterparty, and the texts of its field.
struct TIncassantHerkenning {
  int IncassantRelatie = 0;  // index in Relaties; 0 = none
  std::string Hint;
  std::string LabelHint;
  bool Groen = false;
};
TIncassantHerkenning ShowIncassantID(const Book& book, const ImportRec& rec);

}  // namespace kv
