// The source picker: a drop-down list of sources. Its right-click menu sorts the list by
// name, short-cut digit, use or balance and shows or hides the four kinds of fund sources; a
// digit key 1..9 jumps to the source with that short-cut digit.
#pragma once

#include <QComboBox>
#include <functional>

#include "engine/components/controls/TBronBoxModel.h"
#include "engine/core/records/KVOpties.h"

class QAction;
class QMenu;

namespace kv {

class TBronBox : public QComboBox {
  Q_OBJECT
public:
  explicit TBronBox(QWidget* parent = nullptr);

  // The items; a window fills it with BuildBronList and then calls Init.
  TBronList& List() { return model_.List; }
  const TBronBoxModel& Model() const { return model_; }

  void Init(int selected, int sortMode, bool showBelfonds, bool showDiv, bool showKoers, bool showKost);
  // Init with the sort mode and the four kinds of fund sources the settings show; every later
  // choice of kinds in the right-click menu is stored back into the settings.
  void InitWithSettings(int selected, TOpties& settings);
  int BronNrSelected() const { return model_.BronNrSelected(); }
  void SetBronNrSelected(int nr);
  void SelectBron(int nr);
  void AddItem(const TBronListItem& item);
  void UpdateItem(const TBronListItem& item);
  void RemoveItem(int nr);

  bool ShowSpecialItem() const { return model_.ShowSpecialItem(); }
  void SetShowSpecialItem(bool on);
  QString SpecialItem() const;
  void SetSpecialItem(const QString& text);

  void SetAllowDivBronnen(bool on);
  void SetAllowKoersBronnen(bool on);
  void SetAllowBelfondsBronnen(bool on);
  void SetAllowKostBronnen(bool on);
  void SetShowDivBronnen(bool on);
  void SetShowKoersBronnen(bool on);
  void SetShowBelfondsBronnen(bool on);
  void SetShowKostBronnen(bool on);

  // After a short-cut digit has chosen a source an Enter key press follows.
  bool JumpToNext = true;

  // The user chose a line (the number is already set).
  std::function<void()> OnChange;
  // After every choice in the right-click menu: the ticks of the dividend, price, fund and
  // cost items.
  std::function<void(bool divBronnen, bool koersBronnen, bool bfBronnen, bool kostBronnen)> OnShowBFBronnenChanged;

  QMenu* PopupMenu() const { return menu_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void Sync();
  void SyncMenu();
  // Sets one of the model's switches of the right-click menu and shows it there.
  void SetMenuSwitch(void (TBronBoxModel::*set)(bool), bool on);
  void Change();
  void MenuChosen();

  TBronBoxModel model_;
  QMenu* menu_;
  QAction* sortActions_[4];
  QAction* kindActions_[4];  // by TBronBoxModel::TKindItem
};

}  // namespace kv
