/*
 * Answers questions about keys and folders and sets properties on many controls at once. The two
 * public setters wrap their value in a QVariant and share one walk over the form's descendants,
 * which writes through Qt's property system. The other functions stand alone, and none keeps state
 * between calls.
 */
#include "ui/platform/KVWidgetUtil.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/platform/KZFileUtils.h"

namespace kv {

QString SaveDialogFolder(const std::string& folder) {
  // An empty name is caught before ForceFolder, so no folder is made for it.
  if (folder.empty() || !ForceFolder(folder)) return QDir::homePath();
  return QString::fromStdString(folder);
}

namespace {

// The Qt properties that stand for a design's property name, in the order tried.
std::vector<const char*> QtPropertiesOf(const std::string& name) {
  std::string lower;
  // tolower is undefined for negative values, which bytes above 127 have where char is signed.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "enabled") return {"enabled"};
  if (lower == "visible") return {"visible"};
  if (lower == "checked") return {"checked"};
  if (lower == "down") return {"down"};
  if (lower == "caption") return {"text", "title"};
  if (lower == "hint") return {"toolTip"};
  if (lower == "text") return {"text", "plainText"};
  return {};
}

void SetPropByTag(QObject* form, int tag, const std::string& name, const QVariant& value) {
  if (!form) return;
  const std::vector<const char*> properties = QtPropertiesOf(name);
  for (QObject* o : form->findChildren<QObject*>()) {
    const QVariant t = o->property("Tag");
    // A missing "Tag" would convert to 0, so without the validity test tag 0 would match untagged
    // objects.
    if (!t.isValid() || t.toInt() != tag) continue;
    for (const char* p : properties) {
      // setProperty with an undeclared name would add a dynamic property instead of failing, so
      // the class is asked first.
      if (o->metaObject()->indexOfProperty(p) < 0) continue;
      o->setProperty(p, value);
      break;
    }
  }
}

}  // namespace

bool IsKeyDown(int virtualKey) {
  // Asks for the keyboard's state now, not that of the last event handled. It does not tell sides
  // apart: 0xA0 is also true for the right Shift.
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  switch (virtualKey) {
    case VK_SHIFT:
    case 0xA0:
    case 0xA1: return held & Qt::ShiftModifier;
    case VK_CONTROL:
    case 0xA2:
    case 0xA3: return held & Qt::ControlModifier;
    case VK_MENU:
    case 0xA4:
    case 0xA5: return held & Qt::AltModifier;
    default: return false;
  }
}

void SetComboDropDownWidth(QComboBox* combo, int width) {
  if (combo && combo->view()) combo->view()->setMinimumWidth(std::max(0, width));
}

void SetOrdPropByTag(QObject* form, int tag, const std::string& name, int value) {
  SetPropByTag(form, tag, name, QVariant(value));
}

void SetStrPropByTag(QObject* form, int tag, const std::string& name, const std::string& text) {
  SetPropByTag(form, tag, name, QVariant(QString::fromStdString(text)));
}

}  // namespace kv
