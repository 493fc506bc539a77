// A window that takes its chart folders from the form host; its comment may name the run's
// GrafOptFolder.
void TTotalsForm::ShowChart() {
  TGrafForm form(this, {book_, session_});
  form.LineSettingsFile = FormHost().ChartLayoutFolder() + "Totalen.gof";
  form.exec();
}
