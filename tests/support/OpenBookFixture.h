// A program around an open book for the tests of opening: the book with its run-time state,
// folders below a scratch data folder, the default book current and every window call recorded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "BookFileTestUtil.h"
#include "engine/storage/KVOpenBook.h"

namespace kv::test {

// Members are built in the order they stand, and `session`, `tables`, `file` and `ctx` are made
// from members above them, so keep that order. The window hooks capture `this`: a copied fixture
// would still record into the first one.
struct OpenFixture {
  TempDir dir;
  TFixedClock clock{TestNow()};
  Session session{clock};
  Book book;
  TBookTables& tables = book.Tables;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext file{book, session, state, run};
  TKVFolders folders;
  TRecentFiles recent;
  TOpenBookState open;
  TOpenBookContext ctx{file, folders, recent, open};
  ScriptedDialogHost host;
  std::vector<std::string> calls;

  OpenFixture() {
    session.BankFormats.SetCount(65);
    session.SelBoekjaar = 2024;
    folders.ShareFolder = (dir / "share").string() + "/";
    SetDataFolders(folders, (dir / "data").string());
    std::filesystem::create_directories(dir / "data" / "KVData");
    std::filesystem::create_directories(dir / "data" / "Backups");
    ctx.programVersion = "0.1.0.0";
    ctx.windows.BuildWorksheet = [this] { calls.push_back("werkblad"); };
    ctx.windows.AfterOpen = [this] { calls.push_back("na openen"); };
    ctx.windows.UpdateMainActions = [this] { calls.push_back("acties"); };
    ctx.windows.ShowBoekjaren = [this] { calls.push_back("boekjaren"); };
    // The name is read when the hook runs, so the entry tells which book was current at that
    // moment.
    ctx.windows.LeaveCurrentBook = [this] { calls.push_back("verlaten " + session.DataFileName); };
    MakeDefaultBook(ctx);
    // The hooks are already set while the default book is made; clearing here lets a test's record
    // begin with its own calls.
    calls.clear();
  }
  std::string Path(const std::string& name) const { return (dir / "data" / name).string(); }
  // Builds the image of `c`, scrambles it and writes it below the data folder; returns the full
  // path, ready to open.
  std::string Write(const std::string& name, const TImageContent& c) {
    WriteFileBytes(Path(name), ScrambledFile(BuildImage(c)));
    return Path(name);
  }
  // Joined without a separator: DataFolder has to end in one.
  std::string Current() const { return session.DataFolder + session.DataFileName; }
};

}  // namespace kv::test
