// The import window's options in its window-data words, its bar and the line-only texts of its
// detail panel.
#include "engine/import/KVImpFormData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVFormDataWords.h"
#include "engine/import/KVImportDetect.h"

namespace kv {

namespace {

// The own area is measured in bytes and a word takes two; this is the bound for each word index
// below.
constexpr int kWordCount = static_cast<int>(kFdOwnAreaSize / 2);

// Each colour part has a word of its own, the lowest byte of the colour first. Capping at 255
// keeps a damaged word from spilling into the next part. Words 255, 128 and 0 give 0x0080FF.
TColor ColourAt(const TFormDataEntry& e, int first) {
  const auto part = [&](int i) { return static_cast<TColor>(std::min<uint16_t>(FormDataWord(e, i), 255)); };
  return part(first) | (part(first + 1) << 8) | (part(first + 2) << 16);
}

// The counterpart of ColourAt; bits above the lowest 24 are not kept.
void SetColourAt(TFormDataEntry& e, int first, TColor c) {
  SetFormDataWord(e, first, static_cast<uint16_t>(c & 0xFF));
  SetFormDataWord(e, first + 1, static_cast<uint16_t>((c >> 8) & 0xFF));
  SetFormDataWord(e, first + 2, static_cast<uint16_t>((c >> 16) & 0xFF));
}

// The switches that every version of the entry keeps at the same word.
struct TImpFormSwitch {
  int index;
  bool TImpFormOpties::*option;
};

// Reading and writing both walk this table, so a switch listed here cannot end up at different
// words. Words 5, 6 and 11 are handled apart: the first two are skipped for certain slots, the
// last is stored inverted.
constexpr TImpFormSwitch kImpFormSwitches[] = {
    {1, &TImpFormOpties::AutoBronherkenning},
    {2, &TImpFormOpties::CodeImporteren},
    {3, &TImpFormOpties::DubbeleSpaties},
    {4, &TImpFormOpties::AlleenNieuwe},
    {10, &TImpFormOpties::DubbeleNietImporteren},
    {41, &TImpFormOpties::RelatieInOmschr},
    {42, &TImpFormOpties::RelatieInOmschrPin},
    {43, &TImpFormOpties::Oud},
    {44, &TImpFormOpties::AutoFormaat},
    {47, &TImpFormOpties::TipsHidden},
};

}  // namespace

// Low byte first: bytes 0x2C and 0x01 give 300. An index outside the area reads as 0, so a caller
// sees an absent word as off or zero.
uint16_t FormDataWord(const TFormDataEntry& entry, int index) {
  if (index < 0 || index >= kWordCount) return 0;
  const std::size_t at = kFdOwnArea + static_cast<std::size_t>(index) * 2;
  return static_cast<uint16_t>(entry[at] | (entry[at + 1] << 8));
}

// An index outside the area is ignored, which keeps the write within the entry.
void SetFormDataWord(TFormDataEntry& entry, int index, uint16_t value) {
  if (index < 0 || index >= kWordCount) return;
  const std::size_t at = kFdOwnArea + static_cast<std::size_t>(index) * 2;
  entry[at] = static_cast<uint8_t>(value & 0xFF);
  entry[at + 1] = static_cast<uint8_t>(value >> 8);
}

TImpFormOpties ReadImpFormOpties(const TFormDataEntry& e) {
  TImpFormOpties o;
  if (e[kFdInUse] != 1) return o;  // no saved data: the defaults
  for (const TImpFormSwitch& f : kImpFormSwitches) o.*f.option = FormDataWordOn(e, f.index);
  o.TegenrekeningInOmschr = FormDataWordOn(e, 5);
  o.RelatieInOmschrCB = FormDataWordOn(e, 6);
  // The word says "used" while the option says "unused", so it is turned round here and again when
  // written.
  o.Ongebruikt = !FormDataWordOn(e, 11);
  // The marker shows that words 13 to 16 and 20 to 29 were really written. Without it they are not
  // read; the fixed values below apply and the weights keep their defaults.
  if (FormDataWord(e, 19) == kImpFormMarker) {
    o.ScoreMode = FormDataWordOn(e, 13);
    o.OmschrijvingVergelijking = FormDataWordOn(e, 14);
    o.MinOvereenkomst = FormDataWord(e, 15);
    // A stored 0 counts as not set, so a minimum of 0 does not survive writing and reading back.
    if (o.MinOvereenkomst == 0) o.MinOvereenkomst = 20;
    o.SEPAVelden = FormDataWordOn(e, 16);
    std::array<int32_t, 10> saved{};
    // `saved` counts from 0 and the option's weights from 1: word 20 is `saved[0]` here and
    // `Gewichten[1]` in WriteImpFormOpties.
    for (int k = 0; k < 10; ++k) saved[static_cast<std::size_t>(k)] = FormDataWord(e, 20 + k);
    o.Gewichten = LoadScoreGewichten(saved);
  } else {
    o.ScoreMode = false;
    o.OmschrijvingVergelijking = false;
    o.SEPAVelden = true;
    o.MinOvereenkomst = 20;
  }
  if (FormDataWord(e, 30) == kImpFormMarker) {
    o.KleurNietGeimporteerd = ColourAt(e, 31);
    o.KleurGeimporteerd = ColourAt(e, 34);
    o.KleurDubbel = ColourAt(e, 37);
  }
  if (FormDataWord(e, 45) == kImpFormMarker) o.OmschrijvingVolgorde = FormDataWord(e, 46);
  // Runs with or without the marker, so callers can rely on 1 to 6; a stored 0 or 7 becomes 1.
  if (o.OmschrijvingVolgorde < 1 || o.OmschrijvingVolgorde > 6) o.OmschrijvingVolgorde = 1;
  if (FormDataWord(e, 48) == kImpFormMarker) o.AutoFormHeight = FormDataWordOn(e, 49);
  return o;
}

// Writes the words ReadImpFormOpties reads, each marker included, but does not set the in-use
// byte, without which reading returns the defaults.
void WriteImpFormOpties(TFormDataEntry& e, const TImpFormOpties& o, int slot) {
  const auto flag = [&](int index, bool on) { SetFormDataWordOn(e, index, on); };
  for (const TImpFormSwitch& f : kImpFormSwitches) flag(f.index, o.*f.option);
  // For slot 54 this word, and for slot 4 the next one, keeps what the entry already held.
  if (slot != 54) flag(5, o.TegenrekeningInOmschr);
  if (slot != 4) flag(6, o.RelatieInOmschrCB);
  flag(11, !o.Ongebruikt);
  flag(13, o.ScoreMode);
  flag(14, o.OmschrijvingVergelijking);
  // Clamped before narrowing, as 70000 would otherwise wrap round to 4464.
  SetFormDataWord(e, 15, static_cast<uint16_t>(std::clamp(o.MinOvereenkomst, 0, 65535)));
  flag(16, o.SEPAVelden);
  SetFormDataWord(e, 19, kImpFormMarker);
  for (int k = 1; k <= 10; ++k)
    SetFormDataWord(e, 19 + k, static_cast<uint16_t>(std::clamp(o.Gewichten[static_cast<std::size_t>(k)], 0, 65535)));
  SetFormDataWord(e, 30, kImpFormMarker);
  SetColourAt(e, 31, o.KleurNietGeimporteerd);
  SetColourAt(e, 34, o.KleurGeimporteerd);
  SetColourAt(e, 37, o.KleurDubbel);
  SetFormDataWord(e, 45, kImpFormMarker);
  SetFormDataWord(e, 46, static_cast<uint16_t>(o.OmschrijvingVolgorde));
  SetFormDataWord(e, 48, kImpFormMarker);
  flag(49, o.AutoFormHeight);
}

// --- The import bar ------------------------------------------------------------------------------

double ImportBarStep(int width, int lineCount) {
  if (lineCount <= 0) return 0;
  // One pixel stays free on either side. The step remains a fraction: width 102 with 3 lines gives
  // 33.33.
  return (width - 2) / static_cast<double>(lineCount);
}

std::vector<TImportBarCell> ImportBarCells(int width, const std::vector<TImportLineState>& states, int current,
                                           const TImpFormOpties& colours) {
  std::vector<TImportBarCell> cells;
  const double step = ImportBarStep(width, static_cast<int>(states.size()));
  cells.reserve(states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    TImportBarCell c;
    // Both edges are rounded from the exact position instead of adding up rounded widths, so no
    // error builds up and neighbours meet. Width 102 with 3 lines gives 1-34, 34-68 and 68-101.
    c.Left = static_cast<int>(std::lround(static_cast<double>(i) * step + 1));
    c.Right = static_cast<int>(std::lround(step + static_cast<double>(i) * step + 1));
    switch (states[i]) {
      case TImportLineState::Imported: c.Fill = colours.KleurGeimporteerd; break;
      case TImportLineState::Double: c.Fill = colours.KleurDubbel; break;
      case TImportLineState::New: c.Fill = colours.KleurNietGeimporteerd; break;
    }
    // The current line is yellow at any width. Cells narrower than 3 pixels take their fill as
    // border, since a black one would leave hardly any colour to see.
    if (static_cast<int>(i) == current) c.Border = clYellow;
    else c.Border = step < 3 ? c.Fill : clBlack;
    cells.push_back(c);
  }
  return cells;
}

int ImportBarIndexAt(int x, double step, int lineCount) {
  // With fewer than two lines there is nothing to choose between. The step test also prevents a
  // division by zero.
  if (lineCount < 2 || step <= 0) return -1;
  // Positions left of the bar count as 0 and those past its end as the last line: with step 25 and
  // 4 lines, 60 gives 2 and 500 gives 3.
  const int index = static_cast<int>(std::trunc(std::max(0, x) / step));
  return std::min(index, lineCount - 1);
}

// --- The detail panel ----------------------------------------------------------------------------

std::string FundLabelText(const Session& session, const ImportRec& rec) {
  // Only a positive quantity makes the line a fund transaction. The quantity shows up to four
  // decimals, the price at least two and at most four.
  if (rec.Aantal <= 0) return "";
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return "Aandelen(Aantal: " + FormatFloat("0.####", rec.Aantal, fs) + ", Koers: " +
         FormatFloat("0.00##", rec.Koers, fs) + ", Kosten: " + FormatBedrag(session, rec.Kosten) + ")";
}

TRecognitionStatus RecognitionStatusText(bool autoBronherkenning) {
  if (autoBronherkenning) return {"-", false};
  return {"Optie \"Automatische bronherkenning\" staat uit!", true};
}

void StoreStdImpBronnen(Book& book, const TStdImpBronsValues& values, int slot) {
  // A number that is no source of this book is stored as 0, meaning none.
  const auto source = [&](int b) { return book.Bronnen.Valid(b) ? b : 0; };
  book.Opties.DefaultBankRekImportBron = source(values.BankRek);
  book.Opties.DefaultVanBronImportBron = source(values.VanBron);
  book.Opties.DefaultNaarBronImportBron = source(values.NaarBron);
  // The slot must fit the byte it is stored in. The three defaults above do not depend on it and
  // are already set.
  if (slot <= 0 || slot > 255) return;
  for (int b = 1; b <= book.Bronnen.Count(); ++b) {
    WBronnen& bron = book.Bronnen[b];
    // Keeps one source at most per slot: with slot 5 moving from source 2 to 3, source 3 gets 5
    // and source 2 gets 0. Sources tied to other slots stay as they are, and a `Formaat` that
    // matches no source just frees the slot.
    if (b == values.Formaat) bron.StandaardImportBron = static_cast<uint8_t>(slot);
    else if (bron.StandaardImportBron == slot) bron.StandaardImportBron = 0;
  }
}

}  // namespace kv
