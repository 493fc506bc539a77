// The attachment commands of the transaction list.
#include "engine/transactions/KZOverLijstBijlage.h"

#include <filesystem>

#include "engine/core/KVRemarkText.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVDocumentOpen.h"
#include "engine/platform/ODialog.h"

namespace kv {

// The file name is the text between the first "[" and the first "]" of the remark. For "Factuur
// [bon.pdf]" a is 8 and b is 16, so the seven characters from position 9 go to ResolveLinkPath.
bool OpenBijlageOf(const Book& book, int remarkId, const std::string& dataFolder) {
  if (remarkId < 1) {
    ShowInformation("Overschrijvingen heeft geen opmerking en dus geen bijlage!");
    return false;
  }
  const std::string text = GetRemarkText(book, remarkId);
  const std::size_t a = text.find('['), b = text.find(']');
  if (a == std::string::npos || b == std::string::npos) {
    ShowWarning("Geen bijlage gevonden in opmerking");
    return false;
  }
  if (b <= a + 1) return false;  // an empty name, or "]" before "[": silently nothing
  const std::string path = ResolveLinkPath(dataFolder, text.substr(a + 1, b - a - 1));
  // The error_code form keeps exists from throwing; a path that cannot be examined is reported as
  // not found.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    ShowError("Bijlage \"" + path + "\" niet gevonden!");
    return false;
  }
  return OpenDocumentFile(path);
}

int StoreEditedRemark(Book& book, int remarkId, const std::string& text, bool& changed) {
  changed = false;
  if (remarkId > 0 && text.empty()) {
    DeleteRemark(book, remarkId);
    changed = true;
    return 0;
  }
  // An id of 0 with text stores a new remark. `changed` is set without comparing texts, so storing
  // an unaltered remark also counts as a change.
  if (remarkId > 0 || !text.empty()) {
    changed = true;
    return StoreRemark(book, remarkId, text);
  }
  return remarkId;
}

}  // namespace kv
