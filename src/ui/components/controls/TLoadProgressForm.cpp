/*
 * Builds a small non-modal window with labels and a bar, and moves it forward through Step. Each
 * step paints synchronously, so the window keeps up while the caller's work holds the thread.
 */
#include "ui/components/controls/TLoadProgressForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "ui/components/controls/NamedWidgets.h"

namespace kv {

TLoadProgressForm::TLoadProgressForm(QWidget* owner, const QString& caption, int max, const TLoadProgressLines& lines)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName("TLoadProgressForm");
  setWindowTitle(caption);
  setWindowModality(Qt::NonModal);
  auto* grid = new QGridLayout(this);
  GeneralLabel = BoldLabel(this, "GeneralLabel", lines.General.isEmpty() ? caption : lines.General);
  Label2 = Named<QLabel>(this, "Label2", "Bestand:");
  FilenaamLabel = Named<QLabel>(this, "FilenaamLabel");
  FilenaamLabel->setMinimumWidth(380);
  FilenaamLabel->setTextInteractionFlags(Qt::NoTextInteraction);
  Label4 = Named<QLabel>(this, "Label4", "Actie:");
  AktieLabel = Named<QLabel>(this, "AktieLabel");
  PBar = Named<QProgressBar>(this, "PBar");
  // A QProgressBar with range 0..0 turns into a busy indicator, so a max of 0 or less becomes 100.
  PBar->setRange(0, max > 0 ? max : 100);
  PBar->setValue(0);
  grid->addWidget(GeneralLabel, 0, 0, 1, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(FilenaamLabel, 1, 1);
  grid->addWidget(Label4, 2, 0);
  grid->addWidget(AktieLabel, 2, 1);
  grid->addWidget(PBar, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  if (!lines.FileLine) ShowFileLine(false);
}

void TLoadProgressForm::ShowFileLine(bool on) {
  Label2->setVisible(on);
  FilenaamLabel->setVisible(on);
}

void TLoadProgressForm::Step(const QString& action, int position) {
  AktieLabel->setText(action);
  // QProgressBar ignores values outside its range; clamped, a position of 120 on a bar of 100
  // shows as full.
  PBar->setValue(std::clamp(position, PBar->minimum(), PBar->maximum()));
  Repaint();
}

void TLoadProgressForm::Repaint() {
  if (isVisible()) repaint();
  // Leaving user input in the queue keeps a click or key from starting other work in the middle of
  // the running step.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kv
