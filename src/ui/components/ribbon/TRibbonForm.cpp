#include "ui/components/ribbon/TRibbonForm.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QKeySequence>
#include <map>

#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"

namespace kv {

TRibbonForm::~TRibbonForm() {
  // The children, the ribbon among them, go only after this: the settings are still whole.
  StoreRibbon();
}

void TRibbonForm::done(int result) {
  StoreRibbon();
  TKZStandaardForm::done(result);
}

void TRibbonForm::StoreRibbon() {
  if (ribbonStored_ || !RibPageControl1) return;
  ribbonStored_ = true;
  StoreProgramRibSettings(*RibPageControl1);
}

QAction* TRibbonForm::MakeAction(const char* name, const QString& caption, const char* tip, const char* key) {
  return NewAction(name, caption, tip, key, CaptionHeadsTip ? caption : QString());
}

QAction* TRibbonForm::MakeAction(const char* name, const QString& caption, const char* tip, int image,
                                 const char* key) {
  QAction* a = MakeAction(name, caption, tip, key);
  if (image >= 0) SetActionImageIndex(a, image);
  return a;
}

QAction* TRibbonForm::MakeCommand(const char* name, const char* caption, const char* tip, bool checkable, int image) {
  QAction* a = MakeAction(name, QString::fromUtf8(caption), tip, image);
  a->setCheckable(checkable);
  return a;
}

QAction* TRibbonForm::NewAction(const char* name, const QString& caption, const char* tip, const char* key,
                                const QString& header) {
  QAction* a = NewWindowAction(this, name, caption, tip, header);
  if (HintTips) {
    a->setToolTip(QString::fromUtf8(tip));
    const bool saysMore = !a->toolTip().isEmpty() && a->toolTip() != a->text();
    a->setStatusTip(saysMore ? QStringLiteral("<F1> voor help") : QString());
  }
  if (key) a->setShortcut(QKeySequence(QString::fromUtf8(key)));
  if (FoldsRibbonBack) FoldRibbonBackOn(a);
  addAction(a);
  return a;
}

void TRibbonForm::FoldRibbonBackOn(QAction* action) {
  connect(action, &QAction::triggered, this, [this]() {
    if (RibPageControl1 && RibPageControl1->RibbonMinimized()) RibPageControl1->CollapseRibbon();
  });
}

QAction* TRibbonForm::MakeAction(const TRibbonCommand& c) {
  QAction* a = NewAction(c.name, c.caption, c.tip, c.key,
                         c.header ? QString::fromUtf8(c.header) : CaptionHeadsTip ? c.caption : QString());
  a->setCheckable(c.checkable || c.group > 0);
  if (c.checked) a->setChecked(true);
  if (c.image >= 0) SetActionImageIndex(a, c.image);
  if (c.tag >= 0) a->setProperty("Tag", c.tag);
  if (c.data.isValid()) a->setData(c.data);
  if (!c.visible) a->setVisible(false);
  if (c.run) connect(a, &QAction::triggered, this, [run = c.run]() { run(); });
  if (c.action) *c.action = a;
  if (c.list) c.list->push_back(a);
  return a;
}

void TRibbonForm::MakeActions(std::initializer_list<TRibbonCommand> commands) {
  std::map<int, QActionGroup*> groups;
  for (const TRibbonCommand& c : commands) {
    QAction* a = MakeAction(c);
    if (c.group <= 0) continue;
    QActionGroup*& group = groups[c.group];
    if (!group) group = new QActionGroup(this);
    group->addAction(a);
  }
}

QAction* TRibbonForm::Command(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TRibbonForm::AddButtons(TRibPanel* panel, std::initializer_list<TRibbonButton> buttons, int collapsedImage) {
  for (const TRibbonButton& b : buttons) filler_.AddButton(panel, b.action ? b.action : Command(b.name), b.size);
  if (collapsedImage >= 0) panel->SetCollapsedImageNumber(collapsedImage);
}

void TRibbonForm::NewRibbon(int tag, const TRegionalSettings& regional, std::span<const TRibbonGlyph> glyphs,
                            double scale) {
  RibPageControl1 = new TRibPageControl(this);
  SetUpWindowRibbon(*RibPageControl1, tag, regional, this, glyphs, scale, PNGImageList, PNGImageList_16);
}

void TRibbonForm::FinishRibbon(int helpContext) {
  RibPageControl1->Loaded();
  if (helpContext) SetHelpContext(this, helpContext);
  KeepContentsBelowRibbon(this, *RibPageControl1);
  CenterActionCaptions(this, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
}

void TRibbonForm::ShowRibbon(const TOpties& settings, int page) {
  ApplyProgramRibbonColors(*RibPageControl1, settings);
  RibPageControl1->UpdateFonts();
  RibPageControl1->ScalePanels(page);
}

void TRibbonForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  if (RibPageControl1) RibPageControl1->KeyboardControlKeyReleased(event);
}

}  // namespace kv
