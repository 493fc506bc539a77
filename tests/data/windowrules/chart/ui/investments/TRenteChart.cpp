// A launcher that makes the chart window and then switches its ribbon itself.
void TRVForm::ShowChart() {
  TGrafForm form(this, {book_, session_}, ChartLayoutSetup("deposito.gof"));
  form.Graf_Cumulative->setVisible(true);
  form.exec();
}
