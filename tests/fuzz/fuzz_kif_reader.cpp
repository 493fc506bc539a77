// libFuzzer target for user import filters: the first 571 bytes of an input are a ".KIF" filter,
// the rest a statement read through it. Decoding may refuse the input; it may never crash or
// read out of bounds. A filter that decodes encodes to bytes that decode to the same filter, and
// every line is parsed in both layouts, so fixed-width positions and length bytes of any value
// meet lines of any length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVFilterImport.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVDialogHost.h"

namespace {

// Answers every question with "Nee" and shows nothing.
struct TQuietHost : kv::TDialogHost {
  int MessageDlg(const std::string&, const std::string&, kv::TMsgDlgType, kv::TMsgDlgButtons) override {
    return kv::mrNo;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TQuietHost host;
  kv::InstallDialogHost(&host);
  static const kv::TFixedClock clock(kv::EncodeDate(2026, 6, 1));
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kv::ImpFilterRec filter;
  if (!kv::DecodeImpFilter(bytes, filter)) return 0;
  const std::string written = kv::EncodeImpFilter(filter);
  kv::ImpFilterRec again;
  if (!kv::DecodeImpFilter(written, again) || kv::EncodeImpFilter(again) != written) std::abort();

  kv::Book book;
  kv::Session session(clock);
  kv::WBronnen bron;
  bron.Naam = "Bank";
  bron.SubPagina.fill(1);
  book.Bronnen.Add(bron);
  book.FirstBoekjaar = 2020;
  book.LastBoekjaar = 2026;
  const std::vector<std::string> lines = kv::SplitImportLines(bytes.substr(kv::ImpFilterRec::kSize));
  for (uint8_t layout = 0; layout <= 1; ++layout) {
    filter.VasteLengte = layout;
    for (const std::string& line : lines) {
      kv::TFilterLine t;
      kv::ImportLine(book, session, filter, line, t);
      if (t.VanBron < 0 || t.VanBron > book.Bronnen.Count() || t.NaarBron < 0 || t.NaarBron > book.Bronnen.Count())
        std::abort();
    }
  }
  return 0;
}
