// libFuzzer target for QIF files: any bytes as the lines of a file read by the QIF reader, with
// each of the three date orders. Reading may refuse lines; it may never crash or read out of
// bounds, and every line it takes has a booking date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzImportWorld.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/import/KVQIFReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kv::fuzz::TImportWorld world;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kv::SplitImportLines(bytes);
  for (const char* order : {"MDY", "DMY", "YMD"}) {
    world.book().Opties.QuickenDateFormat = order;
    kv::TImportContext ctx(world.book(), world.session());
    world.Prepare(ctx);
    if (kv::ReadQIFFormat(ctx, 25, "fuzz.qif", lines))
      for (int i = 0; i <= ctx.ImportRecCount; ++i)
        if (!(ctx.ImportRecs[static_cast<std::size_t>(i)].BoekDatum > 0)) std::abort();
  }
  return 0;
}
