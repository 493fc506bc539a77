// The toolbox's helpers for windows and their controls, on Qt: whether a modifier key is held
// now, the folder a save dialog opens in, the width of a combo box's drop-down list, and a
// property given at once to every control of a window that carries a tag (the property "Tag" of
// the control or action).
#pragma once

#include <QString>
#include <string>

class QComboBox;
class QObject;

namespace kv {

// The virtual key codes the program asks about.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;

// True while the key is held down now. Only the modifier keys can be asked (Shift, Ctrl, Alt,
// also their left and right kinds 0xA0..0xA5); any other key answers false.
bool IsKeyDown(int virtualKey);

// The folder a save dialog opens in, made when it is missing: a file dialog given a folder that
// is not there opens in the folder the user visited last (the statements of the last import).
// The home folder when it cannot be made.
QString SaveDialogFolder(const std::string& folder);

// The drop-down list of `combo` is at least `width` pixels wide; never narrower than the box.
void SetComboDropDownWidth(QComboBox* combo, int width);

// Every object owned by `form` (its child controls and actions at any depth) whose "Tag" equals
// `tag` and that has the property `name` gets `value`; the others are passed over. Names are
// the design's, compared without case: "Enabled", "Visible", "Checked", "Down" (ordinal),
// "Caption" (a control's text, a group box's title), "Hint" (its screen tip) and "Text".
void SetOrdPropByTag(QObject* form, int tag, const std::string& name, int value);
void SetStrPropByTag(QObject* form, int tag, const std::string& name, const std::string& text);

}  // namespace kv
