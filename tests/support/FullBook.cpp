/*
 * Fills an emptied test book with linked records and notes their private texts and account numbers
 * while storing them, so that a test can look for them afterwards. One recorder, which writes into
 * the result, cuts and notes a text on its way to the field. The sources and the fund come first,
 * because groups, transactions, budgets and documents need their numbers. Other links rest on
 * fixed numbers: relation 1, remark 1, picture 1 and document 1 are named by records that may be
 * added before them, so such a number must change on both sides.
 */
#include "FullBook.h"

#include <algorithm>

#include "BookBuilder.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/platform/KVBinary.h"

namespace kv::test {

namespace {

// Hands out the private texts: each one names its field and record, so that a test that finds
// one left behind says where it came from; cut to the field's room.
class TPrivateTexts {
public:
  explicit TPrivateTexts(TFullBookPrivates& out) : out_(out) {}
  // The cut comes before the noting, so the list holds the text as it is stored: with a room of
  // 40, a text of 50 characters is noted as its first 40. What makes a text unique must therefore
  // lie within its room.
  std::string operator()(const std::string& text, std::size_t room = 255) {
    std::string t = text.substr(0, room);
    out_.Texts.push_back(t);
    return t;
  }
  int64_t Account(int64_t number) {
    out_.Accounts.push_back(number);
    return number;
  }

private:
  // Refers to the caller's result, which must outlive this object.
  TFullBookPrivates& out_;
};

// A Dutch IBAN of a bank code and an account number with its right check digits, so that the
// account is the one the IBAN embeds and the IBAN passes its check, as a bank's would.
std::string FullBookIBAN(const std::string& bank, int64_t account) {
  std::string digits = std::to_string(account);
  // Pads the account to the ten digits a Dutch IBAN has: 417164301 becomes 0417164301. The account
  // must not be negative or have more than ten digits, as the number of zeros is an unsigned
  // difference.
  digits.insert(0, 10 - digits.size(), '0');
  // The remainder is taken with 00 where the check digits will stand. For ABNA and 0417164301 it
  // is 34, which gives 98 - 34 = 64 and so NL64ABNA0417164301. Remainders run from 0 to 96, so the
  // check runs from 98 down to 2 and needs a leading zero below 10.
  const int check = 98 - IBANModulo97("NL00" + bank + digits);
  return "NL" + std::string(check < 10 ? "0" : "") + std::to_string(check) + bank + digits;
}

}  // namespace

TFullBookPrivates FillFullBook(Book& book, Session& session) {
  TFullBookPrivates privates;
  TPrivateTexts P(privates);
  BookBuilder build(book, 2023, 2024);

  // Sources: a bank account, income, expense and a fund with its four sources.
  const int bank = build.Bron("", 1);
  const int salaris = build.Bron("", 3);
  const int boodschappen = build.Bron("", 6);
  const int fonds = build.Fonds("");
  // Sources count from 1, and the loop also reaches those that came with the fund. The number at
  // the end of a text keeps the sources apart only below ten of them: "Bronnaam Vermeulen 1" would
  // be part of "Bronnaam Vermeulen 10".
  for (int i = 1; i <= book.Bronnen.Count(); ++i) {
    WBronnen& b = book.Bronnen[i];
    const std::string n = std::to_string(i);
    b.Naam = P("Bronnaam Vermeulen " + n, 40);
    for (std::size_t k = 0; k < 3; ++k) b.LabelTeksten[k] = P("Bronlabel" + n + "x" + std::to_string(k), 20);
    // Must be set before the IBAN, which is built from it. Source 1 gets 417164301, the account
    // that the import mark near the end uses again.
    b.Rekeningnummer = P.Account(417164300 + i);
    b.IBANRekeningnummer = P(FullBookIBAN("ABNA", b.Rekeningnummer), 35);
    b.Opmerking = P("Bronopmerking over de erfenis van tante Riet " + n, 200);
    b.StandaardCode = P("BCODE" + n, 12);
    b.Startsaldo[YearSlot(2023)] = 1000 * i;
    // Points to the picture numbered 1 that is added after the fund, as the relation number below
    // points to relation 1.
    b.BitmapNummer[YearSlot(2023)] = 1;
    b.StandaardRelatienummer = 1;
  }
  belegingsfondsen& f = book.Belfondsen[fonds];
  f.Naam = P("Fonds Groeibrief Hendriks", 40);
  // The two codes go in without the recorder, so a test does not find them among the private
  // texts.
  f.OudeCode = "BF1";
  f.FondsCode = "BF001";
  f.KoersImportLabel = P("KoerslabelHendriks", 19);
  f.StartKoers[YearSlot(2023)] = 12.5;
  f.HuidigeKoers[YearSlot(2023)] = 13.5;

  WBitmaps pic;
  pic.Nummer = 1;
  pic.Naam = P("foto_van_ons_huis_Dorpsstraat.bmp", 80);
  book.Bitmaps.Add(pic);

  WGroepen g;
  g.Marker = 1;
  g.HoofdgroepNummer = 1;
  g.Boekjaar = 2023;
  g.Bronnr[0] = static_cast<uint16_t>(bank);
  g.AantalLeden = 1;
  g.Naam = P("Groep Spaarpot Annelies", 40);
  g.Hoofdgroep = 1;
  g.WeergevenAlsButton = 1;
  g.SubPagina = 1;
  book.Groepen.Add(g);
  book.GroepLines = {{}, {0, 1, 0}};
  book.GroepLineCount = 1;

  KVRelaties r;
  r.Nummer = 1;
  r.Naam = P("Achterhuis-Bakkerink", 40);
  r.Voornaam = P("Wilhelmina-Geertruida", 40);
  r.Adres = P("Kerkstraat 17 achterom", 80);
  r.Plaats = P("Oud-Beijerland-Noord", 50);
  r.Postcode = P("3262XQ", 7);
  r.Postbus = P("PB 98765", 10);
  r.Land = P("Groothertogdom Luxemburg", 40);
  r.Telefoon = P("0186-612345", 20);
  r.Fax = P("0186-612346", 20);
  r.Mobiel = P("06-87654321", 20);
  r.TelefoonWerk = P("010-4123987", 20);
  // The tail after the number keeps one label from being part of another, as "Rellabel1" would be
  // of "Rellabel10".
  for (std::size_t k = 0; k < r.Importlabels.size(); ++k) r.Importlabels[k] = P("Rellabel" + std::to_string(k) + "Bakk", 20);
  r.Email = P("wilhelmina@bakkerink.example", 50);
  r.Website = P("www.bakkerink-familie.example", 80);
  r.Contactpersoon = P("Contactpersoon Jozef Bakkerink", 40);
  r.Opmerkingen = P("Relatieopmerking: schuldhulp via de gemeente", 150);
  r.Rekeningnummer = P.Account(301234567);
  r.OudRekeningnummer = P("P-7765432", 20);
  r.Bank = P("Bank Coopersbank Rijnmond", 40);
  r.IBAN = P(FullBookIBAN("RABO", r.Rekeningnummer), 34);
  r.BIC = P("RABOXL2UZZ", 11);
  r.IncassantID = P("NL98ZZZ999999990001", 35);
  book.Relaties.Add(r);
  // The relation got its number by hand, so the counter is brought level with it. The remark, the
  // recurring transaction and the document below do the same with theirs.
  book.RelatieIdCounter = 1;

  WOSRemark remark;
  remark.Nummer = 1;
  // A file path stands in brackets inside the remark, and the whole remark is noted as one text.
  remark.Opmerking = P("Transactieopmerking [\\scans\\loonstrook_maart.pdf] bonus", 200);
  book.WOSRemarks.Add(remark);
  book.RemarkIdCounter = 1;

  AutoOverschrijvingen a;
  a.Marker = 1;
  a.Jaar = 2023;
  a.VanBron = static_cast<uint16_t>(bank);
  a.NaarBron = static_cast<uint16_t>(boodschappen);
  a.Bedrag = 650;
  a.StartMaand = 1;
  a.StartDag = 1;
  a.Omschrijving = P("Huur woning Lindelaan", 60);
  a.PerX = 1;
  a.PerMaand = 1;
  a.AOSNummer = 1;
  a.RelatieNummer = 1;
  a.StartJaar = 2023;
  a.EindJaar = 2024;
  a.MandaatID = P("MANDAAT-LINDELAAN-0042", 35);
  a.DigiDocNr = 1;
  book.AutoWOS.Add(a);
  book.AutoIdCounter = 1;

  // Transactions: one with every text, one made by the recurring transaction, one of the fund.
  Overschrijvingen t = BookBuilder::Tx(bank, boodschappen, D(2023, 3, 4), 45.5, "");
  t.Omschrijving = P("Albert Heijn Kerkstraat pinbetaling zaterdag", 255);
  t.MachtigingID = P("MACHTIGING-OS-7781", 35);
  t.IncassantID = P("NL77ZZZ111122223333", 35);
  t.Kenmerk = P("KENMERK-FACTUUR-2023-118", 35);
  t.Code = P("OSCODE1", 12);
  t.RelatieNummer = 1;
  t.OpmerkingNummer = 1;
  t.Rekeningnummer = P.Account(555000111);
  t.Tegenrekeningnummer = P.Account(555000222);
  t.IBANRekeningnummer = P(FullBookIBAN("INGB", t.Rekeningnummer), 35);
  t.IBANTegenrekeningnummer = P(FullBookIBAN("INGB", t.Tegenrekeningnummer), 35);
  t.DigiDocNr = 1;
  // The counter is raised before use, so the four transactions get consecutive numbers, the future
  // one included.
  t.OSNummer = ++book.LastWOSNumber;
  book.WOS.Append(book.WOS.NewBlock(t));
  // This description holds the noted text "Huur woning Lindelaan" of the recurring transaction.
  // Noting it as well would break the rule that no noted text is part of another.
  Overschrijvingen huur = BookBuilder::Tx(bank, boodschappen, D(2023, 5, 1), 650, "Huur woning Lindelaan mei");
  huur.AOSCode = 5;
  huur.AOSJaar = 2023;
  huur.OSNummer = ++book.LastWOSNumber;
  book.WOS.Append(book.WOS.NewBlock(huur));
  // The other side is the source that belongs to the fund. The amount agrees with the shares: 10
  // at 12.5 make 125.
  Overschrijvingen koop = BookBuilder::Tx(bank, fonds == 0 ? bank : book.Belfondsen[fonds].BronNr, D(2023, 6, 1), 125, "");
  koop.Omschrijving = P("Aankoop participaties Hendriks", 255);
  koop.AantalAandelen = 10;
  koop.PrijsPerAandeel = 12.5;
  koop.OSNummer = ++book.LastWOSNumber;
  book.WOS.Append(book.WOS.NewBlock(koop));
  Overschrijvingen later = BookBuilder::Tx(bank, salaris, D(2024, 12, 20), 3100, "");
  later.Omschrijving = P("Toekomstig salaris werkgever Vermeulen", 255);
  later.Kenmerk = P("KENMERK-TOEKOMST-77", 35);
  later.MachtigingID = P("MACHTIGING-TOEKOMST-5512", 35);
  later.IncassantID = P("NL44ZZZ888877776666", 35);
  later.Code = P("TOEKCODE3", 12);
  later.Rekeningnummer = P.Account(555000333);
  later.Tegenrekeningnummer = P.Account(555000444);
  later.IBANRekeningnummer = P(FullBookIBAN("SNSB", later.Rekeningnummer), 35);
  later.IBANTegenrekeningnummer = P(FullBookIBAN("SNSB", later.Tegenrekeningnummer), 35);
  later.OSNummer = ++book.LastWOSNumber;
  // Goes to the list of future transactions instead of being appended to WOS, though its block
  // also comes from WOS.
  book.ToekWOS.push_back(book.WOS.NewBlock(later));

  WFormula fm;
  fm.Marker = 1;
  fm.Hoofdformule = 1;
  fm.Jaar = 2023;
  fm.Naam = P("Formule spaardoel Annelies", 40);
  fm.Eenheid = "EUR";
  book.Formules.Add(fm);

  WVerbindingen v;
  v.Marker = 1;
  v.Jaar = 2023;
  v.VanBron = static_cast<uint16_t>(bank);
  v.NaarBron = static_cast<uint16_t>(salaris);
  book.Verbindingen.Add(v);

  WSelecties s;
  s.Naam = P("Selectie ziektekosten Bakkerink", 40);
  s.ZoekOpdracht = P("apotheek OR tandarts Bakkerink", 80);
  s.Code = P("SELCODE9", 12);
  // 417164399 and 417164398 continue the sources' series from its far end, so they stay clear of
  // the sources' low numbers.
  s.RekNr = P.Account(417164399);
  s.TegenRekNr = P.Account(417164398);
  s.RekNrTekst = P(FullBookIBAN("ABNA", s.RekNr), 35);
  s.TegenRekNrTekst = P(FullBookIBAN("ABNA", s.TegenRekNr), 35);
  s.IncassantID = P("NL11ZZZ555566667777", 35);
  s.MachtigingID = P("MACHTIGING-SEL-1234", 35);
  s.Kenmerk = P("KENMERK-SELECTIE-55", 35);
  book.Selecties.Add(s);

  Budget bu;
  bu.Marker = 1;
  bu.Bronnummer = static_cast<uint16_t>(boodschappen);
  bu.Jaar = 2023;
  bu.Jaarbudget = 4800;
  // Twelve months of 400 make the year's 4800.
  bu.Maandbudget = 400;
  book.Budgetten.Add(bu);

  WBezittingen z;
  z.Omschrijving = P("Vleugelpiano Steinmeier", 30);
  z.Merk = P("MerkPianohuisKlaassen", 30);
  z.Typenummer = P("TYPE-GP-193-ZWART", 30);
  z.Winkel = P("Winkel Muziekhuis Klaassen", 30);
  z.Serienummer = P("SERIE-8812736455", 30);
  z.Aanschafwaarde = 12000;
  z.HuidigeWaarde = 9000;
  z.VanBron = bank;
  z.NaarBron = boodschappen;
  z.Datum = D(2023, 2, 1);
  z.Opmerkingen = P("Bezittingopmerking: verzekerd via polis 99-1182", 150);
  z.Relatienummer = 1;
  z.DigiDocNr = 1;
  book.Bezittingen.Add(z);

  WWoning w;
  w.Woningnummer = 1;
  w.Naam = P("Woning Lindelaan 42 Gouda", 40);
  w.NaamOverige1 = P("Garagebox Lindelaan achter", 40);
  w.NaamOverige2 = P("Tuinhuis volkstuin Goverwelle", 40);
  w.GraaddagReferentie = 180;
  book.Woningen.Add(w);
  WGLWType gt;
  gt.Verbruiktypenummer = 1;
  // The meter hangs on home 1, and the reading below names both home 1 and meter type 1. The three
  // must keep matching numbers.
  gt.Naam = P("Gasmeter Lindelaan kelder", 40);
  gt.Woningnummer = 1;
  gt.Eenheid1 = "m3";
  gt.Eenheid2 = "kWh";
  gt.StartDatum = D(2023, 1, 1);
  book.GLWTypes.Add(gt);
  WGasLichtWater2 stand;
  stand.Woningnummer = 1;
  stand.Verbruiktypenummer = 1;
  stand.Datum = D(2023, 3, 1);
  stand.Meterstand = 1234.5;
  book.GLWStanden.Add(stand);

  WAuto car;
  car.Naam = P("Auto Volvo van opa Gerrit", 40);
  car.Autonummer = 1;
  car.KMStand = 120000;
  car.Aanschafdatum = D(2023, 1, 10);
  car.Kenteken = P("XK-123-Z", 12);
  book.Autos.Add(car);
  WAutoVerbruik tank;
  tank.Autonummer = 1;
  // The distance follows from the readings, 120600 - 120000 = 600, and the start equals the car's
  // own reading.
  tank.KMStart = 120000;
  tank.KMTot = 120600;
  tank.KM = 600;
  tank.Liters = 40;
  tank.Bedrag = 80;
  tank.Datum = D(2023, 4, 2);
  tank.Opmerking = P("Tanken Shell Reeuwijk-Brug", 40);
  tank.Relatienummer = 1;
  book.AutoVerbruiken.Add(tank);

  WDigiDoc d;
  d.DigiDocNr = 1;
  d.Omschrijving = P("Polis inboedel Bakkerink", 150);
  d.JaarVolgNr = 2023;
  d.Bedrag = 321;
  d.VanBron = bank;
  d.NaarBron = boodschappen;
  d.RelatieNr = 1;
  d.StartDatum = D(2023, 1, 1);
  d.EindDatum = D(2023, 12, 31);
  d.PeriodeCounter = 1;
  // The three links differ in form: a Windows path with a drive, a backslash path without one and
  // a Unix path.
  d.Link1 = P("C:\\Users\\wvermeulen\\Documenten\\polis_inboedel.pdf", 200);
  d.Link2 = P("\\scans\\2023\\polis_bijlage_Bakkerink.pdf", 200);
  d.Link3 = P("/home/wvermeulen/scans/polis_voorblad.png", 200);
  d.Opmerking = P("Documentopmerking: kluis bij notaris Smit", 200);
  d.DocumentType = 3;
  book.DigiDocs.Add(d);
  book.DigiDocIdCounter = 1;

  ImportLabel label;
  label.Importeerlabel = P("ImportlabelVermeulen", 20);
  label.BronNummer = bank;
  label.Positie = 1;
  book.ImportLabels.Add(label);
  ImportedRec mark;
  mark.Bank = 1;
  // Source 1's account again, already noted there and small enough for 32 bits.
  mark.Rekening = static_cast<int32_t>(417164301);
  mark.Code = 12345;
  book.ImportedRecs.Add(mark);

  // The book's own tables and settings.
  book.SubPagNames[static_cast<std::size_t>(YearSlot(2023))][0] = P("Pagina Vermeulen", 20);
  book.RelatieSoorten[1] = P("Soort Schuldeisers", 15);
  book.BezittingSoorten[1] = P("Soort Erfstukken Riet", 20);
  book.DigiDocSoorten[1] = P("Soort Notarisakten", 25);
  // Grows the list to at least 47 places, so that indexes 0 to 46 exist, and never shrinks a
  // longer one.
  book.IBImportFiles.resize(std::max<std::size_t>(book.IBImportFiles.size(), 47));
  book.IBImportFiles2.resize(std::max<std::size_t>(book.IBImportFiles2.size(), 47));
  book.IBImportFiles[1] = P("https://bankieren.example/vermeulen", 200);
  book.IBImportFiles2[1] = P("/home/wvermeulen/Downloads/NL91ABNA0417164301_2023.csv", 200);
  book.Kalender.StandaardFeestdagBestand = P("/home/wvermeulen/.config/Kasvolo/Feestdagen.txt", 100);
  book.Kalender.EigenFeestdagBestand = P("/home/wvermeulen/Boekhouding/EigenFeestdagen.txt", 100);
  book.Opties.SearchStr = P("zoektekst alimentatie Bakkerink", 255);
  // A window's own remembered text (the price import's file) and the search window's state.
  const std::string windowText = P("/home/wvermeulen/koersen_Hendriks.csv", 200);
  // This text and the search text go into byte tables, not string fields. The room given to the
  // recorder equals the room given to the write (200 and 60), so the noted text is the one handed
  // over whole.
  uint8_t* own = book.Tables.FormDataTable[19].data() + kFdOwnArea;
  PutShortString(own, 200, windowText);
  const std::string searchText = P("zoekscherm tekst Bakkerink", 60);
  PutShortString(book.Tables.ZoekOverSettings.data(), 60, searchText);

  // Formats count from 1, so 46 of them are needed before number 46 can be used. A list that is
  // long enough keeps its size. The reference below is taken afterwards, because growing may move
  // the records.
  if (session.BankFormats.Count() < 46) session.BankFormats.SetCount(65);
  WBankFormat& own46 = session.BankFormats[46];
  own46.KorteNaam = P("Filter Vermeulen", 30);
  own46.FilterBestand = P("/home/wvermeulen/filters/Vermeulen_ABN.KIF", 200);
  return privates;
}

}  // namespace kv::test
