/*
 * Builds two kinds of ribbon panel from combo boxes and command buttons. The boxes are children of
 * their panel, and their signals are tied to the caller's context object, so the callbacks end
 * with it.
 */
#include "ui/consumption/ConsumptionRibbon.h"

#include <QComboBox>

#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibPanelFiller.h"

namespace kv {

QComboBox* AddChooserPanel(TRibPanelFiller& filler, TRibPanel* panel, const char* box, const QString& tip,
                           int width, QAction* edit, int image, QObject* context,
                           const std::function<void(int item)>& chosen) {
  auto* c = new QComboBox(panel);
  c->setObjectName(box);
  c->setToolTip(tip);
  filler.AddControl(panel, c, width);
  // Closes the box's column, so that the large button starts a new one.
  filler.EndColumn(panel);
  filler.AddButton(panel, edit, 'L');
  panel->SetCollapsedImageNumber(image);
  // Qt sends activated for a choice by the user, even of the same item, and not for
  // setCurrentIndex; the window can set the box without running `chosen`.
  QObject::connect(c, &QComboBox::activated, context, chosen);
  return c;
}

TRibPanel* AddDatePanel(TRibPanelFiller& filler, TRibPage* page, const TDatePanel& desc, QComboBox*& day,
                        QComboBox*& month, QComboBox*& year, QObject* context, const std::function<void()>& changed) {
  TRibPanel* panel = page->AddPanel(desc.Name, desc.Caption);
  const auto box = [&](const char* kind, const char* tip) {
    auto* c = new QComboBox(panel);
    c->setObjectName(desc.Prefix + kind);
    c->setToolTip(QString::fromUtf8(tip));
    QObject::connect(c, &QComboBox::activated, context, changed);
    return c;
  };
  // Just the order of creation, and so of the Tab key, differs; the row below shows day, month,
  // year either way, with widths 48, 96 and 64.
  if (desc.YearFirst) {
    year = box("JaarCB", desc.Tips[2]);
    month = box("MaandCB", desc.Tips[1]);
    day = box("DagCB", desc.Tips[0]);
  } else {
    day = box("DagCB", desc.Tips[0]);
    month = box("MaandCB", desc.Tips[1]);
    year = box("JaarCB", desc.Tips[2]);
  }
  filler.AddControl(panel, NewLabelledBoxRow(panel, desc.Row, desc.Label, 30, {day, month, year}, {48, 96, 64}), 260);
  // Added before EndColumn, so it shares the column of the boxes.
  if (desc.PickButton) filler.AddButton(panel, desc.Pick, 'M');
  filler.EndColumn(panel);
  filler.AddButton(panel, desc.Fixed, 'L');
  panel->SetPanelAction(desc.Pick);
  panel->SetCollapsedImageNumber(desc.Image);
  return panel;
}

}  // namespace kv
