// A launcher that copies the run's chart folders into its window's context.
void TOverviewLaunchers::ShowMaandsaldos() {
  TMaandsaldosContext context;
  context.GrafOptFolder = run_.Folders.GrafOptFolder;
  TMaandsaldosform form(&owner_, run_.book, run_.session, context);
  form.exec();
}
