/*
 * Answers from two sources: the lights are read anew at each call, and lastTyped counts only when
 * no light can be read. That fallback needs the typed keys passed to NoteCapsLockFromKey; before
 * the first letter the answer is off.
 */
#include "ui/storage/KVCapsLock.h"

#include <QKeyEvent>
#include <filesystem>
#include <fstream>
#include <optional>

namespace kv {

namespace {

std::optional<bool> lastTyped;

// The keyboards' Caps Lock lights under /sys/class/leds ("input3::capslock"); none on systems
// that do not show them.
std::optional<bool> CapsLockLight() {
  std::error_code ec;
  std::optional<bool> result;
  // With `ec` a missing folder gives an empty loop instead of an exception.
  for (const auto& led : std::filesystem::directory_iterator("/sys/class/leds", ec)) {
    const std::string name = led.path().filename().string();
    if (name.find("capslock") == std::string::npos) continue;
    std::ifstream in(led.path() / "brightness");
    int brightness = 0;
    if (!(in >> brightness)) continue;
    // One lit keyboard is enough; unlit ones give false, not empty.
    result = result.value_or(false) || brightness > 0;
  }
  return result;
}

}  // namespace

bool IsCapsLockOn() {
  if (const std::optional<bool> light = CapsLockLight()) return *light;
  return lastTyped.value_or(false);
}

void NoteCapsLockFromKey(const QKeyEvent& event) {
  const QString text = event.text();
  // Letters without separate cases tell nothing.
  if (text.size() != 1 || !text[0].isLetter() || text[0].toUpper() == text[0].toLower()) return;
  const bool shift = event.modifiers() & Qt::ShiftModifier;
  lastTyped = text[0].isUpper() != shift;
}

}  // namespace kv
