// A synthetic bank statement as a large Dutch bank writes it: 11 columns separated by ";"
// (date, name, own account, counter account, code, Af/Bij, amount, kind of transaction,
// "Mededelingen", balance after the line, tag), "Mededelingen" holding the name, description,
// IBAN, reference and value date. 60 % card payments, 20 % transfers, 12 % direct debits and
// 8 % incoming money; a third of the names are made up here, unknown to any book. Made from a
// fixed seed so that every run writes the same file. Used by the import tests and benchmarks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kv {

struct TSyntheticStatementSpec {
  int Lines = 1000;                       // statement lines, header not counted
  int Year = 2024;                        // the lines lie in this year, in date order
  std::string OwnIban = "NL91ABNA0417164300";
  std::vector<std::string> KnownNames;    // names the book knows (sources, counterparties)
  uint32_t Seed = 20240615;
};

// The counter account of a name: the same name always pays from the same account, so a book can
// hold its counterparties with their accounts.
inline std::string SyntheticIban(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  char buf[32];
  std::snprintf(buf, sizeof buf, "NL%02uRABO%010u", h % 90 + 10, h % 1000000000u + 1000000000u);
  return buf;
}

inline std::string SyntheticStatement(const TSyntheticStatementSpec& spec) {
  uint32_t state = spec.Seed ? spec.Seed : 1;
  auto next = [&state] {  // xorshift32: the same numbers on every platform
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  auto pick = [&next](int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); };
  static const char* const kSyllables[] = {"ber", "lo", "van", "dam", "ker", "sel", "mo", "ra", "tin", "hof",
                                           "wijk", "stra", "den", "bos", "ma", "vel", "gen", "dor", "ling", "es"};
  auto madeUp = [&] {
    std::string n;
    const int parts = 2 + pick(2);
    for (int k = 0; k < parts; ++k) n += kSyllables[pick(20)];
    n[0] = static_cast<char>(n[0] - 'a' + 'A');
    static const char* const kKinds[] = {" BV", " Winkel", "", " & Zn", " Service"};
    return n + kKinds[pick(5)];
  };
  auto twoDigits = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  auto money = [](int64_t cents) {
    std::string s = cents < 0 ? "-" : "";
    if (cents < 0) cents = -cents;
    return s + std::to_string(cents / 100) + "," + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
  };

  std::string out;
  out.reserve(static_cast<std::size_t>(spec.Lines) * 260 + 200);
  out += "\"Datum\";\"Naam / Omschrijving\";\"Rekening\";\"Tegenrekening\";\"Code\";\"Af Bij\";\"Bedrag (EUR)\";"
         "\"Mutatiesoort\";\"Mededelingen\";\"Saldo na mutatie\";\"Tag\"\r\n";
  int64_t saldo = 250000;
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::string previous;
  for (int i = 0; i < spec.Lines; ++i) {
    // Date order over the year.
    const int dayOfYear = static_cast<int>(static_cast<int64_t>(i) * 364 / (spec.Lines > 1 ? spec.Lines : 1));
    int m = 0, d = dayOfYear;
    while (d >= kMonthDays[m]) d -= kMonthDays[m++];
    const std::string date = std::to_string(spec.Year) + twoDigits(m + 1) + twoDigits(d + 1);
    const std::string dmy = twoDigits(d + 1) + "-" + twoDigits(m + 1) + "-" + std::to_string(spec.Year);

    // One line in 150 is the previous line again (the bank repeats a line now and then).
    if (!previous.empty() && pick(150) == 0) {
      out += previous;
      continue;
    }
    const bool known = !spec.KnownNames.empty() && pick(3) != 0;
    const std::string name =
        known ? spec.KnownNames[static_cast<std::size_t>(pick(static_cast<int>(spec.KnownNames.size())))] : madeUp();
    const int kind = pick(100);
    std::string code, afBij = "Af", soort, mededelingen, counter;
    int64_t cents = 0;
    const std::string valuta = " Valutadatum: " + dmy;
    if (kind < 60) {  // card payment
      code = "BA";
      soort = "Betaalautomaat";
      cents = 100 + pick(12000);
      // Each number drawn in a statement of its own: the order in which the operands of one
      // expression are evaluated is the compiler's choice, and the file must not depend on it.
      const int pas = 1 + pick(4), hour = 8 + pick(12), minute = pick(60);
      const int transactie = 100000 + pick(900000), term = 1000 + pick(9000);
      mededelingen = "Pasvolgnr: 00" + std::to_string(pas) + " " + dmy + " " + twoDigits(hour) + ":" +
                     twoDigits(minute) + " Transactie: " + std::to_string(transactie) + " Term: " +
                     std::to_string(term) + valuta;
    } else if (kind < 80) {  // transfer
      code = "OV";
      soort = "Overschrijving";
      counter = SyntheticIban(name);
      cents = 500 + pick(90000);
      const int factuur = 1000 + pick(9000), kenmerk = pick(1000000);
      mededelingen = "Naam: " + name + " Omschrijving: Factuur " + std::to_string(factuur) + " IBAN: " + counter +
                     " Kenmerk: " + std::to_string(kenmerk) + valuta;
    } else if (kind < 92) {  // direct debit
      code = "IC";
      soort = "Incasso";
      counter = SyntheticIban(name);
      cents = 1000 + pick(25000);
      const int kenmerk = pick(1000000), mandaat = pick(100000), crediteur = 100000000 + pick(900000000);
      mededelingen = "Naam: " + name + " Omschrijving: Termijn " + twoDigits(m + 1) + "-" +
                     std::to_string(spec.Year) + " IBAN: " + counter + " Kenmerk: " + std::to_string(kenmerk) +
                     " Mandaat: M" + std::to_string(mandaat) + " Crediteur: NL98ZZZ" + std::to_string(crediteur) +
                     valuta;
    } else {  // incoming
      code = "GT";
      soort = "Online bankieren";
      afBij = "Bij";
      counter = SyntheticIban(name);
      cents = 2000 + pick(300000);
      mededelingen = "Naam: " + name + " Omschrijving: Terugbetaling " + std::to_string(pick(1000)) +
                     " IBAN: " + counter + valuta;
    }
    saldo += afBij == "Bij" ? cents : -cents;
    std::string line = "\"" + date + "\";\"" + name + "\";\"" + spec.OwnIban + "\";\"" + counter + "\";\"" + code +
                       "\";\"" + afBij + "\";\"" + money(cents) + "\";\"" + soort + "\";\"" + mededelingen +
                       "\";\"" + money(saldo) + "\";\"\"\r\n";
    out += line;
    previous = std::move(line);
  }
  return out;
}

}  // namespace kv
