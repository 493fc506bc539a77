/*
 * Maps a pressed key to one of the window's commands and runs it.
 */
#include "ui/components/grid/GridKeyCommands.h"

namespace kv {

bool RunGridKeyCommand(const TGridKeyCommands& commands, int key, Qt::KeyboardModifiers modifiers) {
  // Blocking comes first: Shift+Enter reaches Uitvoeren only where the window's Blocking leaves
  // Shift out.
  if (modifiers & commands.Blocking) return false;
  const std::function<void()>* command = nullptr;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      command = (modifiers & Qt::ShiftModifier) && commands.Uitvoeren ? &commands.Uitvoeren : &commands.Wijzigen;
      break;
    case Qt::Key_Insert: command = &commands.Nieuw; break;
    case Qt::Key_Delete: command = &commands.Verwijderen; break;
    default: return false;
  }
  if (!*command) return false;
  (*command)();
  return true;
}

}  // namespace kv
