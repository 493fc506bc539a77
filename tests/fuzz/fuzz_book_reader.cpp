// libFuzzer target for the book reader: any bytes as a plain book image, and as a whole book
// file. Reading may refuse the input; it may never crash, read out of bounds or hang, and a
// file read in small pieces ends as one read in large pieces. A book that was read is written
// again, so the writer meets whatever the reader let through.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVBookSource.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace {


struct TFuzzBook {
  TFuzzBook() {
    kv::InstallDialogHost(&host);
    session.SelBoekjaar = 2024;
    session.DataFolder = "/nonexistent/";
    session.DataFileName = "FUZZ.KVD";
    session.BankFormats.SetCount(65);
    ctx.settingsFolder = "/nonexistent/settings/";
    ctx.askPassword = [](const std::string&, const std::string&, int, std::string&) { return false; };
  }
  // Nobody answers: every question gets its most careful button, every input is cancelled.
  kv::TDialogHost host;
  kv::TFixedClock clock{kv::EncodeDate(2024, 6, 15) + 0.5};
  kv::Session session{clock};
  kv::Book book;
  kv::TBookFileState state;
  kv::TKVRunSettings run;
  kv::TBookFileContext ctx{book, session, state, run};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFuzzBook* f = new TFuzzBook();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const kv::TBookReadResult r = kv::ReadBookImage(bytes, f->ctx);
    kv::ShowBookReadMessages(r, f->book, f->session);
    const std::string again = kv::BuildBookImage(f->ctx, false, kv::TSaveStamp{1, 2, f->clock.Now()});
    kv::ReadBookImage(again, f->ctx);
  } catch (const std::exception&) {
  }
  // As a file, read in the usual pieces and in pieces of one cipher block: the same outcome.
  auto outcome = [&](std::size_t pieceSize) -> std::string {
    try {
      return kv::ReadBookBytes(bytes, "FUZZ.KVD", f->ctx, pieceSize) ? "read" : "refused";
    } catch (const std::exception& e) {
      return e.what();
    }
  };
  if (outcome(kv::kBookPieceSize) != outcome(16)) __builtin_trap();
  return 0;
}
