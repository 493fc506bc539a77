// The readers of formats 1 to 19 (with 13, 16, 22, 32 and 37, which share theirs) and the
// helper that turns the bars of a description into line breaks.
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

std::string ImpBarsToLineBreaks(const std::string& text, bool lineBreaks) {
  using namespace lr;
  // Only one blank goes with a bar, so "a|  b" keeps the second. With line breaks "a| b|c" becomes
  // "a", "b" and "c" on three lines; without them it becomes "abc", the words closing up because
  // nothing takes the bar's place.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '|') {
      out += text[i];
      continue;
    }
    if (lineBreaks) out += "\r\n";
    // The extra step passes the blank and the loop's own step then passes on to the character
    // behind it; the size test keeps a bar at the very end from reading past the text.
    if (i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return out;
}

// ---- Format 1: TAB, the description holds the older layouts or a SEPA block -------------------

void ReadFormat1(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, '\t');
  // The columns can only be taken front to back, so they go into locals first. The checks below
  // then run in their own order: currency, booking date, balance, value date, amount.
  SetOwn(r, f.Next());
  const std::string currency = f.Next();
  const std::string booking = f.Next();
  f.Skip();
  const std::string saldo = f.Next();
  const std::string value = f.Next();
  const std::string amount = f.Next();
  const std::string field8 = f.Next();
  SetCurrency(r, currency);
  r.BoekDatum = MaskDate(ctx, booking, "YYYYMMDD", false);
  SetSaldo(ctx, r, saldo);
  // The word NULL as value date, in upper or lower case, gives the line up without an exception:
  // the booking date goes back to 0, which marks the line as failed, and the amount is not looked
  // at.
  if (UpperCase(value) == "NULL") {
    r.BoekDatum = 0;
    return;
  }
  // This error text ends in an exclamation mark where the default one ends in a full stop, so the
  // message tells a bad value date from a bad booking date.
  r.ValutaDatum = MaskDate(ctx, value, "YYYYMMDD", false, "Fout bij het omzetten van de datum! ");
  AmountFromZero(r, Amount(ctx, amount));

  std::string desc = field8;
  for (auto& l : r.OmsRegels) l.clear();
  r.CodeTekst = desc;
  // The words are looked for anywhere in the description and the first hit wins: a text with both
  // GIRO and RENTE gets GIRO. The SEPA branch below may still replace the code.
  if (Contains(desc, "GIRO")) r.Code = "GIRO";
  else if (Contains(desc, "GEA")) r.Code = "GEA";
  else if (Contains(desc, "BEA")) r.Code = "BEA";
  else if (Contains(desc, "CHIP")) r.Code = "CHIP";
  else if (Contains(desc, "RENTE")) r.Code = "RENTE";

  bool sepa = false;
  // With the option off, a SEPA text is handled like the older layouts at the end of this
  // function.
  if (ctx.SEPAVelden) {
    const std::string head = UpperCase(desc.substr(0, 5));
    // A /TRTP text is not split here: it keeps its whole description and skips the older layouts,
    // so this function fills no name or counter account for it.
    if (head == "/TRTP") {
      sepa = true;
    } else if (head == "SEPA ") {
      SplitSepaFields(desc, ctx.SepaTagsA, ctx.SepaValues);
      // A reference into the context's shared values, which the next split may overwrite; whatever
      // must last is copied into the record here. From here on desc holds only the description
      // part, while field8 still has the full text.
      const auto& s = ctx.SepaValues;
      desc = s[0];
      SetCtr(r, s[4]);
      SetNaam(r, s[3]);
      r.IncassantID = CutChars(s[1], kRekeningLen);
      r.MachtigingID = CutChars(s[2], kRekeningLen);
      r.Kenmerk = CutChars(s[6], kRekeningLen);
      if (!Trim(s[7]).empty()) desc += " Betalingskenmerk: " + s[7];
      // The ninth value is only a fallback: it is used when the second one gave no creditor id.
      if (r.IncassantID.empty()) r.IncassantID = CutChars(s[8], kRekeningLen);
      sepa = true;
    }
  }
  if (sepa) {
    // The search uses field8 because desc may by now be only one part of the block. A hit replaces
    // the code found earlier: a text with ACCEPTGIROBETALING first got GIRO and now becomes
    // ACCEPTGIRO. Without a hit the earlier code stays.
    const std::string u = UpperCase(field8);
    if (Contains(u, "SEPA INCASSO")) r.Code = "INCASSO";
    else if (Contains(u, "SEPA OVERBOEKING")) r.Code = "OVERBOEKING";
    else if (Contains(u, "SEPA PERIODIEKE")) r.Code = "PERIODIEK";
    else if (Contains(u, "IDEAL")) r.Code = "IDEAL";
    else if (Contains(u, "ACCEPTGIROBETALING")) r.Code = "ACCEPTGIRO";
  }
  RemoveChar(desc, '\0');
  // The description lines are made from the whole text, before the older layouts below take the
  // name or account off its front; only Omschrijving gets the shortened rest.
  SplitOmschrijving(r, desc);
  if (sepa) return;

  std::string rest = desc;
  if (StartsWith(desc, "BEA") || StartsWith(desc, "GEA")) {
    std::string name = Trim(MidChars(desc, 1, 32));
    // The cut is made at the byte size of the piece MidChars returned, not at 32, so it falls
    // right behind that piece even when a character takes more than one byte. A text shorter than
    // 32 characters leaves an empty rest.
    rest = desc.substr(MidChars(desc, 1, 32).size());
    // The card mark and the four characters after it move from the rest to the name. From
    // "12:30,PAS123 AMSTERDAM" the piece ",PAS123 " goes to the name and "12:30AMSTERDAM" stays.
    const std::size_t pas = rest.find(",PAS");
    if (pas != std::string::npos) {
      const std::string card = MidChars(rest.substr(pas), 1, 8);
      name += card;
      rest.erase(pas, card.size());
    }
    SetNaam(r, name);
  } else if (StartsWith(desc, "GIRO")) {
    // The account runs from the first non-blank after GIRO to the next blank. In "GIRO  123456
    // HUUR" it starts at offset 6 and the blank is at 12, so the rest begins at 13 with "HUUR".
    // Without a closing blank the account takes all that is left and the rest is empty.
    std::size_t p = 4;
    while (p < desc.size() && desc[p] == ' ') ++p;
    const std::size_t blank = desc.find(' ', p);
    const std::size_t end = blank == std::string::npos ? desc.size() : blank + 1;
    SetCtr(r, Trim(desc.substr(p, end - p)));
    rest = desc.substr(end);
  } else {
    // The first non-blank among the first four bytes decides the width of the account: 13
    // characters when it is a digit, else 18, also when all four are blank. Leading blanks count
    // towards that width.
    char first = ' ';
    for (std::size_t i = 0; i < 4 && i < desc.size(); ++i)
      if (desc[i] != ' ') {
        first = desc[i];
        break;
      }
    const std::string ctr = MidChars(desc, 1, first >= '0' && first <= '9' ? 13 : 18);
    // The piece counts as an account only when it yields a number; otherwise it stays in the
    // description and the counter account is left empty.
    if (RekNrToNumber(ctr) > 0) {
      SetCtr(r, Trim(ctr));
      rest = desc.substr(ctr.size());
    } else {
      r.TegenRekening.clear();
    }
  }
  r.Omschrijving = Trim(rest);
}

// ---- Format 2 -----------------------------------------------------------------------------

void ReadFormat2(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  r.BoekDatum = MaskDate(ctx, f.Next(), "YYYY-MM-DD", true);
  // The line has a single date, which serves as value date too.
  r.ValutaDatum = r.BoekDatum;
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetOwn(r, f.Next());
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  SplitOmschrijving(r, f.Next());
  r.Euro = true;
  // This reads back the description lines, so it has to follow SplitOmschrijving.
  r.CodeTekst = JoinOmsRegels(r);
}

// ---- Format 3: comma file with SEPA fields ------------------------------------------------

void ReadFormat3(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  SetOwn(r, f.Next());
  SetCurrency(r, f.Next());
  f.Skip();
  const std::string code = Trim(f.Next());
  int64_t whole = 0;
  // A code that is a whole number is written back without leading zeros, "005" as "5"; any other
  // code is kept as trimmed.
  SetCode(r, TryStrToInt64(code, whole) ? std::to_string(whole) : code);
  r.BoekDatum = MaskDate(ctx, f.Next(), "YYYY-MM-DD", true);
  r.ValutaDatum = MaskDate(ctx, f.Next(), "YYYY-MM-DD", true);
  // An amount of exactly 0 is booked as debit here, unlike in the readers that use AmountFromZero.
  AmountAboveZero(r, Amount(ctx, f.Next()));
  SetSaldo(ctx, r, f.Next());
  SetCtr(r, f.Next());
  // A counter account that gave no number keeps no text either.
  if (r.TegenRekNr == 0) r.TegenRekening.clear();
  SetNaam(r, f.Next());
  f.Skip(5);
  r.Kenmerk = CutChars(f.Next(), kRekeningLen);
  r.MachtigingID = CutChars(f.Next(), kRekeningLen);
  r.IncassantID = CutChars(f.Next(), kRekeningLen);
  // This column comes before the other seven in the file, but its text goes in fifth place in the
  // joined description. The label is added only when the field is filled.
  std::string a = f.Next();
  if (!a.empty()) a = "Acceptgiro: " + a;
  std::string parts[7];
  for (auto& p : parts) p = f.Next();
  r.CodeTekst = Trim(JoinBlank({parts[0], parts[1], parts[2], parts[3], a, parts[4], parts[5], parts[6]}));
  SplitOmschrijving(r, r.CodeTekst);
}

// ---- Format 4: fixed width, 307 characters ------------------------------------------------

void ReadFormat4(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  SetOwn(r, MidChars(line, 1, 13));
  r.BoekDatum = MaskDate(ctx, MidChars(line, 14, 10), "DD-MM-YYYY", true);
  r.Volgnummer = static_cast<uint16_t>(WholeNumber(MidChars(line, 22, 3)));
  r.OmsRegels[0].clear();
  for (int k = 0; k < 5; ++k) SetLine(r, k + 2, MidChars(line, 26 + 32 * static_cast<std::size_t>(k), 32));
  SetCtr(r, MidChars(line, 270, 13));
  r.Bij = MidChars(line, 284, 1) != "A";
  r.Bedrag = Amount(ctx, MidChars(line, 290, 18));
  r.Euro = true;
  r.Rubriek.clear();
  r.Naam.clear();
}

// ---- Formats 5, 16, 22 --------------------------------------------------------------------

void ReadFormat5(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  // The separator is chosen from this line alone, not from the file's first line: three semicolons
  // and two commas give ";", a tie gives ",".
  TFields f(line, SemicolonOrComma(line));
  f.Skip();
  SetOwnText(r, f.Next());
  SetCtrText(r, f.Next());
  SetNaam(r, f.Next());
  f.Skip(4);
  const std::string before = f.Next();  // the balance before the line
  SetCurrency(r, f.Next());
  const double amount = Amount(ctx, f.Next());
  AmountFromZero(r, amount);
  SetSaldo(ctx, r, before);
  // The file gives the balance before the line, so the signed amount is added to get the one after
  // it: 100,00 with -25,00 gives 75,00. With no known balance nothing is added, as the sum would
  // mean nothing.
  if (r.SaldoBekend) r.Saldo += amount;
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  r.ValutaDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  f.Skip();
  SetCode(r, f.Next());
  f.Skip(2);
  std::string desc = f.Next();
  // A description that opens with a quote loses its first and last character, whatever the last
  // one is. The size test covers a lone quote, for which size() - 2 would wrap around; it becomes
  // empty.
  if (!desc.empty() && desc[0] == '\'') desc = desc.size() >= 2 ? desc.substr(1, desc.size() - 2) : "";
  SplitOmschrijving(r, desc);
}

// ---- Format 6: six description lines, the first with name and counter account --------------

void ReadFormat6(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, '\t');
  SetOwn(r, WithoutChar(f.Next(), '"'));
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  for (int k = 1; k <= 6; ++k) SetLine(r, k, f.Next());
  const std::string& first = r.OmsRegels[0];
  // With 30 characters the first 17 are the possible name and the last 13 the possible account. A
  // line of 13 or fewer has no room for a name, so name and counter account are not set.
  const std::size_t n = CharCount(first);
  if (n > 13) {
    // The last 13 characters are the counter account when they hold one; otherwise the whole
    // line is the name and no counter account text is kept.
    const std::string head = MidChars(first, 1, n - 13);
    const std::string ctr = Trim(first.substr(head.size()));
    if (RekNrToNumber(ctr) > 0) {
      SetCtr(r, ctr);
      SetNaam(r, Trim(head));
    } else {
      SetNaam(r, Trim(first));
    }
  }
}

// ---- Format 7 -----------------------------------------------------------------------------

void ReadFormat7(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  SetOwn(r, f.Next());
  r.BoekDatum = OrderDirectDate(ctx, f.Next(), "DMY");
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  SetNaam(r, f.Next());
  SetCtr(r, f.Next());
  SetCode(r, f.Next());
  SplitOmschrijving(r, f.Next());
  r.ValutaDatum = OrderDirectDate(ctx, f.Next(), "DMY");
  SetSaldo(ctx, r, f.Next());
}

// ---- Formats 8, 13, 26 --------------------------------------------------------------------

void ReadFormat8(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, '\t');
  SetOwn(r, f.Next());
  f.Skip(4);
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  r.ValutaDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  f.Skip();
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  std::string d1 = f.Next();
  // Each end is stripped by itself, so a quote on one side only is removed too. Emptiness is
  // tested again for the second, since a lone quote has already gone by then.
  if (!d1.empty() && d1.front() == '\'') d1.erase(0, 1);
  if (!d1.empty() && d1.back() == '\'') d1.pop_back();
  SplitOmschrijving(r, d1 + " " + f.Next());
}

// ---- Format 9 -----------------------------------------------------------------------------

void ReadFormat9(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  // The value date comes before the booking date in this format.
  r.ValutaDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  SetOwn(r, f.Next());
  SetCurrency(r, f.Next());
  AmountFromZero(r, Amount(ctx, f.Next()));
  f.Skip();
  SetCode(r, f.Next());
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  f.Skip(3);
  SplitOmschrijving(r, f.Next());
}

// ---- Format 10: A/B sign ------------------------------------------------------------------

void ReadFormat10(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  SetOwn(r, f.Next());
  r.BoekDatum = MaskDate(ctx, f.Next(), "YYYYMMDD", false);
  SetCode(r, f.Next());
  f.Skip();
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  f.Skip();
  // The amount is taken in a statement of its own: with two f.Next() calls in one argument list
  // C++ leaves their order open, and amount and sign could change places.
  const std::string amount = f.Next();
  AmountBesideSign(ctx, r, amount, f.Next(), {"B"}, {"A"});
  f.Skip();
  SplitOmschrijving(r, f.Next());
  SetCurrency(r, f.Next());
}

// ---- Format 11 ----------------------------------------------------------------------------

void ReadFormat11(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  // A line of nothing but semicolons and blanks leaves the record untouched. No exception is
  // thrown, but without a booking date the line counts as failed.
  if (WithoutChar(WithoutChar(line, ';'), ' ').empty()) return;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, ';');
  SetOwn(r, f.Next());
  r.BoekDatum = OrderDate(ctx, f.Next(), "DMY", true);
  f.Skip(2);
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  f.Skip(2);
  SplitOmschrijving(r, f.Next());
  r.ValutaDatum = OrderDate(ctx, f.Next(), "DMY", true);
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
}

// ---- Format 12: own account in the header, SEPA ids from the description --------------------

void ReadFormat12(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  const std::string code = f.Next();
  // Only a field with exactly one slash is taken as code: "12/345" is, "12" and "1/2/3" are not.
  if (CountChar(code, '/') == 1) SetCode(r, code);
  f.Skip();
  const std::string value = f.Next();
  const std::string booking = f.Next();
  r.ValutaDatum = RenteDatum(ctx, value, "YMD");
  r.BoekDatum = BoekDatumNamed(ctx, booking, "YMD");
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetSaldo(ctx, r, f.Next());
  // This column stands before the counter account but belongs to the description, so it is held
  // back until the later parts are read.
  const std::string d7 = f.Next();
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  f.Skip(3);
  std::string parts[5];
  for (auto& p : parts) p = f.Next();
  // The six description columns are made one text first, so the SEPA tags are searched across all
  // of them. That text is then stored whole; the ids copied from it are not cut out.
  const std::string desc = Trim(JoinBlank({d7, parts[0], parts[1], parts[2], parts[3], parts[4]}));
  SplitSepaFields(desc, ctx.SepaTagsA, ctx.SepaValues);
  r.IncassantID = CutChars(ctx.SepaValues[0], kRekeningLen);
  r.MachtigingID = CutChars(ctx.SepaValues[1], kRekeningLen);
  SplitOmschrijving(r, desc);
  r.Euro = true;
  SetOwnHeader(ctx, r);
}

// ---- Format 14: C/D sign, six description lines -------------------------------------------

void ReadFormat14(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, ',');
  SetOwn(r, f.Next());
  SetCurrency(r, f.Next());
  r.BoekDatum = MaskDate(ctx, f.Next(), "YYYYMMDD", true);
  // The sign column comes before the amount here, so it is held until the amount can be read with
  // it.
  const std::string sign = f.Next();
  AmountBesideSign(ctx, r, f.Next(), sign, {"C"}, {"D"});
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  r.ValutaDatum = MaskDate(ctx, f.Next(), "YYYYMMDD", true);
  for (int k = 1; k <= 6; ++k) {
    const std::string l = f.Next();
    // A filled line gets a comma and a blank at its end, which keeps the lines apart when they are
    // read as one text; an empty line stays empty and adds no stray comma.
    SetLine(r, k, l.empty() ? l : l + ", ");
  }
}

// ---- Format 15: Debit/Credit --------------------------------------------------------------

void ReadFormat15(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ','));
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  SetOwn(r, f.Next());
  const std::string amount = f.Next();
  AmountBesideSign(ctx, r, amount, f.Next(), {"CREDIT"}, {"DEBIT", "DEBET"});
  SetNaam(r, f.Next());
  SetCtr(r, f.Next());
  SetCode(r, f.Next());
  SplitOmschrijving(r, f.Next());
  r.Euro = true;
}

// ---- Formats 17, 32, 37: own account in the header ----------------------------------------

void ReadFormat17(TImportContext& ctx, const std::string& line, int formatId) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  // Both dates of the line go through this one choice. For 32 a booking date of 0 raises no error
  // here, but leaves the line without a booking date, and so failed.
  auto date = [&](const std::string& text) {
    return formatId == 32 ? OrderDirectDate(ctx, text, "DMY", false) : MaskDate(ctx, text, "DD-MM-YYYY", true);
  };
  f.Skip();
  r.BoekDatum = date(f.Next());
  const std::string d3 = f.Next();
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  r.ValutaDatum = date(f.Next());
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  // The two columns are read in separate statements to fix their order; together with the third
  // column they form the description.
  const std::string d9 = f.Next();
  const std::string d10 = f.Next();
  SplitOmschrijving(r, JoinBlank({d3, d9, d10}));
  // The code is everything behind the tenth column, any further separators included, not just the
  // next field.
  SetCode(r, f.Rest());
  SetOwnHeader(ctx, r);
}

// ---- Format 18 ----------------------------------------------------------------------------

void ReadFormat18(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, SemicolonOrComma(line));
  SetOwn(r, f.Next());
  r.BoekDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  r.ValutaDatum = MaskDate(ctx, f.Next(), "DD-MM-YYYY", true);
  r.Kenmerk = CutChars(f.Next(), kRekeningLen);
  f.Skip();
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
  f.Skip();
  SetCtr(r, f.Next());
  SetNaam(r, f.Next());
  SplitOmschrijving(r, f.Next());
}

// ---- Format 19: sequence number as code, mandate layout ------------------------------------

void ReadFormat19(TImportContext& ctx, const std::string& line) {
  using namespace lr;
  ImportRec& r = ctx.CurImportRec;
  TFields f(line, FileSeparator(ctx, ';'));
  // The fields are passed by reference and five columns are used up by this call, so the next one
  // read is the sixth, the counter account.
  ReadCodeDatesAmount(ctx, r, f);
  SetCtrWhenAccount(r, f.Next());
  std::string desc = f.Next();
  SetOwn(r, f.Next());
  // This must come before the split, because it may replace desc with the description part of the
  // mandate layout. It is also the only step here that can give a name, as no column is read for
  // one. The result is not needed: desc is split either way.
  MandateRule(ctx, r, desc);
  SplitOmschrijving(r, desc);
}

}  // namespace kv
