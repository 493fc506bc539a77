/*
 * Keeps the import list and its last index in step and words the question put to the user after a
 * bad line. Storing raises ImportRecCount first and then fills that place, so the count, not the
 * vector's size, tells where the list ends. Room reserved beforehand is filled by appending;
 * otherwise the vector grows by doubling and holds empty records past the count.
 */
#include "engine/import/KVImportContext.h"

#include <algorithm>
#include <utility>

#include "engine/platform/ODialog.h"

namespace kv {

const std::array<std::string, 15>& TImportContext::SepaTags() const {
  for (const auto& t : SepaTagsB)
    if (!t.empty()) return SepaTagsB;
  return SepaTagsA;
}

const WBankFormat* TImportContext::Format(int id) const {
  return session.BankFormats.Valid(id) ? &session.BankFormats[id] : nullptr;
}

void EnsureImportRecCapacity(TImportContext& ctx, int index) {
  if (index < 0) return;
  // An empty list starts at 100: index 250 goes 100, 200, 400. A list that is long enough keeps
  // its size.
  std::size_t n = ctx.ImportRecs.empty() ? 100 : ctx.ImportRecs.size();
  while (n <= static_cast<std::size_t>(index)) n *= 2;
  if (n != ctx.ImportRecs.size()) ctx.ImportRecs.resize(n);
}

void ReserveImportRecs(TImportContext& ctx, int lines) {
  if (lines <= 0) return;
  // With -1 for an empty list the first term is 0, so 40 lines reserve 40.
  const std::size_t n = static_cast<std::size_t>(std::max(ctx.ImportRecCount, -1) + 1) + static_cast<std::size_t>(lines);
  // Room only: a line is built in its place when it is stored, not made empty first and then
  // overwritten.
  if (n > ctx.ImportRecs.capacity()) ctx.ImportRecs.reserve(n);
}

void StoreImportRec(TImportContext& ctx, ImportRec&& rec) {
  const std::size_t at = static_cast<std::size_t>(++ctx.ImportRecCount);
  if (at < ctx.ImportRecs.size()) ctx.ImportRecs[at] = std::move(rec);
  else if (at == ctx.ImportRecs.size() && at < ctx.ImportRecs.capacity()) ctx.ImportRecs.push_back(std::move(rec));
  else {
    EnsureImportRecCapacity(ctx, ctx.ImportRecCount);
    ctx.ImportRecs[at] = std::move(rec);
  }
}

void StoreCurImportRec(TImportContext& ctx) { StoreImportRec(ctx, ImportRec(ctx.CurImportRec)); }

bool AskContinueAfterLineError(int lineNr, const std::string& fileName, const std::string& error) {
  return AskConfirmation("Fout bij het importeren van regel " + std::to_string(lineNr) + " uit het bestand " +
                         fileName + "!" + LB + "Foutmelding: " + error + "!" + LB + LB +
                         "Wilt u doorgaan met het importeren " + "van de overige overschrijvingen?");
}

}  // namespace kv
