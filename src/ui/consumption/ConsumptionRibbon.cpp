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
  filler.EndColumn(panel);
  filler.AddButton(panel, edit, 'L');
  panel->SetCollapsedImageNumber(image);
  QObject::connect(c, &QComboBox::activated, context, chosen);
  return c;
}

TRibPanel* AddDatePanel(TRibPanelFiller& filler, TRibPage* page, const TDatePanel& spec, QComboBox*& day,
                        QComboBox*& month, QComboBox*& year, QObject* context, const std::function<void()>& changed) {
  TRibPanel* panel = page->AddPanel(spec.Name, spec.Caption);
  const auto box = [&](const char* kind, const char* tip) {
    auto* c = new QComboBox(panel);
    c->setObjectName(spec.Prefix + kind);
    c->setToolTip(QString::fromUtf8(tip));
    QObject::connect(c, &QComboBox::activated, context, changed);
    return c;
  };
  if (spec.YearFirst) {
    year = box("JaarCB", spec.Tips[2]);
    month = box("MaandCB", spec.Tips[1]);
    day = box("DagCB", spec.Tips[0]);
  } else {
    day = box("DagCB", spec.Tips[0]);
    month = box("MaandCB", spec.Tips[1]);
    year = box("JaarCB", spec.Tips[2]);
  }
  filler.AddControl(panel, NewLabelledBoxRow(panel, spec.Row, spec.Label, 30, {day, month, year}, {48, 96, 64}), 260);
  if (spec.PickButton) filler.AddButton(panel, spec.Pick, 'M');
  filler.EndColumn(panel);
  filler.AddButton(panel, spec.Fixed, 'L');
  panel->SetPanelAction(spec.Pick);
  panel->SetCollapsedImageNumber(spec.Image);
  return panel;
}

}  // namespace kv
