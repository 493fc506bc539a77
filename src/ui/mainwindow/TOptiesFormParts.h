// What the options window's pages share: the kit that makes their controls, and the base of a
// page (the window's context, the window itself, its filling flag and its colour and font dialogs).
#pragma once

#include <QComboBox>
#include <QObject>
#include <functional>

#include "engine/core/records/KVFontRecord.h"
#include "engine/mainwindow/KVOptiesForm.h"
#include "engine/platform/KVColors.h"
#include "ui/components/controls/NamedWidgets.h"

class QDialog;
class QLabel;

namespace kv {

namespace detail {

extern const char* const kOptiesModule;
QLabel* OptiesLabel(const char* caption, QWidget* parent);
// The list of the colours or fonts a "Wijzig" button beside it changes, holding `items`.
template <class Items>
QComboBox* OptiesItemList(QWidget* parent, const char* name, const Items& items) {
  auto* list = Named<QComboBox>(parent, name);
  for (const char* item : items) list->addItem(QString::fromUtf8(item));
  return list;
}
// The height of the text "fhgp" in the font.
int TextHeightOf(const FontRecord& rec);

}  // namespace detail

// The colour and font dialogs of the window, which tests may answer; true when one was chosen.
struct TOptiesPicks {
  std::function<bool(TColor& color)> Color;
  std::function<bool(FontRecord& font)> Font;
};

// One page of the options window: it builds its controls on the page it is given, shows the
// values the window opens with and hands back what OK stores. `loading` is the window's flag
// while it fills the controls: the samples are not drawn again and no change counts as a
// choice. A page never touches another page's controls; what a change means for another page
// goes through the links the window gives it.
class TOptiesFormPage : public QObject {
public:
  TOptiesFormPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks);

protected:
  TOptiesContext& ctx_;
  QDialog* form_;  // the parent of the page's dialogs; its palette colours the samples
  bool& loading_;
  const TOptiesPicks pick_;
};

// Whether the program shows the plain Windows style (no skin).
bool WindowsStyle(const TOptiesProgramValues& program);

}  // namespace kv
