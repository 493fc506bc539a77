// The readers of formats 21 to 65 (with 39, which shares 21) and the table that hands every
// built-in format its reader.
#include <cmath>

#include "engine/core/KZUtilsDate.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVLineReaderKit.h"
#include "engine/import/KVLineReaders.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

// Every function opens the readers' kit (kv::lr) in its own body: a directive at file scope
// would reach the next file of a unity batch.

namespace {

// Turns one line of a bank's export into the import record ctx.CurImportRec, with a reader per
// layout. Separated lines are taken apart by a TFields cursor, so the order of the Next and Skip
// calls is the column order: adding, dropping or moving one shifts the columns after it. The
// fixed-width formats 51 and 52 cut by character position instead. Tagged SEPA text is split into
// ctx.SepaValues, a list shared between lines, so its values are copied into the record at once. A
// line turned down ends in an EImportLine error, or in an early return that leaves the record
// alone or sets BoekDatum to 0. InstallLineReaders stores the readers in ctx.LineReaders under
// their format numbers.
std::string Cut35(const std::string& s) { return CutChars(s, kRekeningLen); }

// The description stored twice: first joined by blanks, which gives the code text (so the
// import code does not depend on the option), then joined by line breaks when the option asks.
void StoreTwoDescriptions(ImportRec& r, const std::string& blankJoined, const std::string& shown) {
  using namespace lr;
  SplitOmschrijving(r, blankJoined);
  // Has to stand between the two splits: it reads back the lines the first split has just put in
  // the record. After the second split the code text would follow the line-break option.
  r.CodeTekst = JoinOmsRegels(r);
  SplitOmschrijving(r, shown);
}

}  // namespace

// ---- Formats 21, 39: Af/Bij ---------------------------------------------------------------

void ReadFormat21(TImportContext& ctx, const std::string& line, char separator) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, separator);
  const std::string date = f.Next();
  TDateTime d = MaskedTextToDate(date, "YYYYMMDD", false, ctx.Fmt());
  // Two layouts are tried in turn, "20240131" first and then "31-01-2024". A result that is not
  // above zero counts as no date, and the line is refused when both fail.
  if (!(d > 0)) d = MaskedTextToDate(date, "DD-MM-YYYY", false, ctx.Fmt());
  if (!(d > 0)) throw EImportLine(kDateError);
  r.BoekDatum = d;
  SetNaam(r, f.Next());
  SetOwn(r, f.Next());
  SetCtr(r, f.Next());
  SetCode(r, f.Next());
  // The sign stands in the column before the amount, so it is read into a variable first and
  // handed on beside the amount.
  const std::string sign = f.Next();
  AmountBesideSign(ctx, r, f.Next(), sign, {"BIJ", "CREDIT"}, {"AF", "DEBIT"});
  f.Skip();  // the currency: the format is in euro
  std::string desc = f.Next();
  SetSaldo(ctx, r, f.Next());
  const std::string part = f.Next();
  if (!part.empty()) desc += " " + part;
  r.Euro = true;
  // Taken before the rewriting below, so the code text stays the same whether or not the name is
  // exchanged or the SEPA fields are split.
  r.CodeTekst = desc;

  const std::size_t slash = desc.find('/');
  if (slash != std::string::npos && ((r.Code == "BA" && Contains(r.Naam, "BETAALAUTOMAAT")) ||
                                     (r.Code == "GM" && Contains(r.Naam, "GELDAUTOMAAT")))) {
    // The text before the first slash changes places with the name, which must be saved before
    // SetNaam overwrites it. The name "BETAALAUTOMAAT" with the description "Shop/12:30" becomes
    // the name "Shop" with the description "BETAALAUTOMAAT/12:30".
    const std::string former = r.Naam;
    SetNaam(r, Trim(desc.substr(0, slash)));
    desc = former + desc.substr(slash);
  }
  const std::string u = UpperCase(desc);
  // This test goes before the one for "IBAN:", because a text with both kinds of tag has to be
  // split with list B. The upper-case copy serves for searching; the split gets the text as
  // written.
  if (ctx.SEPAVelden && (Contains(u, "MANDAAT:") || Contains(u, "CREDITEUR:"))) {
    SplitSepaFields(desc, ctx.SepaTagsB, ctx.SepaValues);
    const auto& s = ctx.SepaValues;
    desc = s[0];
    r.IncassantID = Cut35(s[1]);
    r.MachtigingID = Cut35(s[2]);
    SetNaam(r, s[3]);
    r.Kenmerk = Cut35(s[6]);
  } else if (ctx.SEPAVelden && Contains(u, "IBAN:")) {
    SplitSepaFields(desc, ctx.SepaTagsA, ctx.SepaValues);
    const auto& s = ctx.SepaValues;
    desc = s[0];
    const std::string creditor = Trim(s[1]);
    // The creditor field may hold more text after the id, so it is cut at the first blank: "ABC123
    // rest" gives "ABC123". Without a blank, find returns npos and substr keeps the whole value.
    r.IncassantID = Cut35(creditor.substr(0, creditor.find(' ')));
    r.MachtigingID = Cut35(s[2]);
    SetNaam(r, s[3]);
    r.Kenmerk = Cut35(s[6]);
  }
  SplitOmschrijving(r, desc);
}

// ---- Format 24: comma file with SEPA fields (2) -------------------------------------------

void ReadFormat24(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  SetOwn(r, f.Next());
  SetCurrency(r, f.Next());
  r.ValutaDatum = MaskDate(ctx, f.Next(), "YYYYMMDD", true);
  const std::string sign = f.Next();
  AmountBesideSign(ctx, r, f.Next(), sign, {"C"}, {"D"});
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  r.BoekDatum = MaskDate(ctx, f.Next(), "YYYYMMDD", true);
  SetCode(r, f.Next());
  f.Skip();
  std::string blank, shown;
  // The option touches the shown text; the text joined by blanks is built without it.
  const std::string sep = ctx.book.Opties.ImportUseCr ? "\r\n" : " ";
  for (int k = 0; k < 6; ++k) {
    const std::string part = f.Next();
    // The first text takes all six parts as they stand, empty ones included, while the shown text
    // trims them and passes by the empty ones. The parts "A", "" and "B" give "A  B" with two
    // blanks here, but "A B" or "A", line break, "B" in the shown text. Skipping empty parts here
    // too would change the code text of such lines.
    blank += (k ? " " : "") + part;
    const std::string t = Trim(part);
    if (t.empty()) continue;
    shown += (shown.empty() ? "" : sep) + t;
  }
  r.Kenmerk = Cut35(f.Next());
  r.IncassantID = Cut35(f.Next());
  r.MachtigingID = Cut35(f.Next());
  StoreTwoDescriptions(r, blank, shown);
}

// ---- Format 27: own account in the header, a category column when the header has one --------

void ReadFormat27(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  r.BoekDatum = MaskDate(ctx, f.Next(), "YYYY-MM-DD", true);
  SetNaam(r, f.Next());
  SetCtr(r, f.Next());
  SetLine(r, 3, f.Next());
  SetLine(r, 1, f.Next());
  // The column is read just when the header announced it. Calling Next without it would take the
  // amount for the category and leave the amount to be read from the column after.
  if (ctx.Category27) SetLine(r, 2, f.Next());
  AmountAboveZero(r, Amount(ctx, f.Next()));
  r.Euro = true;
  SetOwnHeader(ctx, r);
}

// ---- Format 29: with category ("rubriek") -------------------------------------------------

void ReadFormat29(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  SetOwn(r, f.Next());
  f.Skip(2);
  SetCurrency(r, f.Next());
  SetCode(r, Trim(f.Next()));
  r.BoekDatum = OrderDate(ctx, f.Next(), "DMY", false, false);
  const std::string desc = f.Next();
  SplitOmschrijving(r, desc);
  r.ValutaDatum = OrderDate(ctx, f.Next(), "DMY", false, false);
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetSaldo(ctx, r, f.Next());
  f.Skip(2);
  const std::string ctr = f.Next();
  f.Skip();
  const std::string name = f.Next();
  const std::string u = UpperCase(desc);
  // The counter account is first sought in the description; a filled account column further down
  // replaces it. The position is found in the upper-case copy and used in the text as written, so
  // both must have the same byte positions.
  std::size_t p = u.find("OVERSCHRIJVING NAAR");
  // Guards substr, which throws when the start lies past the end: a description that stops right
  // after "NAAR" gives an empty text instead.
  auto from = [&](std::size_t at) { return at < desc.size() ? desc.substr(at) : std::string(); };
  if (p != std::string::npos) {
    // The phrase is 19 characters long and the blank after it makes 20; the next 17 characters are
    // the account. For "OVERSCHRIJVING VAN" the same sum gives 19.
    SetCtr(r, Trim(MidChars(from(p + 20), 1, 17)));
  } else if ((p = u.find("OVERSCHRIJVING VAN")) != std::string::npos) {
    SetCtr(r, Trim(MidChars(from(p + 19), 1, 17)));
  }
  // The columns go last because they outrank the text, but a blank column must not wipe an account
  // or name already found.
  if (!Trim(ctr).empty()) SetCtr(r, ctr);
  if (!Trim(name).empty()) SetNaam(r, name);
}

// ---- Format 30: month names, debit and credit columns -------------------------------------

void ReadFormat30(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, ',');
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MMM-YYYY", true);
  SetCtr(r, f.Next());
  const std::string desc = f.Next();
  SetLine(r, 1, MidChars(desc, 1, 60));
  SetLine(r, 2, MidChars(desc, 61, desc.size()));
  // The line holds its amount in one of the two columns; the other may be empty.
  const std::string debitText = f.Next();
  const std::string credit = f.Next();
  // A blank debit counts as 0 without being parsed, which sends the line to the credit column.
  // Debit "" with credit "25" gives an amount of 25 with Bij true; debit "25" gives 25 with Bij
  // false, and the credit column is not parsed.
  const double debit = Trim(debitText).empty() ? 0 : Amount(ctx, debitText);
  if (debit > 0) {
    r.Bedrag = debit;
    r.Bij = false;
  } else {
    r.Bedrag = Amount(ctx, credit);
    r.Bij = true;
  }
  r.Euro = true;
  SetOwnHeader(ctx, r);
}

// ---- Format 34: Debit/Credit --------------------------------------------------------------

void ReadFormat34(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  r.BoekDatum = OrderDirectDate(ctx, f.Next(), "DMY");
  // Read in a statement of its own: C++ does not fix the order in which arguments are evaluated,
  // so two Next calls inside one call could exchange amount and sign.
  const std::string amount = f.Next();
  AmountBesideSign(ctx, r, amount, f.Next(), {"CREDIT"}, {"DEBIT"});
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  SplitOmschrijving(r, f.Next());
  r.Euro = true;
}

// ---- Format 35: 43 columns ----------------------------------------------------------------

void ReadFormat35(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  // One slot more than there are columns, so that an index equals the column number counted from
  // 1; slot 0 stays empty.
  std::string fld[44];
  for (int k = 1; k <= 43; ++k) fld[k] = f.Next();
  SetOwn(r, fld[2]);
  SetCurrency(r, fld[5]);
  // Column 12 decides whether the line is read on, while the date itself comes from column 13. The
  // own account and currency are already in the record when it stops here.
  if (fld[12].empty()) {
    r.BoekDatum = 0;
    return;
  }
  r.BoekDatum = MaskDate(ctx, fld[13], "DD.MM.YYYY", true);
  AmountFromZero(r, Amount(ctx, fld[19]));
  SetSaldo(ctx, r, fld[24]);
  SetCode(r, fld[30]);
  const std::string desc = fld[31] + fld[32] + fld[33] + fld[34];
  SplitOmschrijving(r, desc);
  // Drops the last two characters of a text longer than two and leaves shorter ones alone: "ABCDE"
  // becomes "ABC", "AB" stays "AB". The name is made of two columns shortened this way and joined
  // without a blank.
  auto shorten = [](std::string s) { return CharCount(s) > 2 ? MidChars(s, 1, CharCount(s) - 2) : s; };
  SetNaam(r, shorten(fld[38]) + shorten(fld[43]));
  SetCtr(r, fld[40]);
  const std::size_t accw = desc.find("/ACCW/");
  // A fallback for when the account column gave no number, so it must come after SetCtr. The
  // number is taken from the text between "/ACCW/", six characters long, and the next slash:
  // "/ACCW/123/X" yields "123". Without a closing slash the rest of the description is used.
  if (r.TegenRekNr == 0 && accw != std::string::npos) {
    const std::string after = desc.substr(accw + 6);
    r.TegenRekNr = RekNrToNumber(after.substr(0, after.find('/')));
  }
}

// ---- Format 36: Belgian, with currency column ---------------------------------------------

void ReadFormat36(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  // A line of nothing but semicolons and blanks is passed by before the record is touched, so no
  // date or amount is asked of it.
  if (WithoutChar(WithoutChar(line, ';'), ' ').empty()) return;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  SetOwn(r, f.Next());
  f.Skip();
  SetCtr(r, f.Next());
  SetCode(r, f.Next());
  r.BoekDatum = OrderDate(ctx, f.Next(), "DMY", true);
  const std::string value = f.Next();
  // A blank value date sets the booking date back to 0, but the remaining columns are still read,
  // unlike at an empty amount, where the reader stops.
  if (Trim(value).empty()) r.BoekDatum = 0;
  else r.ValutaDatum = OrderDate(ctx, value, "DMY", true);
  const std::string amount = f.Next();
  if (amount.empty()) {
    r.BoekDatum = 0;
    return;
  }
  AmountFromZero(r, Amount(ctx, amount));
  SetCurrency(r, f.Next());
  const std::string a = f.Next();
  const std::string b = f.Next();
  // Made from both text columns before any SEPA splitting, so the code text does not depend on the
  // SEPAVelden option, which changes just the description, name, account and ids.
  r.CodeTekst = CollapseSpaces(a + " " + b);
  std::string desc = r.CodeTekst;
  if (ctx.SEPAVelden) {
    const std::string ub = UpperCase(b);
    if (Contains(UpperCase(desc), "DOMICILI")) {
      // The places in SepaValues are this format's own: the name is taken from 0 and the account
      // from 2, whereas ReadFormat21 takes the name from 3 after a split with the same list.
      SplitSepaFields(b, ctx.SepaTagsA, ctx.SepaValues);
      const auto& s = ctx.SepaValues;
      SetNaam(r, s[0]);
      r.IncassantID = Cut35(s[1]);
      SetCtr(r, s[2]);
      r.MachtigingID = Cut35(s[4]);
      r.Kenmerk = Cut35(s[7]);
      desc = s[8];
    } else if (Contains(UpperCase(desc), "EUROPESE OVERSCHRIJVING") || Contains(ub, "DOORLOPENDE OPDRACHT")) {
      std::size_t p = ub.find("VAN: ");
      // The start p + 4 falls on the blank after the colon, which Trim removes, so at most 49
      // characters of name remain. The account below is cut the same way, while the message starts
      // past its blank and runs to the end.
      if (p != std::string::npos) SetNaam(r, Trim(MidChars(b.substr(p + 4), 1, 50)));
      p = ub.find("IBAN: ");
      if (p != std::string::npos) SetCtr(r, Trim(MidChars(b.substr(p + 5), 1, 35)));
      p = ub.find("MEDEDELING: ");
      if (p != std::string::npos) desc = CollapseSpaces(b.substr(p + 12));
    }
  }
  SplitOmschrijving(r, desc);
}

// ---- Format 38: semicolon file with SEPA fields -------------------------------------------

void ReadFormat38(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  SetOwn(r, f.Next());
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  SetCurrency(r, f.Next());
  const std::string sign = f.Next();
  AmountBesideSign(ctx, r, f.Next(), sign, {"C"}, {"D"});
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  r.ValutaDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  f.Skip();
  // The description stands in two columns with the code and the SEPA ids between them; this first
  // half is kept until the second is read at the end.
  const std::string d10 = f.Next();
  SetCode(r, f.Next());
  r.MachtigingID = Cut35(f.Next());
  r.IncassantID = Cut35(f.Next());
  SplitOmschrijving(r, d10 + " " + f.Next());
}

// ---- Format 40: Belgian, with name column -------------------------------------------------

void ReadFormat40(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  r.BoekDatum = OrderDate(ctx, f.Next(), "DMY", true);
  r.ValutaDatum = OrderDate(ctx, f.Next(), "DMY", true);
  f.Skip(2);
  SetCode(r, f.Next());
  const std::string s = f.Next();
  SetCtr(r, f.Next());
  f.Skip();
  SetNaam(r, f.Next());
  f.Skip(4);
  std::string desc = f.Next();
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetSaldo(ctx, r, f.Next());
  // The extra column is held back until the description is known and appended after a comma,
  // unless it is blank, which would leave a loose comma behind.
  if (!Trim(s).empty()) desc += ", " + s;
  SplitOmschrijving(r, ImpBarsToLineBreaks(desc, ctx.book.Opties.ImportUseCr));
  r.Euro = true;
  SetOwnHeader(ctx, r);
}

// ---- Format 41: French, debit and credit, balance from the header --------------------------

void ReadFormat41(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  // A transaction is known by its shape, "31/01/2024;": slashes at characters 3 and 6 and a
  // semicolon at 11. Other lines, such as headings, leave the record untouched.
  if (MidChars(line, 3, 1) != "/" || MidChars(line, 6, 1) != "/" || MidChars(line, 11, 1) != ";") return;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, ';');
  r.BoekDatum = OrderDate(ctx, f.Next(), "DMY", true);
  const std::string desc = f.Next();
  const std::string debit = f.Next();
  const std::string credit = f.Next();
  if (!debit.empty()) {
    r.Bedrag = Amount(ctx, debit);
    r.Bij = false;
  }
  // The credit column is handled last, so it decides amount and side when both columns are filled.
  if (!credit.empty()) {
    r.Bedrag = Amount(ctx, credit);
    r.Bij = true;
  }
  if (debit.empty() && credit.empty()) throw EImportLine(kAmountError);
  r.Euro = true;
  SetOwnHeader(ctx, r);
  SplitOmschrijving(r, ImpBarsToLineBreaks(desc, ctx.book.Opties.ImportUseCr));
  if (ctx.HeaderSaldoBekend) {
    r.Saldo = ctx.HeaderSaldo;
    r.SaldoBekend = true;
    // The header's balance is walked back through the file: this record gets the balance after its
    // transaction, and the transaction is then undone for the next line. With 100 in the header
    // and a credit of 30, this line gets 100 and the next one 70. It works when the lines run from
    // newest to oldest and are read once, in file order.
    ctx.HeaderSaldo += r.Bij ? -r.Bedrag : r.Bedrag;
  }
}

// ---- Format 43: with category and SEPA fields ---------------------------------------------

void ReadFormat43(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  SetOwn(r, f.Next());
  r.BoekDatum = OrderDirectDate(ctx, f.Next(), "DMY");
  r.ValutaDatum = OrderDirectDate(ctx, f.Next(), "DMY");
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  SetCtr(r, f.Next());
  f.Skip();
  SetNaam(r, f.Next());
  f.Skip();
  SplitOmschrijving(r, f.Next());
  // The ids stand here as mandate, creditor, reference; in ReadFormat24 they come as reference,
  // creditor, mandate. All three are plain text, so a mix-up would raise no error.
  r.MachtigingID = Cut35(f.Next());
  r.IncassantID = Cut35(f.Next());
  r.Kenmerk = Cut35(f.Next());
  r.Rubriek = CutChars(f.Next(), kRubriekLen);
  SetCode(r, f.Next());
}

// ---- Format 44: DD.MM.YYYY ----------------------------------------------------------------

void ReadFormat44(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  const std::string code = f.Next();
  // The length is measured with the slashes still in it; a code of 12 characters or fewer is not
  // stored.
  if (CharCount(code) > 12) SetCode(r, WithoutChar(code, '/'));
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD.MM.YYYY", false);
  r.ValutaDatum = MaskDate(ctx, f.Next(), "DD.MM.YYYY", false);
  const std::string ctr = f.Next();
  // A lone dash in the column means there is no counter account, so it is stored as empty.
  SetCtr(r, ctr == "-" ? "" : ctr);
  SplitOmschrijving(r, f.Next());
  // Blanks are taken out before parsing, so that "1 234" is read as 1234.
  AmountFromZero(r, Amount(ctx, WithoutChar(f.Next(), ' ')));
  SetCurrency(r, f.Next());
}

// ---- Formats 45, 54: Belgian, with details or a reference ----------------------------------

void ReadFormat45(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  SetCode(r, f.Next());
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD/MM/YYYY", true);
  r.ValutaDatum = MaskDate(ctx, WithoutChar(f.Next(), '"'), "DD/MM/YYYY", true);
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  std::string desc = f.Next();
  SetOwn(r, f.Next());
  // No column of this format names a counter account, so the text is emptied and the number set to
  // -1. This goes before MandateRule, which works on the same record: done later, it would wipe an
  // account stored there by that rule.
  r.TegenRekening.clear();
  r.TegenRekNr = -1;
  MandateRule(ctx, r, desc);
  SplitOmschrijving(r, desc);
}

// Close to ReadFormat45, but the first column gives a sequence number instead of a code, a name
// column comes before the description, and MandateRule is not applied.
void ReadFormat54(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  const std::string seq = f.Next();
  // The number starts after the first five characters: "2024-0012" gives 12. The byte length of
  // those five characters is used as the start, so the cut falls between characters even when one
  // takes several bytes. The field holds 16 bits, so it can keep numbers up to 65535.
  r.Volgnummer = static_cast<uint16_t>(WholeNumber(CharCount(seq) > 5 ? seq.substr(MidChars(seq, 1, 5).size()) : ""));
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD/MM/YYYY", true);
  r.ValutaDatum = MaskDate(ctx, WithoutChar(f.Next(), '"'), "DD/MM/YYYY", true);
  AmountFromZero(r, Amount(ctx, f.Next()));
  const std::string currency = f.Next();
  SetCurrency(r, currency == "339" ? "EUR" : currency);  // 339: the bank's number for euro
  SetNaam(r, f.Next());
  SplitOmschrijving(r, f.Next());
  SetOwn(r, f.Next());
  r.TegenRekening.clear();
  r.TegenRekNr = -1;
}

// ---- Formats 51, 52: fixed width ----------------------------------------------------------

void ReadFormat51(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  const bool digit = !line.empty() && line[0] >= '0' && line[0] <= '9';
  // A line that starts with a digit has an own account of 10 characters, another line one of 22.
  // The 12 extra characters move the later columns, so k is added to their positions: the date
  // stands at 11 or at 23.
  const std::size_t k = digit ? 0 : 12;
  SetOwn(r, TrimRight(MidChars(line, 1, digit ? 10 : 22)));
  r.BoekDatum = MaskDate(ctx, MidChars(line, k + 11, 8), "YYYYMMDD", true);
  r.Volgnummer = static_cast<uint16_t>(WholeNumber(MidChars(line, k + 22, 3)));
  SetCtr(r, TrimRight(MidChars(line, k + 25, 10)));
  SetNaam(r, TrimRight(MidChars(line, k + 35, 32)));
  r.Rubriek = CutChars(TrimRight(MidChars(line, k + 67, 20)), kRubriekLen);
  // The column holds whole cents: "000000012345" becomes 123.45.
  r.Bedrag = Amount(ctx, MidChars(line, k + 87, 12)) / 100;
  for (auto& l : r.OmsRegels) l.clear();
  // The currency at this far position tells which layout the line has. With EUR or NLG here, the
  // sign stands at k + 99 and the description starts at k + 101. Otherwise k + 99 holds a
  // three-letter currency, which pushes the sign to k + 102 and the description to k + 104.
  const std::string cur = MidChars(line, k + 261, 3);
  std::size_t from;
  if (cur == "EUR" || cur == "NLG") {
    from = k + 101;
    SetCurrency(r, cur);
    r.Bij = MidChars(line, k + 99, 1) == "B";
  } else {
    from = k + 104;
    SetCurrency(r, MidChars(line, k + 99, 3));
    r.Bij = MidChars(line, k + 102, 1) == "B";
  }
  // Four blocks of 32 characters: with k = 0 and EUR they start at 101, 133, 165 and 197.
  for (int n = 0; n < 4; ++n) SetLine(r, n + 1, MidChars(line, from + 32 * static_cast<std::size_t>(n), 32));
}

// One fixed layout without the shift of ReadFormat51, and its amount is taken as written, not
// divided by 100.
void ReadFormat52(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  // Character 183 is where the fourth description block starts (87 + 3 * 32), so a line that
  // passes reaches at least into that block. A shorter one leaves the record untouched.
  if (CharCount(line) < 183) return;
  ImportRec& r = ctx.CurImportRec;
  SetOwnText(r, TrimRight(MidChars(line, 1, 10)));
  SetCurrency(r, MidChars(line, 11, 3));
  r.ValutaDatum = MaskDate(ctx, MidChars(line, 14, 8), "YYYYMMDD", true);
  // Just "C" makes a credit; another character here counts as a debit and raises no error.
  r.Bij = MidChars(line, 22, 1) == "C";
  r.Bedrag = Amount(ctx, MidChars(line, 23, 14));
  SetCtrText(r, TrimRight(WithoutChar(MidChars(line, 37, 10), 'P')));
  SetNaam(r, TrimRight(MidChars(line, 47, 24)));
  r.BoekDatum = MaskDate(ctx, MidChars(line, 71, 8), "YYYYMMDD", true);
  for (int n = 0; n < 4; ++n) SetLine(r, n + 1, MidChars(line, 87 + 32 * static_cast<std::size_t>(n), 32));
}

// ---- Format 53: own account in the header, two descriptions -------------------------------

void ReadFormat53(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  const std::string x = f.Next();
  const std::string d3 = f.Next();
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  r.ValutaDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  const std::string d9 = f.Next();
  const std::string d10 = f.Next();
  const std::string sep = ctx.book.Opties.ImportUseCr ? "\r\n" : " ";
  // The second column is placed last in both texts. Here the shown text keeps a separator for an
  // empty part as well, unlike ReadFormat24, which passes by empty parts.
  StoreTwoDescriptions(r, JoinBlank({d3, d9, d10, x}), d3 + sep + d9 + sep + d10 + sep + x);
  SetOwnHeader(ctx, r);
}

// ---- Format 56: German, S/H sign ----------------------------------------------------------

void ReadFormat56(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, ';');
  r.BoekDatum = ShownDate(ctx, f.Next(), "DD.MM.YYYY");
  r.ValutaDatum = ShownDate(ctx, f.Next(), "DD.MM.YYYY");
  f.Skip();
  SetNaam(r, f.Next());
  f.Skip();
  SetOwn(r, f.Next());
  f.Skip(2);
  const std::string desc = f.Next();
  f.Skip(2);
  // The sign comes from the next column, so one written in the amount itself is dropped: "H"
  // (Haben) is credit and "S" (Soll) is debit.
  r.Bedrag = std::fabs(Amount(ctx, f.Next()));
  r.Bij = SignField(f.Next(), {"H"}, {"S"});
  r.Euro = true;
  if (ctx.SEPAVelden && Contains(desc, "IBAN:")) {
    // The bars are removed for the split alone, so that a tag or value broken by one is whole
    // again. The description below still needs them, as ImpBarsToLineBreaks works on them.
    SplitSepaFields(WithoutChar(desc, '|'), ctx.SepaTagsA, ctx.SepaValues);
    const auto& s = ctx.SepaValues;
    r.Kenmerk = Cut35(s[0]);
    r.MachtigingID = Cut35(s[1]);
    r.IncassantID = Cut35(s[2]);
    SetCtr(r, s[3]);
  }
  SplitOmschrijving(r, ImpBarsToLineBreaks(desc, ctx.book.Opties.ImportUseCr));
}

// ---- Format 58: TAB with value date -------------------------------------------------------

void ReadFormat58(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, '\t');
  SetOwn(r, f.Next());
  f.Skip(4);
  r.BoekDatum = MaskDate(ctx, WithoutChar(f.Next(), '"'), "DD-MM-YYYY", true);
  r.ValutaDatum = MaskDate(ctx, WithoutChar(f.Next(), '"'), "DD-MM-YYYY", true);
  SetCtr(r, WithoutChar(f.Next(), '.'));
  SetNaam(r, f.Next());
  f.Skip();
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  for (auto& l : r.OmsRegels) l.clear();
  const std::string d = f.Next();
  const std::size_t n = CharCount(d);
  // Drops the first and last character, whatever they are: a quoted "abc" becomes abc. The test
  // for two characters keeps n - 2, which is unsigned, from wrapping round on a shorter text.
  SplitOmschrijving(r, n >= 2 ? MidChars(d, 2, n - 2) : "");
  // Depends on Bij, so it must stay after AmountFromZero: a credit gets 1, a debit 0.
  r.Volgnummer = r.Bij ? 1 : 0;
}

// ---- Format 59: with hour -----------------------------------------------------------------

void ReadFormat59(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  f.Skip(2);
  // The value date comes before the booking date here, the other way round from ReadFormat58.
  r.ValutaDatum = RenteDatum(ctx, f.Next(), "DMY");
  r.BoekDatum = BoekDatumNamed(ctx, f.Next(), "DMY");
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetSaldo(ctx, r, f.Next());
  SetLine(r, 1, f.Next());
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  f.Skip(3);
  for (int k = 2; k <= 4; ++k) SetLine(r, k, f.Next());
  r.Euro = true;
}

// ---- Format 60: German, customer number in the header -------------------------------------

void ReadFormat60(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, ';');
  const std::string f1 = f.Next();
  const std::string u1 = UpperCase(f1);
  // A balance row, in its German or English wording, is no transaction: the date is set to 0 and
  // the reader stops before trying to read the words as a date.
  if (u1 == "KONTOSTAND" || u1 == "ACCOUNT BALANCE") {
    r.BoekDatum = 0;
    return;
  }
  // The export comes in two date styles, told apart by a point: "31.01.2024" or "01/31/2024". The
  // choice made on the first date also holds for the value date of the line.
  const char* mask = Contains(f1, ".") ? "DD.MM.YYYY" : "MM/DD/YYYY";
  r.BoekDatum = ShownDate(ctx, f1, mask);
  r.ValutaDatum = ShownDate(ctx, f.Next(), mask);
  const std::string x = f.Next();
  SetNaam(r, f.Next());
  const std::string d5 = f.Next();
  SetCtr(r, f.Next());
  f.Skip();
  r.Kenmerk = Cut35(f.Next());
  r.MachtigingID = Cut35(f.Next());
  r.IncassantID = Cut35(f.Next());
  f.Skip(5);
  const std::string a = Trim(f.Next());
  const std::string b = Trim(f.Next());
  // The amount stands in one of two columns; the first is used unless it is blank.
  AmountFromZero(r, Amount(ctx, a.empty() ? b : a));
  r.Euro = true;
  SetOwnHeader(ctx, r);
  SplitOmschrijving(r, x + " " + d5);
}

// ---- Format 61: Belgian, with counterparty name (the common frame) --------------------------

void ReadFormat61(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  ReadCodeDatesAmount(ctx, r, f);
  SetOwn(r, f.Next());
  f.Skip();
  SetCtrWhenAccount(r, f.Next());
  SetNaam(r, f.Next());
  std::string second = UpperCase(f.Next());
  std::string desc = f.Next();
  // The second text is dropped when the description already contains it, compared without blanks
  // and in capitals, so that "AB C" is found in "xabcx" and not shown twice.
  if (!second.empty() && Contains(UpperCase(WithoutChar(desc, ' ')), WithoutChar(second, ' '))) second.clear();
  if (ctx.SEPAVelden) {
    MandateRule(ctx, r, desc);
    std::string u = UpperCase(desc);
    const std::size_t card = u.find("BETALING MET DEBETKAART NUMMER");
    const std::size_t xxxx = u.find("XXXX");
    if (card != std::string::npos && xxxx != std::string::npos) {
      // Removes the card phrase up to and including the six characters after "XXXX", but not past
      // the end of the text.
      const std::size_t end = std::min(desc.size(), xxxx + 10);
      // When "XXXX" stands well before the phrase, end lies below card and the unsigned
      // subtraction would wrap round; nothing is erased then.
      if (end > card) desc.erase(card, end - card);
      // The erase has moved the text, so the capitals are made again; the search below would
      // otherwise give a position of the old text.
      u = UpperCase(desc);
    }
    const std::size_t valuta = u.find("VALUTADATUM :");
    // Removes the 13 characters of the label and 11 more, enough for a blank and a date such as
    // "31-01-2024". Near the end of the text, erase stops at the end.
    if (valuta != std::string::npos) desc.erase(valuta, 24);
  }
  SplitOmschrijving(r, desc + " " + second);
}

// ---- Format 62: German, with "Auftragskonto" ----------------------------------------------

void ReadFormat62(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  f.Skip();
  SetOwn(r, f.Next());
  f.Skip(2);
  r.BoekDatum = ShownDate(ctx, f.Next(), "DD.MM.YYYY");
  r.ValutaDatum = ShownDate(ctx, f.Next(), "DD.MM.YYYY");
  SetNaam(r, f.Next());
  SetCtr(r, f.Next());
  f.Skip(2);
  std::string desc = f.Next();
  AmountFromZero(r, Amount(ctx, f.Next()));
  f.Skip();
  SetSaldo(ctx, r, f.Next());
  // Declarators separated by commas are evaluated from left to right, so these Next calls keep the
  // column order, which arguments of one call would not.
  const std::string p15 = f.Next(), p16 = f.Next(), p17 = f.Next();
  const std::string inc = f.Next(), mach = f.Next();
  if (ctx.SEPAVelden && Contains(desc, "IBAN:")) {
    SplitSepaFields(desc, ctx.SepaTagsA, ctx.SepaValues);
    const std::size_t eref = desc.find("EREF");
    // Comes after the split, because it cuts off everything from "EREF" on, tagged values
    // included; what stood before it remains as the description.
    if (eref != std::string::npos) desc.erase(eref);
    const auto& s = ctx.SepaValues;
    r.Kenmerk = Cut35(s[0]);
    r.MachtigingID = Cut35(s[1]);
    r.IncassantID = Cut35(s[2]);
  }
  SplitOmschrijving(r, desc + p15 + p16 + p17);
  r.IncassantID = Cut35(inc);
  r.MachtigingID = Cut35(mach);
  r.Euro = true;
}

// ---- Formats 64, 65: own account in the header --------------------------------------------

void ReadFormat64(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  SetCtr(r, f.Next());
  SplitOmschrijving(r, f.Next());
  f.Skip();
  const double v = Amount(ctx, f.Next());
  // The sign of the amount gives the side before fabs removes it: -25 becomes 25 with Bij false.
  // Zero counts as a debit.
  r.Bij = v > 0;
  r.Bedrag = std::fabs(v);
  r.Euro = true;
  SetOwnHeader(ctx, r);
}

void ReadFormat65(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  SetLine(r, 2, f.Next());
  f.Skip();
  // Only the first ten characters are the date; a time behind it, as in "2024-01-31 12:00", is cut
  // off before the mask is applied.
  r.BoekDatum = MaskDate(ctx, MidChars(f.Next(), 1, 10), "YYYY-MM-DD", true);
  SetLine(r, 3, f.Next());
  SetLine(r, 1, f.Next());
  AmountAboveZero(r, Amount(ctx, f.Next()));
  f.Skip();
  SetCurrency(r, f.Next());
  f.Skip();
  SetSaldo(ctx, r, f.Next());
  SetOwnHeader(ctx, r);
}

// ---- The table ----------------------------------------------------------------------------

void InstallLineReaders(TImportContext& ctx) {
  using namespace lr;
  // The format number is the index, so the table must have room for index 65. Numbers not named
  // below, such as 20 and 23, keep the entry they had.
  auto& t = ctx.LineReaders;
  // Takes a plain function with the two common parameters. ReadFormat17 and ReadFormat21 want a
  // third argument, so they are stored through lambdas that supply it.
  auto one = [&](int id, void (*reader)(TImportContext&, const std::string&)) { t[static_cast<std::size_t>(id)] = reader; };
  one(1, ReadFormat1);
  one(2, ReadFormat2);
  one(3, ReadFormat3);
  one(4, ReadFormat4);
  // Several numbers may share a reader; this one is not told which number it was called for,
  // whereas ReadFormat17 below is.
  for (int id : {5, 16, 22}) one(id, ReadFormat5);
  one(6, ReadFormat6);
  one(7, ReadFormat7);
  for (int id : {8, 13, 26}) one(id, ReadFormat8);
  one(9, ReadFormat9);
  one(10, ReadFormat10);
  one(11, ReadFormat11);
  one(12, ReadFormat12);
  one(14, ReadFormat14);
  one(15, ReadFormat15);
  for (int id : {17, 32, 37})
    t[static_cast<std::size_t>(id)] = [id](TImportContext& c, const std::string& line) { ReadFormat17(c, line, id); };
  one(18, ReadFormat18);
  one(19, ReadFormat19);
  for (int id : {21, 39})
    t[static_cast<std::size_t>(id)] = [](TImportContext& c, const std::string& line) {
      // The separator is chosen anew for each line: six or more semicolons make it a semicolon
      // line, fewer a comma line. A comma line with two semicolons in its description is therefore
      // still split at the commas.
      ReadFormat21(c, line, CountChar(line, ';') < 6 ? ',' : ';');
    };
  one(24, ReadFormat24);
  one(27, ReadFormat27);
  one(29, ReadFormat29);
  one(30, ReadFormat30);
  one(34, ReadFormat34);
  one(35, ReadFormat35);
  one(36, ReadFormat36);
  one(38, ReadFormat38);
  one(40, ReadFormat40);
  one(41, ReadFormat41);
  one(43, ReadFormat43);
  one(44, ReadFormat44);
  one(45, ReadFormat45);
  one(51, ReadFormat51);
  one(52, ReadFormat52);
  one(53, ReadFormat53);
  one(54, ReadFormat54);
  one(56, ReadFormat56);
  one(58, ReadFormat58);
  one(59, ReadFormat59);
  one(60, ReadFormat60);
  one(61, ReadFormat61);
  one(62, ReadFormat62);
  one(64, ReadFormat64);
  one(65, ReadFormat65);
}

}  // namespace kv
