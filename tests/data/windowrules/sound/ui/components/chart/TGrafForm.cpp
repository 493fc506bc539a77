// The chart window applies its own setup.
void TGrafForm::ApplySetup() {
  if (setup_.SeriesPanel) SeriesPanel->show();
  if (setup_.CumulativeShown) Graf_Cumulative->setVisible(true);
  Graf_series[3]->setEnabled(false);
}
