/*
 * Fills a test's book with sources and funds, and makes transaction records that the caller must
 * store itself. The constructor sets the book's year range, which the sources made later read back
 * from the book to decide where they are active. A fund is built out of four such sources, while
 * the transaction builders are static and touch no book.
 */
#include "BookBuilder.h"

#include "engine/core/KZUtilsRekNr.h"

namespace kv {

BookBuilder::BookBuilder(Book& book, int firstYear, int lastYear) : book_(book) {
  book_.FirstBoekjaar = firstYear;
  book_.LastBoekjaar = lastYear;
}

int BookBuilder::Bron(const std::string& naam, uint8_t brontype) {
  WBronnen b;
  b.Naam = naam;
  b.Brontype = brontype;
  // Both ends count: a book of 2023 to 2024 gets two active slots. Years outside the table are
  // skipped, as they have no slot.
  for (int y = book_.FirstBoekjaar; y <= book_.LastBoekjaar; ++y)
    if (IsTableYear(y)) b.SubPagina[YearSlot(y)] = 1;
  const int index = book_.Bronnen.Add(b);
  // The number is known only once the record is added, so it is set on the stored record, not on
  // b.
  book_.Bronnen[index].EigenNummer = index;
  return index;
}

int BookBuilder::Bron(const std::string& naam, uint8_t brontype, std::initializer_list<int> years) {
  WBronnen b;
  b.Naam = naam;
  b.Brontype = brontype;
  // These years are not held against the book's own range.
  for (int y : years)
    if (IsTableYear(y)) b.SubPagina[YearSlot(y)] = 1;
  const int index = book_.Bronnen.Add(b);
  book_.Bronnen[index].EigenNummer = index;
  return index;
}

int BookBuilder::Fonds(const std::string& naam) {
  belegingsfondsen f;
  f.Naam = naam;
  f.BronNr = static_cast<uint16_t>(Bron(naam, 11));
  f.KoersBronNr = static_cast<uint16_t>(Bron(naam + ": Koerscorrectie", 9));
  f.DividendBronNr = static_cast<uint16_t>(Bron(naam + ": Dividend", 8));
  f.KostenBronNr = static_cast<uint16_t>(Bron(naam + ": Kosten", 12));
  f.DecimalenAantal = 4;
  f.DecimalenKoers = 4;
  // This is the fund's index in Belfondsen, not a source number; transactions need BronNr or its
  // siblings from the record.
  return book_.Belfondsen.Add(f);
}

Overschrijvingen BookBuilder::Tx(int van, int naar, TDateTime date, double bedrag, const std::string& omschrijving) {
  Overschrijvingen r;
  r.VanBron = static_cast<uint16_t>(van);
  r.NaarBron = static_cast<uint16_t>(naar);
  r.Datum = date;
  r.BoekDatum = date;
  r.RenteDatum = date;
  r.Boekjaar = static_cast<uint16_t>(YearOf(date));
  r.Bedrag = bedrag;
  r.OrigineelBedrag = bedrag;
  r.Valuta = 1;
  r.Omschrijving = omschrijving;
  return r;
}

Overschrijvingen BookBuilder::Filled(int van, int naar, TDateTime date, double bedrag,
                                     const std::string& omschrijving) {
  Overschrijvingen t = Tx(van, naar, date, bedrag, omschrijving);
  t.RelatieNummer = 5;
  t.Code = "KL";
  t.IBANRekeningnummer = "NL20INGB0001234567";
  // Derived from the IBAN, so the two forms of the account cannot disagree.
  t.Rekeningnummer = RekNrToNumber(t.IBANRekeningnummer);
  t.IBANTegenrekeningnummer = "NL12TRIO0198765432";
  t.Tegenrekeningnummer = RekNrToNumber(t.IBANTegenrekeningnummer);
  t.IncassantID = "NL98ZZZ999999990000";
  t.MachtigingID = "MACHT-" + omschrijving;
  t.Kenmerk = "KENMERK-" + omschrijving;
  t.DigiDocNr = 3;
  return t;
}

}  // namespace kv
