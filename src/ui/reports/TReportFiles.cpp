// The report window's files: the header applied to the grid and taken back from it, new,
// open, save, save as, the backup, the password, the defaults file and the favourites.
#include "ui/reports/TReportFiles.h"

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
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/reports/TReportCharts.h"
#include "ui/storage/TPasswordDlg.h"
#include "ui/platform/KVWidgetUtil.h"

namespace kv {

namespace {

constexpr const char* kReportFilter = "Kasvolo Rapport (*.KRP *.krp)";

// A record without a name, or with a size of zero or less, counts as unset and yields the whole
// fallback font; the two are not mixed field by field.
TGridFont ReportGridFont(const FontRecord& rec, const TGridFont& fallback) {
  if (rec.Name.empty() || rec.Size <= 0) return fallback;
  return TGridFont{rec.Name, rec.Size, rec.Color, rec.Style};
}

FontRecord ReportFontRecord(const TGridFont& font) {
  FontRecord rec;
  FontToRec(TFontDesc{font.Name, font.Size, font.Color, font.Style}, rec);
  return rec;
}

// The print settings a report keeps in its header: `copy(headerField, printField)` for each of
// them with its field of the window's print settings.
template <class Header, class Print, class Copy>
void ForEachPrintField(Header& h, Print& p, Copy copy) {
  // The direction lies in the lambda the caller passes: ApplyReportHeader copies from header to
  // print settings, HeaderFromWindow the other way. A field added here therefore travels both
  // ways.
  copy(h.PrintPortrait, p.Portrait);
  copy(h.PrintAutoFont, p.AutoFontScale);
  copy(h.PrintOptimiseWidths, p.AutoFitColumns);
  copy(h.PrintSelection, p.PrintSelection);
  copy(h.PrintOnePageWide, p.OnePageWide);
  copy(h.PrintFontScale, p.FontScale);
  copy(h.PrintPageScale, p.PageScale);
  copy(h.PrintAutoSelection, p.AutoSelection);
}

}  // namespace

// The references are kept, so what they name must outlive this part; as a child of form it is
// deleted with the window. fileName_ follows the window's file name by itself, because the Caption
// link assigns that same string.
TReportFiles::TReportFiles(Book& book, Session& session, const TReportFormContext& ctx, TReportHeader& header,
                           const std::string& fileName, TReportSheet& sheet, TReportView& view, TReportEditor& editor,
                           TKVGrid* grid, TReportCharts& charts, QWidget* form, TLinks links)
    : QObject(form), book_(book), session_(session), ctx_(ctx), header_(header), fileName_(fileName), sheet_(sheet),
      view_(view), editor_(editor), grid_(grid), charts_(charts), form_(form), links_(std::move(links)) {}

// Entry 0 of Favorites is not one of the user's favourites but the report last open, recognised by
// the name kReportLastReport; the favourites themselves start at 1. A file that cannot be read, or
// another name in entry 0, gives the empty string.
std::string TReportFiles::LastReport() {
  if (ReadReportFavorites(FavoritesFileName(), Favorites) && Favorites.Names[0] == kReportLastReport)
    return AddFolderIfNone(Favorites.Files[0], ctx_.RapportenDir);
  return {};
}

// Writes the whole of Favorites, so favourites added or removed in the meantime reach the disk
// here as well. The folder stripped from the name is put back by LastReport.
bool TReportFiles::RememberReport() {
  return WriteReportFavorites(FavoritesFileName(), Favorites, StripFolderIfSame(fileName_, ctx_.RapportenDir));
}

// Screen pixels per header unit: 120 dpi gives 1.25, 96 dpi gives 1. Sizes are multiplied by it on
// their way to the grid and divided by it on the way back, so a dpi of zero falls back to 1.
double TReportFiles::ScreenScale() const { return form_->logicalDpiX() > 0 ? form_->logicalDpiX() / 96.0 : 1.0; }

std::string TReportFiles::FavoritesFileName() const {
  return ReportFavoritesFileName(session_.DataFolder, session_.DataFileName);
}

// ---- The header -----------------------------------------------------------------------------------

void TReportFiles::SetReportDefaults() {
  // The grid's default row height is in screen pixels and is scaled back first: 25 pixels at 1.25
  // become 20 in the header.
  SetReportHeaderDefaults(header_, ReportFontRecord(grid_->Model().Font),
                          static_cast<int>(std::lround(grid_->Model().DefaultRowHeight / ScreenScale())));
}

void TReportFiles::ApplyReportHeader() {
  TKVGridModel& m = grid_->Model();
  // The sheet takes the size as it is; the grid gets one row and one column more for the headings
  // at index 0. A sheet of 50 by 15 makes a grid of 51 by 16.
  sheet_.RowCount = header_.RowCount;
  sheet_.ColCount = header_.ColCount;
  m.SetGridSize(header_.RowCount + 1, header_.ColCount + 1, 1, 1);
  // Set before the two alternative fonts, because it is their fallback: an unset one then follows
  // this report's main font and not that of the report before.
  m.Font = ReportGridFont(header_.Fonts[0], m.Font);
  m.AltFont1 = ReportGridFont(header_.Fonts[1], m.Font);
  m.AltFont2 = ReportGridFont(header_.Fonts[2], m.Font);
  m.SetPrintFont(m.Font);
  links_.HeaderLook();
  const double scale = ScreenScale();
  // The model's list has the heading row at 0, while the header's array has row 1 at index 0,
  // hence r on one side and r - 1 on the other.
  if (m.RowHeights.size() < static_cast<std::size_t>(header_.RowCount) + 1) m.RowHeights.resize(header_.RowCount + 1u);
  for (int r = 1; r <= header_.RowCount; ++r) {
    const int h = header_.RowHeights[static_cast<std::size_t>(r - 1)];
    // A stored height of 0 stands for the default height; 20 at a scale of 1.25 becomes 25 pixels.
    m.RowHeights[static_cast<std::size_t>(r)] = h > 0 ? static_cast<int>(std::lround(h * scale)) : m.DefaultRowHeight;
  }
  if (m.ColWidths.size() < static_cast<std::size_t>(header_.ColCount) + 1) m.ColWidths.resize(header_.ColCount + 1u);
  for (int c = 1; c <= header_.ColCount; ++c) {
    const int w = header_.ColumnWidths[static_cast<std::size_t>(c - 1)];
    m.ColWidths[static_cast<std::size_t>(c)] = w > 0 ? static_cast<int>(std::lround(w * scale)) : m.DefaultColWidth;
  }
  // Read, changed and put back as a whole, so that print settings the header does not carry keep
  // their values.
  TPrintSettingsRec print = GetPrintSettings(book_.Tables, kReportFormTag);
  ForEachPrintField(header_, print, [](const auto& kept, auto& setting) { setting = kept; });
  PutPrintSettings(book_.Tables, kReportFormTag, print);
  // At least 1, since std::clamp needs an upper bound that is not below the lower one, also for a
  // sheet of one row. At most 255, because FixedRows is one byte: 50 rows give 49, 400 rows give
  // 255.
  const int rowMax = std::max(1, std::min(255, header_.RowCount - 1));
  const int colMax = std::max(1, header_.ColCount - 1);
  header_.FixedRows = static_cast<uint8_t>(std::clamp<int>(header_.FixedRows, 1, rowMax));
  header_.FixedCols = static_cast<uint8_t>(std::clamp<int>(header_.FixedCols, 1, colMax));
  links_.ShowSize(rowMax, colMax);
  // With FixedOn off just the headings stay fixed, while the header keeps its numbers for when it
  // is switched on.
  m.SetFixedRows(header_.FixedOn == 1 ? header_.FixedRows : 1);
  m.SetFixedCols(header_.FixedOn == 1 ? header_.FixedCols : 1);
}

// The inverse of ApplyReportHeader. It throws std::range_error for a row too high for the header,
// so a caller has to catch that before it writes anything.
void TReportFiles::HeaderFromWindow() {
  const TKVGridModel& m = grid_->Model();
  header_.RowCount = sheet_.RowCount;
  header_.ColCount = sheet_.ColCount;
  header_.Fonts = {ReportFontRecord(m.Font), ReportFontRecord(m.AltFont1), ReportFontRecord(m.AltFont2)};
  const double scale = ScreenScale();
  for (int r = 1; r <= sheet_.RowCount && static_cast<std::size_t>(r) < m.RowHeights.size(); ++r) {
    const long h = std::lround(m.RowHeights[static_cast<std::size_t>(r)] / scale);
    // The height has to fit one byte. At a scale of 1.25 a row of 318 pixels gives 254 and fits;
    // 320 pixels give 256, which the cast would turn into 0, and ApplyReportHeader reads 0 as the
    // default height.
    if (h > 255) throw std::range_error("Rij " + std::to_string(r) + " is hoger dan 255 punten.");
    header_.RowHeights[static_cast<std::size_t>(r - 1)] = static_cast<uint8_t>(std::max(0L, h));
  }
  // Widths have two bytes and are clamped to 65535 instead of being refused.
  for (int c = 1; c <= sheet_.ColCount && static_cast<std::size_t>(c) < m.ColWidths.size(); ++c)
    header_.ColumnWidths[static_cast<std::size_t>(c - 1)] =
        static_cast<uint16_t>(std::clamp(std::lround(m.ColWidths[static_cast<std::size_t>(c)] / scale), 0L, 65535L));
  const TPrintSettingsRec print = GetPrintSettings(book_.Tables, kReportFormTag);
  ForEachPrintField(header_, print, [](auto& kept, const auto& setting) { kept = setting; });
  header_.OldColumnWidths.fill(0);
}

// On false nothing has been applied to the grid, and the caller has to supply a header itself.
bool TReportFiles::ReadRPSDefaults() {
  if (!ReadReportDefaults(FormHost().ChartLayoutFolder() + kReportDefaultsFile, header_)) return false;
  ApplyReportHeader();
  return true;
}

void TReportFiles::RPSToStandardExecute() {
  try {
    HeaderFromWindow();
  } catch (const std::exception& e) {
    ReportError(ekWrite, "KVRapport", "RPSToStandardExecute", e.what(), FormHost().ChartLayoutFolder() + kReportDefaultsFile);
    return;
  }
  if (WriteReportDefaults(FormHost().ChartLayoutFolder() + kReportDefaultsFile, header_))
    ShowInformation("Instellingen als standaard instellingen voor nieuwe rapporten opgeslagen.");
}

// ---- New, save, open ---------------------------------------------------------------------------------

void TReportFiles::BestandNieuwExecute() {
  // Saved defaults go before the built-in ones. ReadRPSDefaults has already applied its header, so
  // the call to ApplyReportHeader is needed for the built-in ones alone.
  if (!ReadRPSDefaults()) {
    SetReportDefaults();
    ApplyReportHeader();
  }
  charts_.FreeCharts();
  // These may still stem from the report that was open. They are reset together, or the new
  // worksheet would carry over that report's password.
  header_.PasswordField = kGeenWachtwoord;
  header_.UseRijndael = 0;
  ReportPassword.clear();
  ReportPasswordMayBeCut = false;
  sheet_.Clear();
  view_ = TReportView();
  editor_.CancelCutCopy();
  editor_.ReportChanged = false;
  links_.SetGridHeaders();
  grid_->ResetRowHeights();
  TKVGridModel& m = grid_->Model();
  // Replaces the widths ApplyReportHeader has just set. Column 0 is left out, since SetGridHeaders
  // gives it a width of its own.
  for (int c = 1; c <= sheet_.ColCount && static_cast<std::size_t>(c) < m.ColWidths.size(); ++c)
    m.ColWidths[static_cast<std::size_t>(c)] = m.DefaultColWidth;
  grid_->AutoSizeColumns(0, 0, 0);
  links_.Caption(ctx_.RapportenDir + kReportNewName);
  links_.ShowView();
}

// Header, cells and charts are gathered into contents, which SaveReportFile writes. The changed
// mark and the name are touched after that has succeeded, so a failed save leaves the report
// marked as changed.
bool TReportFiles::SaveReport(const std::string& fileName) {
  TReportContents contents;
  try {
    HeaderFromWindow();
  } catch (const std::exception& e) {
    ReportError(ekWrite, "KVRapport", "SaveReport", e.what(), fileName, kReportNotSaved);
    return false;
  }
  contents.Header = header_;
  CollectReportCells(sheet_, view_, contents);
  // Runs before Charts is copied, so that anything it updates there is part of what is saved.
  charts_.TakeLayouts();
  contents.Charts = charts_.Charts;
  // Both bounds count, so the bytes run from 0 to 254. They are drawn as int because the standard
  // does not allow this distribution for one-byte types.
  std::uniform_int_distribution<int> byte(0, 254);
  TReportSaveInput input{ReportPassword, session_.Clock().Now(), static_cast<uint8_t>(byte(random_)),
                         static_cast<uint8_t>(byte(random_)), ReportPasswordMayBeCut};
  if (!SaveReportFile(fileName, contents, input)) return false;
  header_ = contents.Header;
  editor_.ReportChanged = false;
  links_.Caption(fileName);
  return true;
}

// The order matters: header_ is in place before ApplyReportHeader reads it, sheet and grid have
// their size before the cells go in, and the charts open last, on calculated cells. They are moved
// out of opened, so the caller cannot use them afterwards.
void TReportFiles::ApplyContents(TReportOpened& opened, const std::string& fileName) {
  charts_.FreeCharts();
  header_ = opened.Contents.Header;
  ReportPassword = opened.ReportPassword;
  ReportPasswordMayBeCut = opened.PasswordMayBeCut;
  ApplyReportHeader();
  PutReportCells(opened.Contents, sheet_, view_);
  editor_.CancelCutCopy();
  editor_.ReportChanged = false;
  links_.Caption(fileName);
  // Copied at opening, so the backup holds the report as it was before any change in this window.
  // Without a backup folder, or with an empty backup name, no copy is made.
  const std::string backup = ctx_.BackupDir.empty() ? std::string() : ReportBackupName(fileName, ctx_.BackupDir);
  if (!backup.empty()) {
    ForceFolder(ctx_.BackupDir);
    DPCopyFile(fileName, backup, false);
  }
  charts_.ChartMessagesOn = true;
  links_.SetGridHeaders();
  links_.CalculateReport();
  charts_.Open(std::move(opened.Contents.Charts));
}

bool TReportFiles::OpenReport(const std::string& fileName) {
  if (editor_.ReportChanged &&
      AskConfirmation("Het huidige rapport is veranderd! Wilt u de veranderingen opslaan?"))
    FileSaveExecute();
  TReportOpenInput input;
  if (ctx_.BookFile) {
    input.BookPassword = ctx_.BookFile->CurrentPassword;
    input.BookAesPassword = ctx_.BookFile->IsAESBook ? ctx_.BookFile->FullPassword : std::string();
  }
  input.Current = header_;
  input.ScreenScale = ScreenScale();
  input.AskPassword = [this](const std::string& name, std::string& password) {
    if (ctx_.AskPassword) return ctx_.AskPassword("", name, kMaxAesPasswordLength, password);
    return TPasswordDlg::Ask("", name, kMaxAesPasswordLength, password, form_);
  };
  TReportOpened opened = OpenReportFile(fileName, input);
  // Until here the window still holds the previous report, so Missing and Stopped have nothing to
  // undo. NewSheet counts as success: the window has been filled, and FormShow need not make a new
  // worksheet once more.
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

void TReportFiles::OpenReportFileExecute() {
  if (editor_.CutCopyMode != ccNone) links_.CancelCutCopy(true);
  QFileDialog dialog(form_, "Kasvolo rapport openen", QStr(ctx_.RapportenDir), kReportFilter);
  dialog.setObjectName("OpenDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("KRP");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // ApplyContents has done both steps already, but after a NewSheet end nothing has been
  // calculated yet: BestandNieuwExecute merely shows the view.
  if (OpenReport(StdStr(dialog.selectedFiles().first()))) {
    links_.SetGridHeaders();
    links_.CalculateReport();
  }
}

void TReportFiles::FileSaveExecute() {
  if (editor_.CutCopyMode != ccNone) links_.CancelCutCopy(true);
  if (ReportNeedsSaveAs(fileName_)) {
    FileSaveAsExecute();
    return;
  }
  if (SaveReport(fileName_)) ShowInformation(fileName_ + " opgeslagen.");
}

void TReportFiles::FileSaveAsExecute() {
  QFileDialog dialog(form_, "Kasvolo rapport opslaan", SaveDialogFolder(ctx_.RapportenDir), kReportFilter);
  dialog.setObjectName("SaveDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("KRP");
  dialog.selectFile(QStr(fileName_));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // On success SaveReport passes the chosen name to the Caption link, so later saves go to that
  // file.
  SaveReport(StdStr(dialog.selectedFiles().first()));
}

void TReportFiles::OpenBackupExecute() {
  const std::string bare = std::filesystem::path(fileName_).filename().string();
  if (UpperCase(bare) == "NIEUW.KRP") {
    ShowInformation("Van dit nieuwe bestand bestaat nog geen Back-up.");
    return;
  }
  if (editor_.ReportChanged && AskConfirmation("Wilt u het huidige rapport opslaan?")) SaveReport(fileName_);
  // For Kas.KRP this gives Kas_Backup.KRP in the backup folder; it has to match the name under
  // which ApplyContents made the copy.
  const std::string backup = WithBackslash(ctx_.BackupDir) + RemoveExtension(bare) + "_Backup.KRP";
  if (!std::filesystem::exists(backup)) {
    ShowWarning("Back-up bestand \"" + backup + "\" niet gevonden!");
    return;
  }
  OpenReport(backup);
}

void TReportFiles::ChangeReportPasswordExecute() {
  const std::string bare = std::filesystem::path(fileName_).filename().string();
  // aes, stored and full are working copies: header_ and ReportPassword change once
  // WijzigWachtwoord reports a new password. An empty field is treated as kGeenWachtwoord.
  bool aes = header_.UseRijndael == 1;
  std::string stored = header_.PasswordField.empty() ? std::string(kGeenWachtwoord) : header_.PasswordField;
  std::string full = ReportPassword;
  const TAskPassword ask = ctx_.AskPassword ? ctx_.AskPassword
                                            : TAskPassword([this](const std::string& label, const std::string& name,
                                                                  int maxLength, std::string& password) {
                                                return TPasswordDlg::Ask(label, name, maxLength, password, form_);
                                              });
  // A password that was not changed leaves the report as it was: closing it asks nothing.
  if (!WijzigWachtwoord(stored, full, aes, ReportPasswordMayBeCut, bare, ask, ctx_.AskNewPassword)) return;
  header_.PasswordField = stored;
  header_.UseRijndael = aes ? 1 : 0;
  // Kept for AES reports alone; without AES the stored field is all that remains. The changed mark
  // then makes closing ask for a save, as the file still has the old password.
  ReportPassword = aes ? full : std::string();
  editor_.ReportChanged = true;
}

// ---- Favourites ----------------------------------------------------------------------------------------

void TReportFiles::UpdateFavoritesMenu() {
  // Runs over the unused slots too, because after a removal the last shown one has to disappear.
  // With a count of 3, slots 1 to 3 show and the rest are hidden.
  for (int i = 1; i <= kReportMaxFavorites; ++i) {
    QAction* a = links_.Command(("FavRap" + std::to_string(i)).c_str());
    if (!a) continue;
    const bool shown = i <= Favorites.Count;
    a->setVisible(shown);
    a->setEnabled(shown);
    a->setText(QStr(Favorites.Names[static_cast<std::size_t>(i)]));
    a->setToolTip(QStr(Favorites.Files[static_cast<std::size_t>(i)]));
  }
  links_.Command("FavoriteOpen")->setEnabled(Favorites.Count >= 1);
}

void TReportFiles::AddToFavoritesExecute() {
  if (Favorites.Count >= kReportMaxFavorites) {
    ShowWarning(MaxFavoritesText());
    return;
  }
  std::string name = RemoveExtension(std::filesystem::path(fileName_).filename().string());
  if (!InputText("Naam Favoriet", "Geef een naam voor in het favorieten-menu", name, 40)) return;
  AddReportFavorite(Favorites, name, fileName_, ctx_.RapportenDir);
  UpdateFavoritesMenu();
}

void TReportFiles::FavoriteOpenExecute() {
  if (Favorites.Count < 1) {
    ShowInformation("Nog geen favorieten toegevoegd.");
    return;
  }
  QMenu menu(form_);
  menu.setObjectName("FavorietenMenu");
  // These are the window's own commands; addAction does not make the menu their owner, so they
  // outlive it.
  for (int i = 1; i <= std::min(Favorites.Count, 15); ++i) menu.addAction(links_.Command(("FavRap" + std::to_string(i)).c_str()));
  menu.exec(QCursor::pos());
}

void TReportFiles::FavRapExecute(int slot) {
  // Slot 0 is refused as well, since that entry holds the last report.
  if (slot < 1 || slot > Favorites.Count) return;
  const std::string file = ReportFavoriteFull(Favorites, slot, ctx_.RapportenDir);
  if (std::filesystem::exists(file)) {
    if (OpenReport(file)) {
      links_.SetGridHeaders();
      links_.CalculateReport();
    }
    return;
  }
  if (AskConfirmation("Het rapport \"" + file +
                      "\" is niet gevonden! Wilt u dit rapport uit de favorietenlijst verwijderen?")) {
    RemoveReportFavorite(Favorites, slot);
    UpdateFavoritesMenu();
  }
}

void TReportFiles::DeleteReportExecute() {
  // Favourites start at 1, which leaves 0 free to mean not found. Just the entry goes; the report
  // file stays on disk.
  const int slot = FindReportFavorite(Favorites, fileName_, ctx_.RapportenDir);
  if (slot == 0) {
    ShowWarning("Rapport \"" + fileName_ + "\" niet gevonden in favorietenlijst!");
    return;
  }
  RemoveReportFavorite(Favorites, slot);
  UpdateFavoritesMenu();
}

}  // namespace kv
