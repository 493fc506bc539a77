// The world of the import tests: a fixed "now", a scripted user, a book with sources over the
// years 2020..2026, the shipped bank-format table, a scratch folder and an import context, and a
// small line reader ("YYYYMMDD;amount;description") for the reading loop.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportContext.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

// "YYYYMMDD;amount;description": a date that is not one throws, an empty date fails the line.
inline void SimpleLineReader(TImportContext& ctx, const std::string& line) {
  std::string rest = line;
  std::string date, amount;
  NextField(rest, date, ';');
  NextField(rest, amount, ';');
  if (date.empty()) return;
  const TDateTime d = MaskedTextToDate(date, "YYYYMMDD", false, ctx.Fmt());
  if (d == 0) throw EImportLine("Fout bij het omzetten van de datum. ");
  ImportRec& r = ctx.CurImportRec;
  r.BoekDatum = d;
  double v = 0;
  ParseNumber(amount, v, false, ctx.Fmt());
  r.Bij = v >= 0;
  r.Bedrag = v < 0 ? -v : v;
  r.Euro = true;
  SplitOmschrijving(r, rest);
}

class ImportFixture : public ::testing::Test {
protected:
  ImportFixture() : clock(EncodeDate(2026, 6, 1)), session(clock), build(book, 2020, 2026), ctx(book, session) {
    host.Attach(book);
    ctx.Folders.Settings = (dir.Path() / "settings").string() + "/";
    ctx.Folders.Shipped = test::ShareDir().string() + "/";
    std::filesystem::create_directories(ctx.Folders.Settings);
    std::filesystem::copy_file(test::ShareDir() / "bankformaten300.csv", ctx.Folders.Settings + "bankformaten300.csv");
    ReadBankFormats(session, book, ctx.Folders);
    book.Opties.QuickenDateFormat = "MDY";
    ctx.LineReaders[1] = SimpleLineReader;
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    test::WriteFileBytes(dir / name, bytes);
    return (dir / name).string();
  }

  const ImportRec& Rec(int i) const { return ctx.ImportRecs.at(static_cast<std::size_t>(i)); }
  int Lines() const { return ctx.ImportRecCount + 1; }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  test::TempDir dir;
  TImportContext ctx;
};

}  // namespace kv
