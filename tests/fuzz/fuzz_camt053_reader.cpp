// libFuzzer target for CAMT.053 statements: any bytes as an XML file read by the CAMT.053
// reader. A file that is no XML is refused with an exception; any other refusal is a false; it
// may never crash or read out of bounds, never take more entries than the limit, and every line
// it takes has a booking date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "FuzzImportWorld.h"
#include "engine/import/KVCAMT053Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kv::fuzz::TImportWorld world;
  kv::TImportContext ctx(world.book(), world.session());
  world.Prepare(ctx);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    if (!kv::ReadCAMT053Format(ctx, 63, "fuzz.xml", bytes)) return 0;
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (ctx.ImportRecCount >= kv::kMaxImportLines) std::abort();
  for (int i = 0; i <= ctx.ImportRecCount; ++i)
    if (!(ctx.ImportRecs[static_cast<std::size_t>(i)].BoekDatum > 0)) std::abort();
  return 0;
}
