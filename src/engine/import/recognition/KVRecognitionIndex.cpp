#include "engine/import/recognition/KVRecognitionIndex.h"

#include <algorithm>

#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace detail {
namespace {

class TFnv {
public:
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ULL;
  }
  template <class T>
  void Value(const T& v) { Add(&v, sizeof v); }
  void Text(const std::string& s) {
    Value(s.size());
    Add(s.data(), s.size());
  }
  uint64_t Hash() const { return h_; }

private:
  uint64_t h_ = 14695981039346656037ULL;
};

}  // namespace
}  // namespace detail

std::string RecognitionAccountText(const std::string& iban, int64_t nummer, bool upperIban, bool positiveOnly) {
  std::string t = upperIban ? UpperCase(iban) : iban;
  RemoveNumberSeparators(t);
  if (!t.empty()) return t;
  if (positiveOnly ? nummer > 0 : nummer != 0) return std::to_string(nummer);
  return "";
}

uint64_t TRecognitionIndex::RecordsFingerprint(const Book& book) {
  detail::TFnv f;
  f.Value(book.Bronnen.Count());
  for (const WBronnen& b : book.Bronnen) {
    f.Text(b.Naam);
    f.Value(b.Rekeningnummer);
    f.Text(b.IBANRekeningnummer);
  }
  f.Value(book.ImportLabels.Count());
  for (const ImportLabel& l : book.ImportLabels) f.Value(l.BronNummer);
  f.Value(book.Relaties.Count());
  for (const KVRelaties& r : book.Relaties) {
    f.Text(r.Naam);
    f.Value(r.Rekeningnummer);
    f.Text(r.IBAN);
    f.Text(r.IncassantID);
  }
  return f.Hash();
}

uint64_t TRecognitionIndex::ListFingerprint(const Book& book) {
  detail::TFnv f;
  f.Value(book.WOS.Count());
  f.Value(book.FirstWOS());
  f.Value(book.LastWOS());
  f.Value(book.LastWOSNumber);
  return f.Hash();
}

void TRecognitionIndex::Ensure(const Book& book) {
  if (!built_ || Fingerprint(RecordsFingerprint(book), ListFingerprint(book)) != fingerprint_) Build(book);
}

void TRecognitionIndex::NoteInserted(const Book& book, const TWOSNode* p) {
  if (!built_ || !p) return;
  // Up to date before the insert (the caller's promise): only the list's counts and ends changed.
  wosByNr_.emplace(p->OSNummer, p);
  fingerprint_ = Fingerprint(recordsFingerprint_, ListFingerprint(book));
}

void TRecognitionIndex::Build(const Book& book) {
  const int bronCount = book.Bronnen.Count();
  runs_.clear();
  {
    // One pass over the labels: the first run of each source, as FindBronImportLabels reads it.
    std::vector<int> seen(static_cast<std::size_t>(bronCount) + 1, 0);
    const int count = book.ImportLabels.Count();
    for (int i = 1; i <= count; ++i) {
      const int bron = book.ImportLabels[i].BronNummer;
      if (bron < 1 || bron > bronCount || seen[static_cast<std::size_t>(bron)]) continue;
      seen[static_cast<std::size_t>(bron)] = 1;
      int last = i;
      while (last < count && book.ImportLabels[last + 1].BronNummer == bron) ++last;
      runs_.push_back({bron, i, last});
    }
    std::sort(runs_.begin(), runs_.end(), [](const TLabelRun& a, const TLabelRun& b) { return a.Bron < b.Bron; });
  }

  bronByRek_.clear();
  bronRekTekst_.assign(static_cast<std::size_t>(bronCount) + 1, "");
  bronNaam_.assign(static_cast<std::size_t>(bronCount) + 1, "");
  for (int i = 1; i <= bronCount; ++i) {
    const WBronnen& b = book.Bronnen[i];
    bronByRek_[b.Rekeningnummer].push_back(i);
    bronRekTekst_[static_cast<std::size_t>(i)] = RecognitionAccountText(b.IBANRekeningnummer, b.Rekeningnummer, true, true);
    bronNaam_[static_cast<std::size_t>(i)] = UpperCase(b.Naam);
  }

  const int relCount = book.Relaties.Count();
  relByRek_.clear();
  relByIncassant_.clear();
  relNaam_.assign(static_cast<std::size_t>(relCount) + 1, "");
  relRekTekst_.assign(static_cast<std::size_t>(relCount) + 1, "");
  relNrTekst_.assign(static_cast<std::size_t>(relCount) + 1, "");
  for (int i = 1; i <= relCount; ++i) {
    const KVRelaties& r = book.Relaties[i];
    if (r.Rekeningnummer != 0) relByRek_[r.Rekeningnummer] = i;
    if (!r.IncassantID.empty()) relByIncassant_.emplace(AnsiUpperCase(r.IncassantID), i);
    relNaam_[static_cast<std::size_t>(i)] = UpperCase(r.Naam);
    relRekTekst_[static_cast<std::size_t>(i)] = RecognitionAccountText(r.IBAN, r.Rekeningnummer, false, false);
    relNrTekst_[static_cast<std::size_t>(i)] = r.Rekeningnummer != 0 ? std::to_string(r.Rekeningnummer) : "";
  }

  wosByNr_.clear();
  for (const TWOSNode* p = book.FirstWOS(); p; p = p->Next()) wosByNr_.emplace(p->OSNummer, p);

  recordsFingerprint_ = RecordsFingerprint(book);
  fingerprint_ = Fingerprint(recordsFingerprint_, ListFingerprint(book));
  built_ = true;
  ++builds_;
}

const std::vector<int>* TRecognitionIndex::BronnenMetRekening(int64_t account) const {
  const auto it = bronByRek_.find(account);
  return it == bronByRek_.end() ? nullptr : &it->second;
}

int TRecognitionIndex::RelatieMetRekening(int64_t account) const {
  if (account == 0) return 0;
  const auto it = relByRek_.find(account);
  return it == relByRek_.end() ? 0 : it->second;
}

int TRecognitionIndex::RelatieMetIncassant(const std::string& incassantId) const {
  if (incassantId.empty()) return 0;
  const auto it = relByIncassant_.find(AnsiUpperCase(incassantId));
  return it == relByIncassant_.end() ? 0 : it->second;
}

const TWOSNode* TRecognitionIndex::WOSMetNummer(int32_t nummer) const {
  const auto it = wosByNr_.find(nummer);
  return it == wosByNr_.end() ? nullptr : it->second;
}

}  // namespace kv
