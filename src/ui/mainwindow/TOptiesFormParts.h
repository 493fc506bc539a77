// What the options window's source files share: the kit that makes its controls and the sample area
// of the page "Buttons en Werkblad" (the worksheet's colour with an arrow between two buttons).
#pragma once

#include <QComboBox>
#include <QWidget>

#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVColors.h"
#include "ui/components/controls/NamedWidgets.h"

class QLabel;

namespace kv {

class TNBGroupBut;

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

// The sample of a book year's worksheet: its background, and an arrow from the bottom middle
// of the second button to the top middle of the first.
class TYearSampleArea : public QWidget {
public:
  explicit TYearSampleArea(QWidget* parent = nullptr);
  TColor Background = clSilver;
  TColor ArrowColor = clBlack;
  TNBGroupBut* First = nullptr;
  TNBGroupBut* Second = nullptr;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kv
