// The exchange record of the check-list dialog: up to 31 named items with their check marks
// and the word that says what the items are ("Relatie velden", ...).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv {

struct SelItemsRecord {
  static constexpr int kMaxItems = 31;
  static constexpr int kNameMax = 30;  // characters of an item name

  std::array<std::string, kMaxItems> ItemNames;
  std::array<bool, kMaxItems> ItemChecked{};
  int32_t LastIndex = -1;  // the last entry in use; -1 for none
  std::string ItemKind;

  // The number of entries in use, kept within the record.
  int ItemCount() const { return LastIndex < 0 ? 0 : (LastIndex >= kMaxItems ? kMaxItems : LastIndex + 1); }
};

}  // namespace kv
