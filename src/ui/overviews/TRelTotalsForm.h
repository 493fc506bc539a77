// "Bron versus Relatie": the totals of a period between counterparties and sources, per
// counterparty (a row per source) on the ribbon's first page, per source (a row per
// counterparty) on the second, with the tools on the third. It keeps the counterparty, the
// view, the source and whether old counterparties are offered (window 61).
#pragma once

#include <array>

#include "engine/overviews/KVRelTotalen.h"
#include "ui/overviews/TTotalsForm.h"

class QCheckBox;

namespace kv {

class TBronBox;

enum TRelTotalsPage : int { rpRelatie = 0, rpBron = 1, rpOpties = 2 };

class TRelTotalsForm : public TTotalsForm {
  Q_OBJECT
public:
  TRelTotalsForm(QWidget* owner, Book& book, Session& session, TTotalsContext context);

  TRelTotalsState State;
  std::array<TRibPage*, 3> Pages{};
  QComboBox* RelCB = nullptr;
  TBronBox* BronBox = nullptr;
  QAction *AllRelations = nullptr, *BrTree = nullptr;

  // The text the counterparty box shows.
  std::string RelatieText() const;

protected:
  void FormShow() override;
  void done(int result) override;
  void SetCaption() override;
  int ActiveBoxSet() const override;
  std::string PrintPeriodLine() const override;
  void ChartExecute() override;
  void OSListExecute() override;

private:
  // The box filled anew, counterparty `select` (a number) chosen when it is listed.
  void FillRelCB(int select);
  void RelCBChange();
  void BronBoxChange();
  void PageChange(int page);
  bool written_ = false;
};

}  // namespace kv
