/*
 * Flips an import option first and only then asks about reading the file again, so that a reread
 * already runs with the new value. Slot numbers decide whether a description comes from the memo
 * or from the line fields.
 */
#include "engine/import/KVImportOptions.h"

#include "engine/platform/ODialog.h"

namespace kv {

bool SEPAVeldenExecute(TImportContext& ctx, const std::function<void()>& reread) {
  ctx.SEPAVelden = !ctx.SEPAVelden;
  if (!AskConfirmation("Om de SEPA velden te verwerken moeten de overschrijvingen opnieuw ingelezen worden! Wilt u "
                       "doorgaan?"))
    return false;
  if (reread) reread();
  return true;
}

bool CarriageReturnSignsExecute(TImportContext& ctx, const std::function<void()>& reread) {
  ctx.book.Opties.ImportUseCr = !ctx.book.Opties.ImportUseCr;
  if (!AskConfirmation("Om deze wijziging uit te voeren, moeten de overschrijvingen opnieuw ingelezen worden. Wilt "
                       "u doorgaan?"))
    return false;
  if (reread) reread();
  return true;
}

bool ShowsDescriptionMemo(int slot, bool filterLoaded) {
  // A loaded filter outranks the slot list; without one, a slot missing from the list, such as 6
  // or 20, gives false.
  if (filterLoaded) return true;
  for (int id : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 26, 29, 32, 34, 35, 36, 37,
                 38, 39, 40, 41, 43, 44, 45, 53, 54, 56, 57, 60, 61, 62, 63, 64})
    if (id == slot) return true;
  return false;
}

bool DescriptionFromLineFields(int slot, bool filterLoaded) { return !ShowsDescriptionMemo(slot, filterLoaded); }

}  // namespace kv
