// Tables of line-reader cases: a line, the error it must raise ("" for none) and the record
// fields it must give, each written as text ("boek" 2024-03-01, "amount" +12.50 for a credit of
// 12.50, ...). Only the fields a case names are compared.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVLineReaders.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

struct LineCase {
  std::string what;
  std::string line;
  std::string error;  // the text of the line's error; "" when the line reads
  std::map<std::string, std::string> want;
};

inline std::string DateText(TDateTime d) {
  if (d == 0) return "0";
  int y = 0, m = 0, day = 0;
  DecodeDate(d, y, m, day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, day);
  return buf;
}

inline std::string Money(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// The record's field `name` as text.
inline std::string FieldText(const ImportRec& r, const std::string& name) {
  if (name == "boek") return DateText(r.BoekDatum);
  if (name == "valuta") return DateText(r.ValutaDatum);
  if (name == "amount") return (r.Bij ? "+" : "-") + Money(r.Bedrag);  // side and size
  if (name == "bedrag") return Money(r.Bedrag);                         // as stored, sign included
  if (name == "bij") return r.Bij ? "1" : "0";
  if (name == "euro") return r.Euro ? "1" : "0";
  if (name == "munt") return r.Munt;  // a currency other than euro or guilder
  if (name == "saldo") return Money(r.Saldo);
  if (name == "own") return r.EigenRekening;
  if (name == "ownnr") return std::to_string(r.EigenRekNr);
  if (name == "ctr") return r.TegenRekening;
  if (name == "ctrnr") return std::to_string(r.TegenRekNr);
  if (name == "naam") return r.Naam;
  if (name == "code") return r.Code;
  if (name == "oms") return r.Omschrijving;
  if (name == "codetekst") return r.CodeTekst;
  if (name == "inc") return r.IncassantID;
  if (name == "mach") return r.MachtigingID;
  if (name == "kenmerk") return r.Kenmerk;
  if (name == "rubriek") return r.Rubriek;
  if (name == "volg") return std::to_string(r.Volgnummer);
  if (name.size() == 2 && name[0] == 'l' && name[1] >= '1' && name[1] <= '6')
    return r.OmsRegels[static_cast<std::size_t>(name[1] - '1')];
  ADD_FAILURE() << "no field " << name;
  return "";
}

// The shipped format table, the readers and, per format, its SEPA tags as the import sets them.
class LineReaderFixture : public ImportFixture {
protected:
  LineReaderFixture() { InstallLineReaders(ctx); }

  // Reads one line as the reading loop does: a cleared record, then the reader of `id`.
  std::string ReadLine(int id, const std::string& line) {
    ctx.CurImportRec = ImportRec{};
    try {
      ctx.LineReaders[static_cast<std::size_t>(id)](ctx, line);
    } catch (const EImportLine& e) {
      return e.what();
    }
    return "";
  }

  void Run(int id, const std::vector<LineCase>& cases) {
    SetSepaTags(ctx, id);
    for (const LineCase& c : cases) {
      host.Clear();
      const std::string error = ReadLine(id, c.line);
      EXPECT_EQ(error, c.error) << "format " << id << ": " << c.what;
      for (const auto& [field, value] : c.want) {
        if (field == "boxes") {  // the number of boxes the line showed
          EXPECT_EQ(std::to_string(host.Count()), value) << "format " << id << ": " << c.what;
        } else {
          EXPECT_EQ(FieldText(ctx.CurImportRec, field), value) << "format " << id << ": " << c.what << ", " << field;
        }
      }
    }
  }

  const ImportRec& Cur() const { return ctx.CurImportRec; }
};

// What a currency field that names no currency refuses its line with.
inline std::string UnknownMunt(const std::string& field) {
  return "Onbekende munt \"" + field +
         "\" in de kolom munt (bekend zijn de euro, de gulden en munten met een code van drie letters zoals USD): de "
         "regel is niet ingelezen. ";
}

// The fields joined by `sep`.
inline std::string Join(std::initializer_list<std::string> fields, char sep) {
  std::string s;
  bool first = true;
  for (const auto& f : fields) {
    if (!first) s += sep;
    s += f;
    first = false;
  }
  return s;
}

// A fixed-width line of `width` blanks with texts placed at 1-based positions.
inline std::string Placed(std::size_t width, std::initializer_list<std::pair<std::size_t, std::string>> texts) {
  std::string s(width, ' ');
  for (const auto& [pos, text] : texts) {
    if (pos - 1 + text.size() > s.size()) s.resize(pos - 1 + text.size(), ' ');
    s.replace(pos - 1, text.size(), text);
  }
  return s;
}

}  // namespace kv
