// The report window's files: the header applied to the grid and taken back from it, new,
// open, save, save as, the backup, the password, the defaults file and the favourites.
#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QSpinBox>
#include <cmath>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "engine/components/chart/GrafItComp.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVCodeer.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVStoreFiles.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/ColorButton.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/reports/TReportCharts.h"
#include "ui/reports/TReportForm.h"
#include "ui/storage/TPasswordDlg.h"

namespace kv {

namespace {

// Moves a report between disk, the shared Header record and the live grid. Opening a file and
// starting a new sheet both fill Header and then run ApplyReportHeader, which pushes it into the
// grid, the spin boxes and the book's print settings; saving goes the other way, through
// HeaderFromWindow. Sizes in Header do not depend on the screen, those in the grid are pixels, and
// ScreenScale converts between them. The password state is spread over ReportPassword and two
// Header fields, which have to change together. editor_.ReportChanged decides whether the user is
// asked to save first.
constexpr const char* kReportFilter = "Kasvolo Rapport (*.KRP *.krp)";

TGridFont ReportGridFont(const FontRecord& rec, const TGridFont& fallback) {
  // A record without a name or with a size of zero or less counts as not filled in, so the
  // caller's font stays in force.
  if (rec.Name.empty() || rec.Size <= 0) return fallback;
  return TGridFont{rec.Name, rec.Size, rec.Color, rec.Style};
}

FontRecord ReportFontRecord(const TGridFont& font) {
  FontRecord rec;
  FontToRec(TFontDesc{font.Name, font.Size, font.Color, font.Style}, rec);
  return rec;
}

}  // namespace

// Pixels per header unit, with 96 dpi as 1.0: a 120 dpi screen gives 1.25. A dpi of zero or less
// falls back to 1.0, so the divisions by this scale stay valid.
double TReportForm::ScreenScale() const { return logicalDpiX() > 0 ? logicalDpiX() / 96.0 : 1.0; }

std::string TReportForm::FavoritesFileName() const {
  return ReportFavoritesFileName(session_.DataFolder, session_.DataFileName);
}

// ---- The header -----------------------------------------------------------------------------------

void TReportForm::SetReportDefaults() {
  // The grid's default row height is in pixels, so it is divided by the scale before it goes into
  // Header. This fills Header only; the grid changes when ApplyReportHeader runs.
  SetReportHeaderDefaults(Header, ReportFontRecord(RGrid->Model().Font),
                          static_cast<int>(std::lround(RGrid->Model().DefaultRowHeight / ScreenScale())));
}

// Pushes Header into the window. Counts come first, because the row and column arrays, the limits
// of the fixed boxes and the fixed counts are all derived from them. Header itself changes in one
// respect: its fixed counts are clamped to what the sheet can hold.
void TReportForm::ApplyReportHeader() {
  TKVGridModel& m = RGrid->Model();
  Sheet.RowCount = Header.RowCount;
  Sheet.ColCount = Header.ColCount;
  // One more row and column than the sheet has, because grid row 0 and column 0 are headings;
  // sheet row r is grid row r.
  m.SetGridSize(Header.RowCount + 1, Header.ColCount + 1, 1, 1);
  // The main font goes first: the two alternative fonts fall back to the m.Font set here, not to
  // the one of the previous report.
  m.Font = ReportGridFont(Header.Fonts[0], m.Font);
  m.AltFont1 = ReportGridFont(Header.Fonts[1], m.Font);
  m.AltFont2 = ReportGridFont(Header.Fonts[2], m.Font);
  m.SetPrintFont(m.Font);
  ApplyHeaderLook();
  const double scale = ScreenScale();
  // The array only grows here, so the loop below can index up to RowCount.
  if (m.RowHeights.size() < static_cast<std::size_t>(Header.RowCount) + 1) m.RowHeights.resize(Header.RowCount + 1u);
  for (int r = 1; r <= Header.RowCount; ++r) {
    // Header arrays start at 0 for sheet row 1, while the grid's entry 0 is the heading, hence r -
    // 1 here against r below.
    const int h = Header.RowHeights[static_cast<std::size_t>(r - 1)];
    // Zero means no height of its own and gives the grid's default. At scale 1.25 a stored 20
    // becomes 25 pixels, which HeaderFromWindow turns back into 20.
    m.RowHeights[static_cast<std::size_t>(r)] = h > 0 ? static_cast<int>(std::lround(h * scale)) : m.DefaultRowHeight;
  }
  if (m.ColWidths.size() < static_cast<std::size_t>(Header.ColCount) + 1) m.ColWidths.resize(Header.ColCount + 1u);
  for (int c = 1; c <= Header.ColCount; ++c) {
    const int w = Header.ColumnWidths[static_cast<std::size_t>(c - 1)];
    m.ColWidths[static_cast<std::size_t>(c)] = w > 0 ? static_cast<int>(std::lround(w * scale)) : m.DefaultColWidth;
  }
  // Holds back the boxes' change signals until the method returns, so filling them in does not set
  // off their handlers halfway through the apply.
  const QSignalBlocker b1(RowsBox), b2(ColsBox), b3(FixedRowsBox), b4(FixedColsBox);
  RowsBox->setValue(Header.RowCount);
  ColsBox->setValue(Header.ColCount);
  // Reads the stored record first and overwrites just the fields a report carries, so the other
  // print settings of this window survive.
  TPrintSettingsRec print = GetPrintSettings(book_.Tables, kReportFormTag);
  print.Portrait = Header.PrintPortrait;
  print.AutoFontScale = Header.PrintAutoFont;
  print.AutoFitColumns = Header.PrintOptimiseWidths;
  print.PrintSelection = Header.PrintSelection;
  print.OnePageWide = Header.PrintOnePageWide;
  print.FontScale = Header.PrintFontScale;
  print.PageScale = Header.PrintPageScale;
  print.AutoSelection = Header.PrintAutoSelection;
  PutPrintSettings(book_.Tables, kReportFormTag, print);
  // At least the heading row stays fixed and, where possible, one row stays free to scroll; the
  // cap of 255 is what the uint8_t field can hold. A sheet of 300 rows gives 255, one of 10 rows
  // gives 9, one of 1 row gives 1.
  const int rowMax = std::max(1, std::min(255, Header.RowCount - 1));
  const int colMax = std::max(1, Header.ColCount - 1);
  Header.FixedRows = static_cast<uint8_t>(std::clamp<int>(Header.FixedRows, 1, rowMax));
  Header.FixedCols = static_cast<uint8_t>(std::clamp<int>(Header.FixedCols, 1, colMax));
  FixedRowsBox->setMaximum(rowMax);
  FixedColsBox->setMaximum(colMax);
  FixedRowsBox->setValue(Header.FixedRows);
  FixedColsBox->setValue(Header.FixedCols);
  // The chosen count is used only while fixing is on; otherwise just the heading is fixed, and
  // Header keeps the count for when it is switched on again.
  m.SetFixedRows(Header.FixedOn == 1 ? Header.FixedRows : 1);
  m.SetFixedCols(Header.FixedOn == 1 ? Header.FixedCols : 1);
  Command("FixedColRijAanUit")->setChecked(Header.FixedOn == 1);
}

// The reverse of ApplyReportHeader: collects counts, fonts, sizes and print settings into Header.
// The fixed rows and columns and the password fields are not collected here, so they must already
// be right in Header. It throws std::range_error on a row that is too high, so callers need a try
// block.
void TReportForm::HeaderFromWindow() {
  const TKVGridModel& m = RGrid->Model();
  Header.RowCount = Sheet.RowCount;
  Header.ColCount = Sheet.ColCount;
  Header.Fonts = {ReportFontRecord(m.Font), ReportFontRecord(m.AltFont1), ReportFontRecord(m.AltFont2)};
  const double scale = ScreenScale();
  for (int r = 1; r <= Sheet.RowCount && static_cast<std::size_t>(r) < m.RowHeights.size(); ++r) {
    const long h = std::lround(m.RowHeights[static_cast<std::size_t>(r)] / scale);
    // Row heights are stored in one byte. At scale 1.25 a row of 319 pixels rounds to 255 and
    // fits, while 320 pixels gives 256 and stops the whole operation instead of wrapping round to
    // 0.
    if (h > 255) throw std::range_error("Rij " + std::to_string(r) + " is hoger dan 255 punten.");
    Header.RowHeights[static_cast<std::size_t>(r - 1)] = static_cast<uint8_t>(std::max(0L, h));
  }
  // Widths have 16 bits, so they are clamped to the range instead of refused.
  for (int c = 1; c <= Sheet.ColCount && static_cast<std::size_t>(c) < m.ColWidths.size(); ++c)
    Header.ColumnWidths[static_cast<std::size_t>(c - 1)] =
        static_cast<uint16_t>(std::clamp(std::lround(m.ColWidths[static_cast<std::size_t>(c)] / scale), 0L, 65535L));
  // The print settings live in the book's tables under this window's tag, where ApplyReportHeader
  // put them, so changes made there since then are picked up here.
  const TPrintSettingsRec print = GetPrintSettings(book_.Tables, kReportFormTag);
  Header.PrintPortrait = print.Portrait;
  Header.PrintAutoFont = print.AutoFontScale;
  Header.PrintOptimiseWidths = print.AutoFitColumns;
  Header.PrintSelection = print.PrintSelection;
  Header.PrintOnePageWide = print.OnePageWide;
  Header.PrintFontScale = print.FontScale;
  Header.PrintPageScale = print.PageScale;
  Header.PrintAutoSelection = print.AutoSelection;
  Header.OldColumnWidths.fill(0);
}

// On false nothing has been applied to the window, and the caller has to supply a header itself.
bool TReportForm::ReadRPSDefaults() {
  if (!ReadReportDefaults(ctx_.SettingsDir + kReportDefaultsFile, Header)) return false;
  ApplyReportHeader();
  return true;
}

void TReportForm::RPSToStandardExecute() {
  try {
    // Taken from the window first, so that the defaults hold the sizes and fonts now on screen; if
    // a row does not fit, no defaults are written.
    HeaderFromWindow();
  } catch (const std::exception& e) {
    ReportError(ekWrite, "KVRapport", "RPSToStandardExecute", e.what(), ctx_.SettingsDir + kReportDefaultsFile);
    return;
  }
  if (WriteReportDefaults(ctx_.SettingsDir + kReportDefaultsFile, Header))
    ShowInformation("Instellingen als standaard instellingen voor nieuwe rapporten opgeslagen.");
}

// ---- New, save, open ---------------------------------------------------------------------------------

void TReportForm::BestandNieuwExecute() {
  if (!ReadRPSDefaults()) {
    SetReportDefaults();
    ApplyReportHeader();
  }
  ChartPart->FreeCharts();
  // Runs after the defaults are loaded, so a new report starts without a password whatever Header
  // held before.
  Header.PasswordField = kGeenWachtwoord;
  Header.UseRijndael = 0;
  ReportPassword.clear();
  Sheet.Clear();
  View = TReportView();
  editor_.CancelCutCopy();
  editor_.ReportChanged = false;
  SetGridHeaders();
  // Undoes the row heights and column widths that ApplyReportHeader has just set, so a new sheet
  // starts from the grid's own sizes; column 0 is skipped by the loop below.
  RGrid->ResetRowHeights();
  TKVGridModel& m = RGrid->Model();
  for (int c = 1; c <= Sheet.ColCount && static_cast<std::size_t>(c) < m.ColWidths.size(); ++c)
    m.ColWidths[static_cast<std::size_t>(c)] = m.DefaultColWidth;
  RGrid->AutoSizeColumns(0, 0, 0);
  SetReportCaption(ctx_.RapportenDir + kReportNewName);
  ShowView();
}

void TReportForm::NewWorksheet() { BestandNieuwExecute(); }

// Gathers header, cells and charts into one TReportContents and writes that. On false the changed
// mark and the caption are left alone, so the report still counts as unsaved.
bool TReportForm::SaveReport(const std::string& fileName) {
  TReportContents contents;
  try {
    HeaderFromWindow();
  } catch (const std::exception& e) {
    ReportError(ekWrite, "KVRapport", "SaveReport", e.what(), fileName, kReportNotSaved);
    return false;
  }
  contents.Header = Header;
  CollectReportCells(Sheet, View, contents);
  // The layouts have to be taken in before Charts is copied on the next line, or the copy would
  // miss them.
  ChartPart->TakeLayouts();
  contents.Charts = ChartPart->Charts;
  // Draws an int from 0 to 254, both ends included, and narrows it afterwards, because the
  // standard does not allow uint8_t as the distribution's type. Each of the two values is a
  // separate draw.
  std::uniform_int_distribution<int> byte(0, 254);
  TReportSaveInput input{ReportPassword, session_.Clock().Now(), static_cast<uint8_t>(byte(random_)),
                         static_cast<uint8_t>(byte(random_))};
  if (!SaveReportFile(fileName, contents, input)) return false;
  Header = contents.Header;
  editor_.ReportChanged = false;
  SetReportCaption(fileName);
  return true;
}

// Puts an opened report into the window. The header goes before the cells because it sets the
// sheet's size, and the charts come last, after the calculation.
void TReportForm::ApplyContents(TReportOpened& opened, const std::string& fileName) {
  ChartPart->FreeCharts();
  Header = opened.Contents.Header;
  ReportPassword = opened.ReportPassword;
  ApplyReportHeader();
  PutReportCells(opened.Contents, Sheet, View);
  editor_.CancelCutCopy();
  editor_.ReportChanged = false;
  SetReportCaption(fileName);
  // Without a backup folder, or when no backup name comes back, the copy is skipped. The copy is
  // made from the file on disk at opening, so it holds the report as it was before this session's
  // edits.
  const std::string backup = ctx_.BackupDir.empty() ? std::string() : ReportBackupName(fileName, ctx_.BackupDir);
  if (!backup.empty()) {
    ForceFolder(ctx_.BackupDir);
    DPCopyFile(fileName, backup, false);
  }
  ChartPart->ChartMessagesOn = true;
  SetGridHeaders();
  CalculateReport();
  // Moves the charts out of opened, which the caller must not read for charts after this.
  ChartPart->Open(std::move(opened.Contents.Charts));
}

// True means the window now shows another worksheet, which can also be an empty new one; false
// means the file was not loaded and the current worksheet stays.
bool TReportForm::OpenReport(const std::string& fileName) {
  if (editor_.ReportChanged &&
      AskConfirmation("Het huidige rapport is veranderd! Wilt u de veranderingen opslaan?"))
    FileSaveExecute();
  TReportOpenInput input;
  // Without an open book file both passwords stay empty; the full password is passed on only for
  // an AES book.
  if (ctx_.BookFile) {
    input.BookPassword = ctx_.BookFile->CurrentPassword;
    input.BookAesPassword = ctx_.BookFile->IsAESBook ? ctx_.BookFile->FullPassword : std::string();
  }
  input.Current = Header;
  input.ScreenScale = ScreenScale();
  // The window's own dialog is the fallback for when the context supplies no password callback.
  // The captured this is used only while OpenReportFile runs.
  input.AskPassword = [this](const std::string& name, std::string& password) {
    if (ctx_.AskPassword) return ctx_.AskPassword("", name, kMaxAesPasswordLength, password);
    return TPasswordDlg::Ask("", name, kMaxAesPasswordLength, password, this);
  };
  TReportOpened opened = OpenReportFile(fileName, input);
  switch (opened.End) {
    case TReportOpenEnd::Missing:
    case TReportOpenEnd::Stopped:
      return false;
    case TReportOpenEnd::NewSheet:
      BestandNieuwExecute();
      return true;
    case TReportOpenEnd::Opened:
      break;
  }
  ApplyContents(opened, fileName);
  return true;
}

void TReportForm::OpenReportFileExecute() {
  if (editor_.CutCopyMode != ccNone) CancelCutCopy(true);
  QFileDialog dialog(this, "Kasvolo rapport openen", QStr(ctx_.RapportenDir), kReportFilter);
  dialog.setObjectName("OpenDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("KRP");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // Headers and figures are refreshed here too, because the route through a new sheet does not
  // calculate.
  if (OpenReport(StdStr(dialog.selectedFiles().first()))) {
    SetGridHeaders();
    CalculateReport();
  }
}

void TReportForm::FileSaveExecute() {
  if (editor_.CutCopyMode != ccNone) CancelCutCopy(true);
  // A name that still needs choosing goes to the save-as window, so this route does not write to
  // it.
  if (ReportNeedsSaveAs(ReportFileName)) {
    FileSaveAsExecute();
    return;
  }
  if (SaveReport(ReportFileName)) ShowInformation(ReportFileName + " opgeslagen.");
}

void TReportForm::FileSaveAsExecute() {
  QFileDialog dialog(this, "Kasvolo rapport opslaan", QStr(ctx_.RapportenDir), kReportFilter);
  dialog.setObjectName("SaveDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Qt adds this when the typed name has no suffix: "maand" becomes "maand.KRP".
  dialog.setDefaultSuffix("KRP");
  dialog.selectFile(QStr(ReportFileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveReport(StdStr(dialog.selectedFiles().first()));
}

void TReportForm::OpenBackupExecute() {
  const std::string bare = std::filesystem::path(ReportFileName).filename().string();
  // Compared in capitals, so "Nieuw.krp" matches as well.
  if (UpperCase(bare) == "NIEUW.KRP") {
    ShowInformation("Van dit nieuwe bestand bestaat nog geen Back-up.");
    return;
  }
  // Saving clears ReportChanged, so OpenReport does not ask again further down.
  if (editor_.ReportChanged && AskConfirmation("Wilt u het huidige rapport opslaan?")) SaveReport(ReportFileName);
  // For "Kas.KRP" this gives "Kas_Backup.KRP" in the backup folder. It has to agree with the name
  // ReportBackupName gives in ApplyContents, or the copy is not found.
  const std::string backup = WithBackslash(ctx_.BackupDir) + RemoveExtension(bare) + "_Backup.KRP";
  if (!std::filesystem::exists(backup)) {
    ShowWarning("Back-up bestand \"" + backup + "\" niet gevonden!");
    return;
  }
  OpenReport(backup);
}

void TReportForm::ChangeReportPasswordExecute() {
  const std::string bare = std::filesystem::path(ReportFileName).filename().string();
  bool aes = Header.UseRijndael == 1;
  // Works on local copies, with an empty field replaced by the marker for no password; the results
  // go back into Header and ReportPassword together afterwards.
  std::string stored = Header.PasswordField.empty() ? std::string(kGeenWachtwoord) : Header.PasswordField;
  std::string full = ReportPassword;
  const TAskPassword ask = ctx_.AskPassword ? ctx_.AskPassword
                                            : TAskPassword([this](const std::string& label, const std::string& name,
                                                                  int maxLength, std::string& password) {
                                                return TPasswordDlg::Ask(label, name, maxLength, password, this);
                                              });
  WijzigWachtwoord(stored, full, aes, bare, ask, ctx_.AskNewPassword);
  Header.PasswordField = stored;
  Header.UseRijndael = aes ? 1 : 0;
  // The full password is kept only with AES; otherwise it is emptied, so SaveReport passes on no
  // leftover one.
  ReportPassword = aes ? full : std::string();
  editor_.ReportChanged = true;
}

// ---- Favourites ----------------------------------------------------------------------------------------

void TReportForm::UpdateFavoritesMenu() {
  // Slots count from 1, in the command names as well as in Names and Files. All slots are visited,
  // not just the filled ones, so that entries freed by a removal disappear.
  for (int i = 1; i <= kReportMaxFavorites; ++i) {
    QAction* a = Command(("FavRap" + std::to_string(i)).c_str());
    if (!a) continue;
    const bool shown = i <= Favorites.Count;
    a->setVisible(shown);
    a->setEnabled(shown);
    a->setText(QStr(Favorites.Names[static_cast<std::size_t>(i)]));
    a->setToolTip(QStr(Favorites.Files[static_cast<std::size_t>(i)]));
  }
  Command("FavoriteOpen")->setEnabled(Favorites.Count >= 1);
}

void TReportForm::AddToFavoritesExecute() {
  if (Favorites.Count >= kReportMaxFavorites) {
    ShowWarning(MaxFavoritesText());
    return;
  }
  // The report's bare name is the suggestion, which the user can change; cancelling leaves the
  // list as it was.
  std::string name = RemoveExtension(std::filesystem::path(ReportFileName).filename().string());
  if (!InputText("Naam Favoriet", "Geef een naam voor in het favorieten-menu", name, 40)) return;
  AddReportFavorite(Favorites, name, ReportFileName, ctx_.RapportenDir);
  UpdateFavoritesMenu();
}

void TReportForm::FavoriteOpenExecute() {
  if (Favorites.Count < 1) {
    ShowInformation("Nog geen favorieten toegevoegd.");
    return;
  }
  QMenu menu(this);
  menu.setObjectName("FavorietenMenu");
  // Shows at most 15 entries, reusing the window's own FavRap commands. The menu does not own
  // them, so they outlive it, and the chosen one fires its own handler, which is why the result of
  // exec is not used.
  for (int i = 1; i <= std::min(Favorites.Count, 15); ++i) menu.addAction(Command(("FavRap" + std::to_string(i)).c_str()));
  menu.exec(QCursor::pos());
}

void TReportForm::FavRapExecute(int slot) {
  // Slots outside 1 to Count are ignored: with two favourites, slot 3 does nothing.
  if (slot < 1 || slot > Favorites.Count) return;
  const std::string file = ReportFavoriteFull(Favorites, slot, ctx_.RapportenDir);
  if (std::filesystem::exists(file)) {
    if (OpenReport(file)) {
      SetGridHeaders();
      CalculateReport();
    }
    return;
  }
  // Only the entry in the list goes, and only if the user agrees; the menu is then rebuilt because
  // the list has changed.
  if (AskConfirmation("Het rapport \"" + file +
                      "\" is niet gevonden! Wilt u dit rapport uit de favorietenlijst verwijderen?")) {
    RemoveReportFavorite(Favorites, slot);
    UpdateFavoritesMenu();
  }
}

// Removes the current report from the favourites; the report file itself is not touched.
void TReportForm::DeleteReportExecute() {
  const int slot = FindReportFavorite(Favorites, ReportFileName, ctx_.RapportenDir);
  // Slots start at 1, so 0 is free to mean that the report is not in the list.
  if (slot == 0) {
    ShowWarning("Rapport \"" + ReportFileName + "\" niet gevonden in favorietenlijst!");
    return;
  }
  RemoveReportFavorite(Favorites, slot);
  UpdateFavoritesMenu();
}

}  // namespace kv
