// Whether Caps Lock is on: the keyboard's indicator light where the system shows it, else
// what the last typed letter told (a capital without Shift, or a small letter with it).
// Qt itself does not tell.
#pragma once

class QKeyEvent;

namespace kv {

bool IsCapsLockOn();
// Learns the state from a key that typed a letter.
void NoteCapsLockFromKey(const QKeyEvent& event);

}  // namespace kv
