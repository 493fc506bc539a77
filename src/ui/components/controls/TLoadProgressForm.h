// The progress window of a long step: its caption, a general line, the file line ("Bestand:"),
// the action line ("Actie:") and a bar. The work it follows runs without an event loop, so each
// step paints the window at once.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace kv {

// The lines a progress window shows besides the bar: the general line (empty: the caption)
// and whether "Bestand:" with its line is there.
struct TLoadProgressLines {
  QString General{};
  bool FileLine = true;
};

class TLoadProgressForm : public QDialog {
  Q_OBJECT
public:
  // Shown at once, without waiting, over `owner`; the bar runs 0..`max`.
  TLoadProgressForm(QWidget* owner, const QString& caption, int max = 100, const TLoadProgressLines& lines = {});

  QLabel* GeneralLabel = nullptr;
  QLabel* Label2 = nullptr;  // "Bestand:"
  QLabel* FilenaamLabel = nullptr;
  QLabel* Label4 = nullptr;  // "Actie:"
  QLabel* AktieLabel = nullptr;
  QProgressBar* PBar = nullptr;

  // Shows or hides "Bestand:" with its line.
  void ShowFileLine(bool on);
  // The current item in the action line and the bar at `position`, painted at once.
  void Step(const QString& action, int position);
  // Paints the window now and lets the events of painting run (no user input).
  void Repaint();
};

}  // namespace kv
