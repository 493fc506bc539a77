#include "ui/planning/BudgetChartForm.h"

#include <QAction>

#include "engine/components/chart/KVGrafForm.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZKleineDiensten.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"

namespace kv {

void PrepareBudgetChartForm(TGrafForm& form, const Session& session, int year, bool cumulative,
                            const std::string& settingsFile, const std::function<void()>& fill) {
  form.setWindowTitle("Maandsaldoverloop versus Budget");
  SetCaptionParams(form.CaptionParams, 0, 0, session.ValutaMode != 0, 0, year);
  form.Graf_Cumulative->setVisible(true);
  form.Graf_Cumulative->setEnabled(true);
  form.Graf_Cumulative->setChecked(cumulative);
  form.LoadGraphSettings(settingsFile);
  form.GrafitBox1->InitData(3, 12, false);
  fill();
  form.Graf_Omkeren->setVisible(true);
  form.BudgetMode = false;
  form.MultiYearMode = false;
}

}  // namespace kv
