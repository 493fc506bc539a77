/*
 * Lists the account numbers and IBANs found in a book, and writes a chosen IBAN into the records
 * that carry the matching account number. The list functions only read; the two index functions
 * pair an entry of one list with an entry of the other. Both a single run and a run over all IBANs
 * go through ReplaceAccount, which adds to the shared counters, so these must be reset before the
 * first call. Change notices go out after all fields are written, and the summary comes last.
 */
#include "engine/tools/iban/KVIBANReplacer.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr int kIBANReplacerFirstListedYear = 2013;
constexpr std::size_t kIBANReplacerFieldMax = 35;          // sources and transactions
constexpr std::size_t kIBANReplacerRelatieFieldMax = 34;  // counterparties

// Case-insensitive order and sameness, as the dialog's sorted lists hold them.
struct TIBANReplacerLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return ToUpperAscii(x) < ToUpperAscii(y);
    });
  }
  // Only a to z are folded, independent of the locale; other bytes compare as they are.
  static char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
};

using TIBANReplacerSet = std::set<std::string, TIBANReplacerLess>;

void IBANReplacerCollect(int64_t account, const std::string& iban, TIBANReplacerSet& accounts,
                         TIBANReplacerSet& ibans) {
  if (account <= 0) return;
  // Stored as text, so the list sorts by character: "10" comes before "9".
  accounts.insert(std::to_string(account));
  if (IsIBANAccount(iban)) ibans.insert(iban);
}

}  // namespace

TIBANReplacerLists FillIBANReplacerLists(const Book& book) {
  TIBANReplacerSet accounts;
  TIBANReplacerSet ibans;
  for (int b = 1; b <= book.Bronnen.Count(); ++b)
    IBANReplacerCollect(book.Bronnen[b].Rekeningnummer, book.Bronnen[b].IBANRekeningnummer, accounts, ibans);
  for (int r = 1; r <= book.Relaties.Count(); ++r)
    IBANReplacerCollect(book.Relaties[r].Rekeningnummer, book.Relaties[r].IBAN, accounts, ibans);
  for (const TWOSNode* p = book.FirstWOS(); p; p = p->Next()) {
    // The year limit holds for transactions only; sources and counterparties are listed whatever
    // their age.
    if (p->Boekjaar < kIBANReplacerFirstListedYear) continue;
    IBANReplacerCollect(p->Rekeningnummer, p->IBANRekeningnummer, accounts, ibans);
    IBANReplacerCollect(p->Tegenrekeningnummer, p->IBANTegenrekeningnummer, accounts, ibans);
  }
  return {std::vector<std::string>(accounts.begin(), accounts.end()),
          std::vector<std::string>(ibans.begin(), ibans.end())};
}

int IBANIndexForAccount(const std::vector<std::string>& ibans, const std::string& account) {
  // An empty text is found in every string, so without this test the last IBAN would be proposed.
  if (account.empty()) return -1;
  for (int i = static_cast<int>(ibans.size()) - 1; i >= 0; --i)
    if (ibans[static_cast<std::size_t>(i)].find(account) != std::string::npos) return i;
  return -1;
}

int AccountIndexForIBAN(const std::vector<std::string>& accounts, const std::string& iban) {
  const int64_t number = RekNrToNumber(iban);
  if (number <= 0) return -1;
  // Accounts are listed as plain decimal text, so the number is turned back into that form,
  // without leading zeros, before the search.
  const auto it = std::find(accounts.begin(), accounts.end(), std::to_string(number));
  return it == accounts.end() ? -1 : static_cast<int>(it - accounts.begin());
}

bool TIBANReplacer::Start(const std::string& accountText, const std::string& ibanText, int fromYear) {
  ReplacedCount = 0;
  FoundCount = 0;
  const int64_t account = RekNrToNumber(accountText);
  if (account <= 0) {
    ShowWarning("Kies eerst een rekeningnummer dat vervangen moet worden!");
    return false;
  }
  return ReplaceAccount(Trim(ibanText), true, fromYear, account);
}

bool TIBANReplacer::ReplaceAll(const std::vector<std::string>& ibans, int fromYear) {
  // Asked before the counters are reset: after a "Nee" they still hold the previous run.
  if (!AskConfirmation("Deze functie vervangt alle rekeningnummers door IBAN nummers, voor zover deze binnen "
                       "Kasvolo bekend zijn. Wilt u doorgaan?"))
    return false;
  ReplacedCount = 0;
  FoundCount = 0;
  bool ran = false;
  for (const std::string& iban : ibans) {
    const int64_t account = RekNrToNumber(iban);
    // An IBAN the user declines inside ReplaceAccount is skipped and the loop goes on with the
    // next.
    if (account > 0 && ReplaceAccount(iban, false, fromYear, account)) ran = true;
  }
  if (ran) ShowSummary();
  return ran;
}

bool TIBANReplacer::ReplaceAccount(const std::string& iban, bool showSummary, int fromYear, int64_t account) {
  if (account <= 0) return false;
  if (!CheckIBAN(iban) &&
      !AskConfirmation(iban + " lijkt geen geldige IBAN rekeningnummer te zijn! Wilt u toch doorgaan?"))
    return false;
  // Returns true only when the field was written. A match counts as found even if it already holds
  // an IBAN: three matches of which one is filled give FoundCount 3 and ReplacedCount 2.
  const auto fill = [&](int64_t stored, std::string& field, std::size_t max) {
    if (stored != account) return false;
    ++FoundCount;
    if (IsIBANAccount(field)) return false;
    field = iban.substr(0, max);
    ++ReplacedCount;
    return true;
  };
  std::set<int> touchedSources;
  for (TWOSNode* p = book_.FirstWOS(); p; p = p->Next()) {
    if (p->Boekjaar < fromYear) continue;
    // Two separate calls, because joining them with || would skip the second field once the first
    // was written.
    const bool first = fill(p->Rekeningnummer, p->IBANRekeningnummer, kIBANReplacerFieldMax);
    const bool second = fill(p->Tegenrekeningnummer, p->IBANTegenrekeningnummer, kIBANReplacerFieldMax);
    // These numbers come straight from the transaction, so they are checked against the source
    // list before use below.
    if (first || second) touchedSources.insert({p->VanBron, p->NaarBron});
  }
  for (int b = 1; b <= book_.Bronnen.Count(); ++b)
    if (fill(book_.Bronnen[b].Rekeningnummer, book_.Bronnen[b].IBANRekeningnummer, kIBANReplacerFieldMax))
      touchedSources.insert(b);
  bool relaties = false;
  for (int r = 1; r <= book_.Relaties.Count(); ++r)
    relaties |= fill(book_.Relaties[r].Rekeningnummer, book_.Relaties[r].IBAN, kIBANReplacerRelatieFieldMax);
  {
    // The inner block ends the batch before the summary is shown.
    TBookEventBatch batch(book_);
    for (int b : touchedSources)
      if (b >= 1 && b <= book_.Bronnen.Count()) NotifySourceChanged(book_, b);
    if (relaties) NotifyRecordsChanged(book_, TRecordKind::Counterparties);
  }
  if (showSummary) ShowSummary();
  // True means the run was carried out, even when no field matched.
  return true;
}

void TIBANReplacer::ShowSummary() const {
  if (FoundCount == 0)
    ShowInformation("Geen velden met dit rekeningnummer gevonden!");
  else if (ReplacedCount == 0)
    ShowInformation("Alle rekeningnummers zijn reeds vervangen door IBAN nummers!");
  else
    ShowInformation(std::to_string(ReplacedCount) + " van de " + std::to_string(FoundCount) +
                    " rekeningnummers vervangen door  IBAN rekeningnummers.");
}

}  // namespace kv
