// A launcher that updates the main window's commands after its window closed.
void ShowYearWindow(TWindows& windows) {
  TYearWindow form;
  form.exec();
  windows.UpdateMainActions();
}
