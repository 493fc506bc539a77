// Filling in the IBAN fields of the book for an old bank account number: in the sources, the
// counterparties and the transactions, wherever the stored account number is the chosen one and
// the IBAN field does not hold an IBAN yet. The 64-bit account numbers stay as they are; nothing
// is saved here (the next save writes the book).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class Book;

// What the dialog's two lists offer: every account number above 0 of the sources, the
// counterparties and the transactions of 2013 on (as decimal text), and every IBAN their IBAN
// fields hold; each once, sorted.
struct TIBANReplacerLists {
  std::vector<std::string> Accounts;
  std::vector<std::string> IBANs;
};
TIBANReplacerLists FillIBANReplacerLists(const Book& book);

// The IBAN of `ibans` to propose for an account: the last whose text holds the account's text;
// -1 when none does.
int IBANIndexForAccount(const std::vector<std::string>& ibans, const std::string& account);
// The account of `accounts` that an IBAN embeds; -1 when the list does not hold it.
int AccountIndexForIBAN(const std::vector<std::string>& accounts, const std::string& iban);

class TIBANReplacer {
public:
  explicit TIBANReplacer(Book& book) : book_(book) {}

  int ReplacedCount = 0;  // IBAN fields written
  int FoundCount = 0;     // fields whose account number matched

  // "Start": the IBAN text for the account text, in book years from `fromYear` on; the summary
  // is shown. Refused with a message when the account text names no account number (it would
  // match every record without one). False when nothing was run.
  bool Start(const std::string& accountText, const std::string& ibanText, int fromYear);
  // "Vervang alle": after its question, every IBAN of the list for the account it embeds, the
  // summary after the last. An IBAN that embeds no account number is passed over.
  bool ReplaceAll(const std::vector<std::string>& ibans, int fromYear);

  // One account: an IBAN that fails its check asks first ("Nee" ends it, false). Transactions of
  // book years from `fromYear` on, then the sources, then the counterparties.
  bool ReplaceAccount(const std::string& iban, bool showSummary, int fromYear, int64_t account);

private:
  void ShowSummary() const;

  Book& book_;
};

}  // namespace kv
