// "Print Opties": the options of one print job (margins, font and page scale, selection,
// column headers) over a working copy of the job's print settings, with the printer's name,
// orientation and setup, and the estimate of how many pages the print takes.
#pragma once

#include <QDialog>

#include "engine/components/print/KVPrintOptions.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

class TPrintDevice;

// The print job the options are asked for: its settings, the estimate of its pages and the
// heights of its page headers.
struct TPrintOptionsJob {
  TPrintSettingsRec Settings{};
  TPrintPagesEvent Estimator;
  int FirstPageHeaderPx = 0;
  int NextPageHeaderPx = 0;
};

class TPrintOptionsForm : public QDialog {
  Q_OBJECT
public:
  TPrintOptionsForm(TPrintDevice& device, const TPrintOptionsJob& job, QWidget* parent = nullptr);

  // The working copy of the job's settings; on "&Printen starten" it holds the choices.
  TPrintSettingsRec Settings;

  // The printer panel.
  QLabel* PrinterLabel;
  QLabel* PrinterName;
  QLabel* OrientationLabel;
  QLabel* Orientation;
  QPushButton* PrinterSetupBut;
  QSpinBox* LMarginUD;
  QSpinBox* RMarginUD;
  QSpinBox* TMarginUD;
  QSpinBox* BMarginUD;
  // The selection panel.
  QGroupBox* SelectionPanel;
  QCheckBox* PrintSelectionCB;
  QCheckBox* AutoSelectionCB;
  // The font-scale panel.
  QGroupBox* FontPanel;
  QRadioButton* FontAutoRB;
  QRadioButton* FontRB;
  QSpinBox* FontUD;
  QLabel* FontPctLabel;
  // The column-headers panel.
  QGroupBox* HeadersPanel;
  QCheckBox* PrintHeadersCB;
  // The page-scale panel.
  QGroupBox* PagePanel;
  QRadioButton* OnePageRB;
  QRadioButton* ManualRB;
  QSpinBox* PageUD;
  QLabel* EstimateLabel;
  QLabel* CellsLabel;
  QCheckBox* AutoFitCB;
  QPushButton* CancelBut;
  QPushButton* PrintBut;

  // Takes the settings into the controls, as when the dialog shows.
  void LoadSettings();
  // The controls into the working copy.
  void StoreSettings();
  void UpdateEstimate();

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void UpdateEnabled();
  void ShowPrinter();
  TPrintOptionsControls Controls() const;

  TPrintDevice& device_;
  const TPrintPagesEvent estimator_;
  const int firstPageHeaderPx_;
  const int nextPageHeaderPx_;
  bool estimateOn_ = false;
  bool loaded_ = false;
};

}  // namespace kv
