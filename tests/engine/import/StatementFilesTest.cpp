// One small statement file per bank format, written as that bank writes it (header, separator,
// quoting, line ends, encoding), under tests/data/import/<format id>/ with its expected import
// lines in expected.txt: each is read through automatic detection and compared. Every statement
// is then read with every format chosen by hand, as a user who picks the wrong bank would: the
// import either refuses it clearly or gives lines, and never stores an amount it could not read.
//
// KV_UPDATE_GOLDEN=1 writes the expected files anew from what the import reads (read them
// through before committing them).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "LineReaderCases.h"
#include "engine/import/KVImportRead.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

struct Statement {
  int id = 0;
  fs::path file;
};

// The statement folders: a folder named by a format id holding one statement and expected.txt.
std::vector<Statement> Statements() {
  std::vector<Statement> out;
  for (const auto& dir : fs::directory_iterator(test::DataDir() / "import")) {
    const std::string name = dir.path().filename().string();
    if (!dir.is_directory() || name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    Statement s;
    s.id = std::stoi(name);
    for (const auto& f : fs::directory_iterator(dir.path()))
      if (f.path().filename() != "expected.txt") s.file = f.path();
    out.push_back(s);
  }
  std::sort(out.begin(), out.end(), [](const Statement& a, const Statement& b) { return a.id < b.id; });
  return out;
}

// Layouts that the detection gives to a format sharing their reader, or to none: those are read
// with their own id chosen by hand.
const std::map<int, int> kDetectedAs = {{8, 0}, {13, 0}, {14, 24}, {16, 5}, {22, 5}, {37, 17}, {39, 21}};

// One import line as text: date, side and amount, then every field that is not empty.
std::string LineText(const ImportRec& r) {
  std::string s = DateText(r.BoekDatum) + " " + FieldText(r, "amount");
  auto add = [&](const char* label, const std::string& value) {
    if (!value.empty()) s += std::string(" | ") + label + "=" + value;
  };
  if (r.ValutaDatum != r.BoekDatum) add("valuta", DateText(r.ValutaDatum));
  if (r.SaldoBekend) add("saldo", Money(r.Saldo));
  add("own", r.EigenRekening);
  add("ctr", r.TegenRekening);
  if (r.TegenRekNr != 0) add("ctrnr", std::to_string(r.TegenRekNr));
  add("naam", r.Naam);
  add("code", r.Code);
  add("oms", r.Omschrijving);
  if (r.Omschrijving.empty()) {
    std::string lines;
    for (const auto& l : r.OmsRegels)
      if (!l.empty()) lines += (lines.empty() ? "" : "/") + l;
    add("regels", lines);
  }
  add("inc", r.IncassantID);
  add("mach", r.MachtigingID);
  add("kenmerk", r.Kenmerk);
  add("rubriek", r.Rubriek);
  if (r.Volgnummer != 0) add("volg", std::to_string(r.Volgnummer));
  if (!r.Euro) add("euro", "0");
  return s;
}

class StatementFiles : public LineReaderFixture {
protected:
  // A copy in the scratch folder: some formats repair the file they read.
  std::string Copy(const Statement& s) {
    const fs::path copy = dir / s.file.filename();
    fs::copy_file(s.file, copy, fs::copy_options::overwrite_existing);
    fs::remove(fs::path(copy).replace_extension(".BAK"));
    return copy.string();
  }

  bool Read(int id, const std::string& file) {
    SetSepaTags(ctx, id);
    ctx.FormatId = id;
    ctx.ImportRecCount = -1;
    return OpenImportDataFile(ctx, id, file);
  }
};

TEST_F(StatementFiles, EveryBankFormatFromAWholeFile) {
  const std::vector<Statement> all = Statements();
  ASSERT_FALSE(all.empty());
  const bool update = std::getenv("KV_UPDATE_GOLDEN") != nullptr;
  for (const Statement& s : all) {
    SCOPED_TRACE("format " + std::to_string(s.id) + ": " + s.file.filename().string());
    ASSERT_FALSE(s.file.empty());
    host.Clear();
    const std::string file = Copy(s);
    int detected = 0;
    GetImportFormat(ctx, file, detected);
    const auto other = kDetectedAs.find(s.id);
    EXPECT_EQ(detected, other == kDetectedAs.end() ? s.id : other->second);
    ASSERT_TRUE(Read(s.id, file));
    std::string text;
    for (int i = 0; i < Lines(); ++i) text += LineText(Rec(i)) + "\n";
    for (const auto& box : host.Boxes()) text += "box: " + box.message + "\n";
    const fs::path expected = s.file.parent_path() / "expected.txt";
    if (update) {
      std::ofstream(expected, std::ios::binary) << text;
      continue;
    }
    EXPECT_GE(Lines(), 3);
    EXPECT_EQ(text, test::ReadFileBytes(expected));
  }
}

// Each question of the reading is answered "Nee": an unreadable line ends the reading, and after
// the third failed line it goes on. The answers are topped up before every file.
TEST_F(StatementFiles, EveryStatementWithEveryFormatChosenByHand) {
  std::size_t queued = 0;
  int read = 0, refused = 0;
  for (const Statement& s : Statements()) {
    for (int id = 1; id <= kMaxFormatId; ++id) {
      SCOPED_TRACE("statement of format " + std::to_string(s.id) + " read as " + std::to_string(id));
      for (; queued < 2; ++queued) host.Answer(mrNo);
      host.Clear();
      const std::string file = Copy(s);
      Read(id, file);
      for (const auto& box : host.Boxes())
        if (box.message.find("Wilt u") != std::string::npos) --queued;
      if (Lines() == 0) {
        ++refused;
        continue;
      }
      ++read;
      for (int i = 0; i < Lines(); ++i) {
        EXPECT_GT(Rec(i).BoekDatum, 0) << i;
        EXPECT_TRUE(std::isfinite(Rec(i).Bedrag)) << i;
        // The statements hold no amount of 0.00: one here was read from an empty field or text.
        EXPECT_GT(Rec(i).Bedrag, 0) << i << ": " << LineText(Rec(i));
      }
    }
  }
  // Both happen: the statements are read by the formats that fit them, refused by the others.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace kv
