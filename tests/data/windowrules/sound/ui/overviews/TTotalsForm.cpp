// A window that takes its chart folders from the form host; its comment may name the run's
// GrafOptFolder. Its chart window is made with what it shows and only read afterwards.
void TTotalsForm::ShowChart() {
  TGrafFormSetup setup = ChartLayoutSetup("Totalen.gof");
  setup.SeriesPanel = true;
  TGrafForm form(this, {book_, session_}, setup);
  const bool bar = form.Graf_type_bar->isChecked();
  form.exec();
}
