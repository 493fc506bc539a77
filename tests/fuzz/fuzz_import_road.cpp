// libFuzzer target for the whole road of a statement file: the first byte of an input picks a
// format id, the rest is the file. The file is read twice, as the import window reads it: once
// with the format that automatic detection finds, once with the picked format (every per-bank
// line reader, the QIF, MT940 and CAMT.053 readers, the cleaning steps of some banks), each
// followed by the sort and the numbering of identical lines. It may never crash or read out of
// bounds, and a list it fills stays within the line limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzImportWorld.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"

namespace {

void Load(kv::fuzz::TImportWorld& world, int formatId, const std::string& file) {
  kv::TImportContext ctx(world.book(), world.session());
  world.Prepare(ctx);
  ctx.FormatId = formatId;
  // As the window does on a switch of format: the format's filter and SEPA tags first.
  kv::LoadBankFilter(ctx, formatId);
  kv::SetSepaTags(ctx, formatId);
  kv::LoadImportFile(ctx, file);
  if (ctx.ImportRecCount >= kv::kMaxImportLines) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kv::fuzz::TImportWorld world;
  if (size == 0) return 0;
  const int picked = data[0] % (kv::kMaxFormatId + 1);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The cleaning steps rewrite the file in place and leave a .BAK: a fresh file every time.
  const std::string file = (kv::fuzz::ScratchFolder() / "afschrift.csv").string();
  kv::fuzz::WriteBytes(file, bytes);
  {
    kv::TImportContext ctx(world.book(), world.session());
    world.Prepare(ctx);
    int detected = 0;
    if (kv::GetImportFormat(ctx, file, detected)) Load(world, detected, file);
  }
  kv::fuzz::WriteBytes(file, bytes);
  Load(world, picked, file);
  return 0;
}
