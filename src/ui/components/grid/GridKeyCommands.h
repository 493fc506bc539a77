// The keys of a window's table (TKVGrid) that are the window's commands: Enter (Return or the
// keypad's Enter) changes the current row, Shift+Enter carries it out where a window has that,
// Insert adds a row and Delete deletes. A window hands its commands over once and sends each key
// through RunGridKeyCommand from its own key hook, so every table answers these keys alike.
#pragma once

#include <Qt>
#include <functional>

namespace kv {

struct TGridKeyCommands {
  std::function<void()> Wijzigen{};     // Enter
  std::function<void()> Uitvoeren{};    // Shift+Enter; without it Shift+Enter is Enter
  std::function<void()> Nieuw{};        // Insert
  std::function<void()> Verwijderen{};  // Delete
  // The modifiers that make a key no command; by default Shift, Ctrl and Alt.
  Qt::KeyboardModifiers Blocking = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
};

// Runs the command of `key` unless a blocking modifier is held; true when the key is one of the
// window's commands (a key whose command is left empty stays the table's own).
bool RunGridKeyCommand(const TGridKeyCommands& commands, int key, Qt::KeyboardModifiers modifiers);

}  // namespace kv
