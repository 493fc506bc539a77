#include "engine/import/KVCAMT053Reader.h"

#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/KZUtilsDate.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/import/KVStatementSaldo.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The element's name without a namespace prefix.
const char* LocalName(const pugi::xml_node& n) {
  const char* name = n.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

pugi::xml_node Child(const pugi::xml_node& n, const char* name) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(LocalName(c), name) == 0) return c;
  return {};
}

// The first element along the path "A/B/C" below n; an empty node when any step is missing.
pugi::xml_node Path(pugi::xml_node n, const char* path) {
  std::string p = path;
  std::size_t start = 0;
  while (n && start <= p.size()) {
    const std::size_t slash = p.find('/', start);
    const std::string step = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    n = Child(n, step.c_str());
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return n;
}

std::string CAMT053ReaderText(const pugi::xml_node& n, const char* path) { return Path(n, path).child_value(); }

TDateTime IsoDate(const std::string& text, const char* tag, const TFormatSettings& fs) {
  if (text.empty()) return 0;
  const TDateTime d = MaskedTextToDate(text.substr(0, 10), "YYYY-MM-DD", false, fs);
  if (d <= 0) throw EImportLine(std::string("Fout bij het omzetten van de datum <") + tag + ">. ");
  return d;
}

class TCamtReader {
public:
  TCamtReader(TImportContext& ctx, int formatId, const std::string& fileName)
      : ctx_(ctx), formatId_(formatId), fileName_(fileName) {}

  // The statements of every document of the file: a bank may put several documents one after
  // the other, each with its own XML declaration. False when a document holds no statements:
  // the file is then read not at all rather than in part.
  static bool Statements(const pugi::xml_document& doc, std::vector<pugi::xml_node>& roots) {
    roots.clear();
    for (pugi::xml_node d = doc.first_child(); d; d = d.next_sibling()) {
      if (d.type() != pugi::node_element) continue;
      const pugi::xml_node root = Child(d, "BkToCstmrStmt");
      if (!root) return false;
      roots.push_back(root);
    }
    return !roots.empty();
  }

  // The entries the reading would take: every Ntry of every statement.
  static int CountEntries(const std::vector<pugi::xml_node>& roots) {
    int n = 0;
    for (const pugi::xml_node& root : roots)
      for (pugi::xml_node stmt = root.first_child(); stmt; stmt = stmt.next_sibling())
        for (pugi::xml_node e = stmt.first_child(); e; e = e.next_sibling())
          if (e.type() == pugi::node_element && std::strcmp(LocalName(e), "Ntry") == 0) ++n;
    return n;
  }

  bool Run(const std::vector<pugi::xml_node>& roots) {
    for (const pugi::xml_node& root : roots)
      if (!RunStatements(root)) return false;
    SetStatementSaldos(ctx_, statements_, fileName_);
    return true;
  }

  bool RunStatements(const pugi::xml_node& root) {
    for (pugi::xml_node stmt = root.first_child(); stmt; stmt = stmt.next_sibling()) {
      if (stmt.type() != pugi::node_element) continue;
      // Each statement has its own account, currency and balances.
      acct_.clear();
      ccy_.clear();
      saldo_ = TStatementSaldo{};
      // The statement's own date stands in for an entry that gives none: the day its closing
      // balance holds for, else the end of the period it covers.
      stmtDatum_ = 0;
      try {
        stmtDatum_ = IsoDate(CAMT053ReaderText(stmt, "FrToDt/ToDtTm"), "ToDtTm", ctx_.Fmt());
      } catch (const std::exception&) {
        stmtDatum_ = 0;
      }
      int count = 0;
      for (pugi::xml_node e = stmt.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element) ++count;
      int t = -1;
      for (pugi::xml_node e = stmt.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        ++t;
        if (t % 50 == 0) DialogHost().ProgressPosition(static_cast<int>(t * 100.0 / count));
        const std::string name = LocalName(e);
        if (name == "Acct") {
          acct_ = CAMT053ReaderText(e, "Id/IBAN");
          if (acct_.empty()) acct_ = CAMT053ReaderText(e, "Id/Othr/Id");
          ccy_ = Trim(CAMT053ReaderText(e, "Ccy"));
        } else if (name == "Bal") {
          double v = 0;
          const std::string code = CAMT053ReaderText(e, "Tp/CdOrPrtry/Cd");
          const bool closing = code == "CLBD";
          // The booked balance before the statement: its own opening, else the previous closing.
          const bool opening = code == "OPBD" || (code == "PRCD" && !saldo_.OpeningKnown);
          // A balance in another currency than the account's is no balance of the account.
          const std::string balanceCcy = Trim(Child(e, "Amt").attribute("Ccy").value());
          const bool ownCurrency = balanceCcy.empty() || ccy_.empty() || UpperCase(balanceCcy) == UpperCase(ccy_);
          if ((closing || opening) && ownCurrency && ParseNumber(CAMT053ReaderText(e, "Amt"), v, false, ctx_.Fmt())) {
            if (CAMT053ReaderText(e, "CdtDbtInd") != "CRDT") v = -v;
            (closing ? saldo_.Closing : saldo_.Opening) = v;
            (closing ? saldo_.ClosingKnown : saldo_.OpeningKnown) = true;
          }
          if (closing) {
            try {
              std::string dt = CAMT053ReaderText(e, "Dt/Dt");
              if (dt.empty()) dt = CAMT053ReaderText(e, "Dt/DtTm");
              if (const TDateTime d = IsoDate(dt, "Dt", ctx_.Fmt()); d > 0) stmtDatum_ = d;
            } catch (const std::exception&) {
              // A closing date that is no date leaves the period's end.
            }
          }
        } else if (name == "Ntry") {
          try {
            Entry(e, t);
          } catch (const std::exception& ex) {
            if (!AskConfirmation("Fout bij het importeren van overschrijving " + std::to_string(t) +
                                 " uit het CAM053 bestand" + fileName_ + "!" + LB + "Foutmelding: " + ex.what() + "!" +
                                 LB + LB + "Wilt u doorgaan met het importeren " + "van de overige overschrijvingen?")) {
              ctx_.ImportRecCount = -1;
              return false;
            }
          }
        }
      }
      saldo_.Datum = stmtDatum_;
      saldo_.EindDatum = stmtDatum_;
      saldo_.Rekening = acct_;
      statements_.push_back(std::move(saldo_));
    }
    return true;
  }

  // What the reading passed over in silence before: entries without any date (dated by their
  // statement, or left out when it gives no date either) and a currency that is neither euro nor
  // guilder. Told once, after the file.
  void Tell() const {
    const std::string& name = fileName_;
    if (statementDated_ > 0)
      ShowInformation(std::to_string(statementDated_) + " overschrijving(en) in het bestand " + name +
                      " hebben geen boek- of valutadatum. Zij hebben de datum van het afschrift gekregen.");
    if (undated_ > 0)
      ShowWarning(std::to_string(undated_) + " overschrijving(en) in het bestand " + name +
                  " hebben geen datum en zijn niet ingelezen.");
    if (!foreign_.empty()) ShowWarning(ForeignCurrencyText(name, foreign_));
  }

private:
  void Entry(const pugi::xml_node& e, int t) {
    ImportRec r;
    r.Formaat = static_cast<uint8_t>(formatId_);
    r.Bestand = fileName_;
    r.Regel = t;
    r.EigenRekening = CutChars(acct_, kRekeningLen);
    const std::string ref = CAMT053ReaderText(e, "NtryRef");
    const std::size_t dash = ref.find('-');
    if (dash != std::string::npos && Utf8Length(ref.substr(dash + 1)) <= 12) r.Code = ref.substr(dash + 1);
    r.BoekDatum = IsoDate(CAMT053ReaderText(e, "BookgDt/Dt"), "BookgDt", ctx_.Fmt());
    r.ValutaDatum = IsoDate(CAMT053ReaderText(e, "ValDt/Dt"), "ValDt", ctx_.Fmt());
    // Dates given only with a time would drop the entry without a word: take their date then.
    // An entry that has a plain date keeps the dates, and so the import code, it always had.
    if (r.BoekDatum == 0 && r.ValutaDatum == 0) {
      r.BoekDatum = IsoDate(CAMT053ReaderText(e, "BookgDt/DtTm"), "BookgDt", ctx_.Fmt());
      r.ValutaDatum = IsoDate(CAMT053ReaderText(e, "ValDt/DtTm"), "ValDt", ctx_.Fmt());
    }
    r.Bij = CAMT053ReaderText(e, "CdtDbtInd") == "CRDT";
    // An entry without its amount is asked about, never read as 0,00.
    double v = 0;
    const pugi::xml_node amt = Child(e, "Amt");
    if (!amt) throw EImportLine("De overschrijving heeft geen bedrag <Amt>. ");
    if (!ParseNumber(amt.child_value(), v, false, ctx_.Fmt()))
      throw EImportLine(std::string("Het bedrag <Amt> \"") + amt.child_value() + "\" is geen getal. ");
    // The side is <CdtDbtInd>'s; a minus beside it says another side (or the same twice) and is
    // never guessed at.
    if (v < 0 || std::signbit(v))
      throw EImportLine(std::string("Het bedrag <Amt> \"") + Trim(amt.child_value()) + "\" heeft een minteken naast <CdtDbtInd> \"" +
                        CAMT053ReaderText(e, "CdtDbtInd") + "\": de regel is niet ingelezen. ");
    r.Bedrag = v;
    const pugi::xml_node tx = Path(e, "NtryDtls/TxDtls");
    for (pugi::xml_node u = Path(tx, "RmtInf").first_child(); u; u = u.next_sibling())
      if (u.type() == pugi::node_element && std::strcmp(LocalName(u), "Ustrd") == 0) r.CodeTekst += std::string(" ") + u.child_value();
    const std::string extra = CAMT053ReaderText(e, "AddtlNtryInf");
    if (!extra.empty()) r.CodeTekst += " " + extra;
    // The other side: the debtor of a credit entry, the creditor of a debit entry.
    const pugi::xml_node parties = Child(tx, "RltdPties");
    const bool debtor = r.Bij && (Child(parties, "Dbtr") || Child(parties, "DbtrAcct"));
    const pugi::xml_node party = Child(parties, debtor ? "Dbtr" : "Cdtr");
    std::string naam = CAMT053ReaderText(party, "Nm");
    if (naam.empty()) naam = CAMT053ReaderText(party, "Pty/Nm");
    r.Naam = CutChars(naam, kNaamLen);
    r.TegenRekening = CutChars(CAMT053ReaderText(parties, debtor ? "DbtrAcct/Id/IBAN" : "CdtrAcct/Id/IBAN"), kRekeningLen);
    // The account's currency, else the amount's, else euro; named as the line readers name it.
    std::string ccy = ccy_;
    if (ccy.empty()) ccy = Trim(amt.attribute("Ccy").value());
    std::string code;
    const TImportMunt munt = NameImportCurrency(ccy, code);
    if (munt == TImportMunt::Onbekend) throw EImportLine("Onbekende munt \"" + ccy + "\" <Ccy>. ");
    r.Euro = munt != TImportMunt::Gulden;
    if (munt == TImportMunt::Andere) {
      r.Munt = code;  // kept as the file states it, never converted
      if (foreign_.empty()) foreign_ = code;
    }
    r.CodeTekst = Trim(r.CodeTekst);
    Finish(r);
  }

  void Finish(ImportRec& r) {
    if (r.BoekDatum == 0 && r.ValutaDatum > 0) r.BoekDatum = r.ValutaDatum;
    if (r.ValutaDatum == 0 && r.BoekDatum > 0) r.ValutaDatum = r.BoekDatum;
    if (!(r.BoekDatum > 0) && stmtDatum_ > 0) {
      r.BoekDatum = r.ValutaDatum = stmtDatum_;
      ++statementDated_;
    }
    if (!(r.BoekDatum > 0)) {
      ++undated_;
      return;
    }
    r.EigenRekNr = RekNrToNumber(r.EigenRekening);
    r.TegenRekNr = RekNrToNumber(r.TegenRekening);
    SplitOmschrijving(r, r.CodeTekst);
    const std::size_t trtp = r.Omschrijving.find("/TRTP");
    if (ctx_.SEPAVelden && trtp != std::string::npos) {
      SplitSepaFields(r.Omschrijving, ctx_.SepaTags(), ctx_.SepaValues);
      SplitOmschrijving(r, trtp == 0 ? ctx_.SepaValues[0] : r.Omschrijving.substr(0, trtp));
      ApplySepaValues(r, ctx_.SepaValues);
      // A counter account that only the SEPA block names still gets its number.
      if (r.TegenRekNr == 0 && !r.TegenRekening.empty()) r.TegenRekNr = RekNrToNumber(r.TegenRekening);
    }
    // A related party whose account is the statement's own names no other party.
    ForgetOwnCounterAccount(r);
    CheckImportAmount(ctx_, r);
    r.ImportCode = CalcCode(r);
    ctx_.CurImportRec = r;
    StoreCurImportRec(ctx_);
    saldo_.Lines.push_back(ctx_.ImportRecCount);
  }

  TImportContext& ctx_;
  int formatId_;
  const std::string& fileName_;
  std::string acct_, ccy_;
  TStatementSaldo saldo_;                    // the statement's balances and the lines read of it
  std::vector<TStatementSaldo> statements_;  // those of the statements read
  TDateTime stmtDatum_ = 0;
  int statementDated_ = 0, undated_ = 0;
  std::string foreign_;  // the first currency met that is neither euro nor guilder
};

}  // namespace

namespace {

// The code units of a document as the entry count walks them, without converting it: its bytes,
// or its 16-bit units in either byte order (a UTF-16 statement takes five times its size once
// converted and parsed, so it is counted as it lies).
class TCamtUnits {
public:
  explicit TCamtUnits(const std::string& bytes) : b_(bytes) {
    const auto at = [&](std::size_t i) { return i < b_.size() ? static_cast<unsigned char>(b_[i]) : 0u; };
    if (at(0) == 0xFF && at(1) == 0xFE) Set(2, 2, false);
    else if (at(0) == 0xFE && at(1) == 0xFF) Set(2, 2, true);
    else if (b_.size() >= 2 && at(0) == '<' && at(1) == 0) Set(0, 2, false);
    else if (b_.size() >= 2 && at(0) == 0 && at(1) == '<') Set(0, 2, true);
  }
  std::size_t Size() const { return (b_.size() - start_) / width_; }
  unsigned operator[](std::size_t i) const {
    const std::size_t p = start_ + i * width_;
    if (width_ == 1) return static_cast<unsigned char>(b_[p]);
    const unsigned lo = static_cast<unsigned char>(b_[p + (big_ ? 1 : 0)]);
    const unsigned hi = static_cast<unsigned char>(b_[p + (big_ ? 0 : 1)]);
    return lo | (hi << 8);
  }
  // The first place from `from` on where the ASCII `text` stands; Size() when nowhere.
  std::size_t Find(const char* text, std::size_t from) const {
    const std::size_t n = std::strlen(text), size = Size();
    for (std::size_t i = from; i + n <= size; ++i) {
      std::size_t k = 0;
      while (k < n && (*this)[i + k] == static_cast<unsigned char>(text[k])) ++k;
      if (k == n) return i;
    }
    return size;
  }
  bool At(std::size_t i, const char* text) const {
    const std::size_t n = std::strlen(text);
    if (i + n > Size()) return false;
    for (std::size_t k = 0; k < n; ++k)
      if ((*this)[i + k] != static_cast<unsigned char>(text[k])) return false;
    return true;
  }

private:
  void Set(std::size_t start, std::size_t width, bool big) {
    start_ = start;
    width_ = width;
    big_ = big;
  }
  const std::string& b_;
  std::size_t start_ = 0;
  std::size_t width_ = 1;
  bool big_ = false;
};

}  // namespace

int CountCamtEntryTags(const std::string& bytes, int stop) {
  const TCamtUnits u(bytes);
  const std::size_t size = u.Size();
  int n = 0;
  std::size_t at = u.Find("<", 0);
  const auto skipTo = [&](const char* end) { at = u.Find(end, at); };
  while (at < size && n < stop) {
    if (u.At(at, "<!--")) {
      skipTo("-->");
    } else if (u.At(at, "<![CDATA[")) {
      skipTo("]]>");
    } else if (u.At(at, "<?")) {
      skipTo("?>");
    } else {
      // "<Ntry", "<ns:Ntry", followed by a blank, "/" or ">".
      std::size_t end = at + 1;
      while (end < size) {
        const unsigned c = u[end];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>') break;
        ++end;
      }
      std::size_t name = at + 1;
      for (std::size_t i = at + 1; i < end; ++i)
        if (u[i] == ':') name = i + 1;
      if (end - name == 4 && u.At(name, "Ntry")) ++n;
    }
    if (at >= size) break;
    at = u.Find("<", at + 1);
  }
  return n;
}

bool ReadCAMT053Format(TImportContext& ctx, int formatId, const std::string& fileName, const std::string& bytes) {
  // The limit holds before any memory is spent on the document, in UTF-8 or UTF-16: a file of
  // 60 MB holds 600,000 entries on one line.
  if (CountCamtEntryTags(bytes, kMaxImportLines + 1) > kMaxImportLines) {
    ShowWarning(TooManyImportLinesText());
    return false;
  }
  pugi::xml_document doc;
  // A document in a single-byte encoding is read as its declaration says.
  bool converted = false;
  const std::string xml = XmlToUtf8(bytes, converted);
  // No DTD is parsed and pugixml never fetches external entities.
  const pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default,
                                                    converted ? pugi::encoding_utf8 : pugi::encoding_auto);
  if (!ok) throw std::runtime_error(std::string("XML: ") + ok.description());
  std::vector<pugi::xml_node> roots;
  if (!TCamtReader::Statements(doc, roots)) {
    ShowWarning("Het bestand " + fileName +
                " bevat een XML-document zonder bankafschrift (BkToCstmrStmt). Kasvolo leest een bestand helemaal of "
                "niet: het bestand is niet ingelezen.");
    return false;
  }
  // Counted again in the documents, which also sees a file in UTF-16.
  if (TCamtReader::CountEntries(roots) > kMaxImportLines) {
    ShowWarning(TooManyImportLinesText());
    return false;
  }
  TCamtReader reader(ctx, formatId, fileName);
  const bool read = reader.Run(roots);
  if (read) reader.Tell();
  return read;
}

}  // namespace kv
