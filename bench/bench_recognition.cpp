// The recognition of one import line on a book of 200,000 transactions: the other source by
// both methods with the description comparison over the last year, and the counterparty, once
// by the plain walks over the book and once through the recognition index. With "accents" every
// description of the book begins with letters beyond plain ASCII that the book keeps ("Café
// Müller"), and every line holds letters it lacks ("Łódź", "Paweł Wójcik"), so that every text is
// compared as the book keeps it rather than letter by letter. KV_BENCH_TRANSACTIONS sets another
// size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KVBenchBook.h"
#include "KVSyntheticBook.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "engine/import/recognition/KVRaadRelatie.h"
#include "engine/platform/KVDialogHost.h"

namespace {

using namespace kv;

struct TRecognitionBench : TBenchBookBase {
  TRecognitionBench() {
    TSyntheticBookSpec spec;
    if (const char* n = std::getenv("KV_BENCH_TRANSACTIONS")) spec.Transactions = std::atoi(n);
    BuildSyntheticBook(ctx, spec);
    session.CurBoekjaar = book.LastBoekjaar;
    book.Opties.OmschrVergelijkingRange = 365;
    // Two label groups for every source that is not a balance source.
    for (int b = 1; b <= book.Bronnen.Count(); ++b) {
      if (book.Bronnen[b].Brontype <= 2) continue;
      int pos = 0;
      const std::vector<std::string> labels = {"WINKEL" + std::to_string(b), "+FILIAAL",
                                               "_BETALING" + std::to_string(b) + "_"};
      for (const std::string& t : labels) {
        ImportLabel l;
        l.Importeerlabel = t;
        l.BronNummer = b;
        l.Positie = ++pos;
        book.ImportLabels.Add(l);
      }
    }
    // Lines like the book's own recent transactions, slightly changed, so that no label
    // matches and the comparison decides.
    int k = 0;
    for (const TWOSNode* p = book.LastWOS(); p && lines.size() < 50; p = p->Prev(), ++k) {
      if (k % 97 != 0) continue;
      ImportRec r;
      r.BoekDatum = p->Datum;
      r.Bedrag = p->Bedrag;
      r.EigenRekNr = p->Rekeningnummer;
      r.Naam = "Pawel Wojcik";
      SplitOmschrijving(r, p->Omschrijving + " X");
      lines.push_back(r);
      r.Naam = "Pawe\xC5\x82 W\xC3\xB3jcik";
      SplitOmschrijving(r, "Caf\xC3\xA9 M\xC3\xBCller " + p->Omschrijving + " \xC5\x81\xC3\xB3" "d\xC5\xBA");
      accentLines.push_back(r);
    }
  }
  std::vector<ImportRec> lines, accentLines;
  TRecognitionIndex index;
};

TRecognitionBench& Bench() {
  static TRecognitionBench b;
  return b;
}

// Arguments: score method (0/1), index (0/1), accents (0/1).
void BM_RecogniseLine(benchmark::State& state) {
  TRecognitionBench& b = Bench();
  TBronHerkenningOpties o;
  o.ScoreMode = state.range(0) != 0;
  o.OmschrijvingVergelijking = true;
  const bool indexed = state.range(1) != 0;
  const bool accents = state.range(2) != 0;
  std::vector<std::string> kept;
  if (accents)
    for (TWOSNode* w = b.book.FirstWOS(); w; w = w->Next()) {
      kept.push_back(w->Omschrijving);
      w->Omschrijving = "Caf\xC3\xA9 M\xC3\xBCller " + w->Omschrijving;
    }
  const std::vector<ImportRec>& lines = accents ? b.accentLines : b.lines;
  std::size_t i = 0;
  for (auto _ : state) {
    const ImportRec& rec = lines[i++ % lines.size()];
    TImportBronBoxes boxes{1, 0};
    if (indexed) b.index.Ensure(b.book);
    const TBronHerkenning r =
        RaadBron2(b.book, b.session, rec, JoinOmsRegels(rec), o, boxes, indexed ? &b.index : nullptr);
    TRelatieHerkenning rel;
    RaadRelatie(b.book, rec, boxes, false, rel, indexed ? &b.index : nullptr);
    benchmark::DoNotOptimize(r.Bron);
    benchmark::DoNotOptimize(rel.Relatie);
  }
  if (accents) {
    std::size_t j = 0;
    for (TWOSNode* w = b.book.FirstWOS(); w; w = w->Next()) w->Omschrijving = kept[j++];
  }
}
BENCHMARK(BM_RecogniseLine)
    ->ArgNames({"score", "index", "accents"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
