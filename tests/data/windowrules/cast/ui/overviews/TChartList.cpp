// A window that reaches the chart folder through the main window.
std::string TChartList::Folder() const {
  auto* main = qobject_cast<TKasvoloMainForm*>(window());
  return main ? main->run.Folders.GrafOptFolder : std::string();
}
