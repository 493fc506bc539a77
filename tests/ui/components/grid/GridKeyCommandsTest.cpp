// The keys a window hands to its table's commands: which command each key runs under which
// modifiers, a command the window leaves empty, Shift+Enter with and without its own command,
// and a window's own blocking modifiers.
#include <gtest/gtest.h>

#include <string>

#include "ui/components/grid/GridKeyCommands.h"

namespace kv {
namespace {

// Each case checks two things that must agree: whether the key was reported as handled, and which
// command ran. A key that is not handled must run nothing.
TEST(GridKeyCommands, EachKeyRunsItsCommandUnlessAModifierBlocksIt) {
  // Each command appends its own letter, so a wrong command or a second one shows up in the text
  // as well as a missing one.
  std::string ran;
  // Leaves Uitvoeren empty and Blocking at its default, which the cases show to stop Shift, Ctrl
  // and Alt but not Meta.
  const TGridKeyCommands all{.Wijzigen = [&] { ran += "W"; },
                             .Nieuw = [&] { ran += "N"; },
                             .Verwijderen = [&] { ran += "V"; }};
  TGridKeyCommands withUitvoeren = all;
  withUitvoeren.Uitvoeren = [&] { ran += "U"; };
  // Shift has to be left out of the blocking modifiers, or Shift+Enter would be stopped before it
  // could reach Uitvoeren. This also frees Shift+Insert, which then simply runs Nieuw.
  withUitvoeren.Blocking = Qt::ControlModifier | Qt::AltModifier;
  // The full mask includes the keypad bit that Qt sets for the Enter of the numeric keypad, so
  // that key is blocked even with nothing else held down.
  const TGridKeyCommands onlyEnter{.Wijzigen = [&] { ran += "W"; },
                                   .Blocking = Qt::KeyboardModifiers(Qt::KeyboardModifierMask)};
  // Everything blocks except that keypad bit, so both Enter keys work while Meta, free by default,
  // now blocks.
  const TGridKeyCommands keypadFree{.Wijzigen = [&] { ran += "W"; },
                                    .Nieuw = [&] { ran += "N"; },
                                    .Blocking = Qt::KeyboardModifiers(Qt::KeyboardModifierMask) &
                                                ~Qt::KeyboardModifiers(Qt::KeypadModifier)};
  struct Case {
    const char* name;
    // A reference, so the cases share the command sets above, which outlive the table.
    const TGridKeyCommands& commands;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool handled;
    const char* ran;
  };
  const Case cases[] = {
      {"Return", all, Qt::Key_Return, Qt::NoModifier, true, "W"},
      {"keypad Enter", all, Qt::Key_Enter, Qt::KeypadModifier, true, "W"},
      {"Insert", all, Qt::Key_Insert, Qt::NoModifier, true, "N"},
      {"Delete", all, Qt::Key_Delete, Qt::NoModifier, true, "V"},
      {"another key", all, Qt::Key_A, Qt::NoModifier, false, ""},
      {"Shift blocks", all, Qt::Key_Delete, Qt::ShiftModifier, false, ""},
      {"Ctrl blocks", all, Qt::Key_Insert, Qt::ControlModifier, false, ""},
      {"Alt blocks", all, Qt::Key_Return, Qt::AltModifier, false, ""},
      {"Meta does not block by default", all, Qt::Key_Return, Qt::MetaModifier, true, "W"},
      {"Shift+Enter carries out", withUitvoeren, Qt::Key_Return, Qt::ShiftModifier, true, "U"},
      {"Enter still changes", withUitvoeren, Qt::Key_Return, Qt::NoModifier, true, "W"},
      {"Shift+Insert adds when Shift is free", withUitvoeren, Qt::Key_Insert, Qt::ShiftModifier, true, "N"},
      {"Ctrl blocks there too", withUitvoeren, Qt::Key_Return, Qt::ControlModifier, false, ""},
      {"an empty command leaves the key", onlyEnter, Qt::Key_Delete, Qt::NoModifier, false, ""},
      {"every modifier blocks", onlyEnter, Qt::Key_Enter, Qt::KeypadModifier, false, ""},
      {"the keypad is free", keypadFree, Qt::Key_Enter, Qt::KeypadModifier, true, "W"},
      {"Meta blocks where all others do", keypadFree, Qt::Key_Insert, Qt::MetaModifier, false, ""},
  };
  for (const Case& c : cases) {
    // The commands all write to the one string, so what the previous case ran has to go first.
    ran.clear();
    EXPECT_EQ(RunGridKeyCommand(c.commands, c.key, c.modifiers), c.handled) << c.name;
    EXPECT_EQ(ran, c.ran) << c.name;
  }
}

}  // namespace
}  // namespace kv
