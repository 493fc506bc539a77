// "Totalen per Code": the count and totals of a period's transactions per transaction code, on
// one ribbon page with the period, the tools and the chart. It keeps no options of its own.
#pragma once

#include "engine/overviews/KVCodeTotalen.h"
#include "ui/overviews/TTotalsForm.h"

namespace kv {

class TCodeTotalsForm : public TTotalsForm {
  Q_OBJECT
public:
  TCodeTotalsForm(QWidget* owner, Book& book, Session& session, TTotalsContext context);

  TRibPage* CodeTab = nullptr;

protected:
  void FormShow() override;
  void SetCaption() override;
  void ChartExecute() override;
  void OSListExecute() override;
};

}  // namespace kv
