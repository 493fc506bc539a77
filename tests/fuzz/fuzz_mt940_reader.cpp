// libFuzzer target for MT940 statements: any bytes as the lines of a file read by the MT940
// reader. Reading may refuse lines; it may never crash or read out of bounds, and every line it
// takes has a booking date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzImportWorld.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/import/KVMT940Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kv::fuzz::TImportWorld world;
  kv::TImportContext ctx(world.book(), world.session());
  world.Prepare(ctx);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (kv::ReadMT940Format(ctx, 57, "fuzz.sta", kv::SplitImportLines(bytes)))
    for (int i = 0; i <= ctx.ImportRecCount; ++i)
      if (!(ctx.ImportRecs[static_cast<std::size_t>(i)].BoekDatum > 0)) std::abort();
  return 0;
}
