// The import window's file panel: the format box, the file chooser, the website and standard
// file commands, the viewer and the tab "Bestandsinfo".
#include "ui/import/TImpFilePanel.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportRead.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TElideLabel.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TViewImportFileForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// Builds the ribbon controls for picking a bank format and an import file, and the tab that shows
// what the open file holds. A chosen format or file is not handled here: it goes out through
// links_, and ShowFileInfo, ShowCounts and ShowAccount put the outcome on the labels when called.
// The book's two lists IBImportFiles (websites) and IBImportFiles2 (standard files) are indexed by
// format slot and can be shorter than the format table, so reads test the size first. FillBankCB
// and FileDialogFolder depend on the shared options, which therefore have to be up to date before
// either is called.
TImpFilePanel::TImpFilePanel(Book& book, Session& session, const TImportContext& ctx, TImpFormOpties& opties,
                             const int& slot, const TImportRunLinks& run, QWidget* form, QHBoxLayout* page,
                             QTabWidget* tabs, TLinks links)
    : QObject(form), book_(book), session_(session), ctx_(ctx), opties_(opties), slot_(slot), run_(run), form_(form),
      links_(std::move(links)) {
  BankCB2b = new QComboBox(page->parentWidget());
  BankCB2b->setObjectName("BankCB2b");
  BankCB2b->setMinimumWidth(250);
  // AddToPage inserts before the page's closing stretch, so the order of these calls is the
  // left-to-right order on the ribbon.
  detail::AddToPage(page, BankCB2b);
  OngebruikteFormaten = detail::FormAction(form, "OngebruikteFormaten", "Ongebruikt", true);
  OudeFormaten = detail::FormAction(form, "OudeFormaten", "Oud", true);
  detail::RibbonButton(page, OngebruikteFormaten);
  detail::RibbonButton(page, OudeFormaten);
  ZoekAction = detail::FormAction(form, "ZoekBut", "Zoeken");
  // Kept in a local because its drop-down is attached further down, once the two standard file
  // actions exist.
  QToolButton* zoek = detail::RibbonButton(page, ZoekAction);
  // The signal activated comes only from a choice by the user, so selecting an entry from code
  // does not load anything. The item data carries the format slot, 0 for "Automatisch".
  connect(BankCB2b, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { links_.Choose(BankCB2b->itemData(index).toInt()); });
  // A click has already flipped the check mark when triggered arrives. The options are taken over
  // first because FillBankCB filters on them and not on the buttons.
  for (QAction* a : {OngebruikteFormaten, OudeFormaten})
    connect(a, &QAction::triggered, this, [this]() {
      TakeOptions();
      FillBankCB();
    });
  connect(ZoekAction, &QAction::triggered, this, [this]() { ZoekButClick(); });

  Website = detail::FormAction(form, "Website", "Bank\nwebsite");
  VraagWebsite = detail::FormAction(form, "VraagWebsite", "URL bank website opgeven/wijzigen");
  StandaardBestand = detail::FormAction(form, "StandaardBestand", "Standaard bestand of zoekopdracht wijzigen");
  HuidigStandaardBestand = detail::FormAction(form, "HuidigStandaardBestand", "Huidig bestand standaard bestand maken");
  {
    auto* menu = Named<QMenu>(form, "WebsiteMenu");
    menu->addAction(VraagWebsite);
    QToolButton* b = detail::RibbonButton(page, Website);
    b->setMenu(menu);
    // In this mode the button itself still runs its default action; only the arrow opens the menu.
    b->setPopupMode(QToolButton::MenuButtonPopup);
  }
  {
    // The drop-down of "Zoeken".
    auto* menu = Named<QMenu>(form, "ZoekMenu");
    menu->addAction(StandaardBestand);
    menu->addAction(HuidigStandaardBestand);
    zoek->setMenu(menu);
    zoek->setPopupMode(QToolButton::MenuButtonPopup);
  }
  connect(Website, &QAction::triggered, this, [this]() { WebsiteExecute(); });
  connect(VraagWebsite, &QAction::triggered, this, [this]() { VraagWebsiteExecute(); });
  connect(StandaardBestand, &QAction::triggered, this, [this]() { StandaardBestandExecute(false); });
  connect(HuidigStandaardBestand, &QAction::triggered, this, [this]() { StandaardBestandExecute(true); });
  Weergeven = detail::FormAction(form, "Weergeven", "Weergeven");
  detail::RibbonButton(page, Weergeven);
  connect(Weergeven, &QAction::triggered, this, [this]() { WeergevenExecute(); });
  BuildInfoTab(tabs);
}

void TImpFilePanel::BuildInfoTab(QTabWidget* tabs) {
  auto* info = new QWidget(tabs);
  auto* il = new QGridLayout(info);
  int ir = 0;
  // File names, folders and web addresses can be longer than the window is wide: those are
  // elided (the whole text in the hint).
  const auto infoRow = [&](const char* caption, const char* name, bool elide = false) {
    // The caption goes in column 0 of the current row; the row number moves on only after the
    // value is placed beside it.
    auto* c = new QLabel(caption, info);
    il->addWidget(c, ir, 0);
    QLabel* v = elide ? new TElideLabel(QString(), info) : new QLabel(info);
    v->setObjectName(name);
    // Only the short values wrap and can be selected with the mouse; the elided ones stay on one
    // line.
    if (!elide) {
      v->setWordWrap(true);
      v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    il->addWidget(v, ir++, 1);
    // Most rows need only the value label. The caption is returned too because two of them become
    // clickable below.
    return std::pair{c, v};
  };
  AantalLab = infoRow("Aantal Overschrijvingen:", "AantalLab").second;
  NieuwLab = infoRow("Waarvan nieuw:", "NieuwLab").second;
  DubbelLab = infoRow("Waarvan mogelijk dubbel:", "DubbelLab").second;
  BestandLab = infoRow("Bestand:", "BestandLab", true).second;
  DirectoryLab = infoRow("Directory:", "DirectoryLab", true).second;
  QLabel* stdCaption = nullptr;
  // std::tie fills a local and a member in one assignment, which a structured binding could not do
  // as it declares new names.
  std::tie(stdCaption, StdBestandLab) = infoRow("Standaard bestand/ Zoekopdracht:", "StdBestandLab", true);
  InfoRekLab = infoRow("Rekeningnummer:", "InfoRekLab").second;
  FormaatLab = infoRow("Formaat:", "FormaatLab").second;
  QLabel* websiteCaption = nullptr;
  std::tie(websiteCaption, WebsiteLab) = infoRow("Website:", "WebsiteLab", true);
  BankLab = infoRow("Bank:", "BankLab").second;
  RegelLab = infoRow("Regelnummer:", "RegelLab").second;
  OSNummerLab = infoRow("Overschrijving nummer: ", "OSNummerLab").second;
  InvertedLab = Named<QLabel>(info, "InvertedLab", "Datums Nieuw naar Oud => Volgorde omgekeerd");
  InvertedLab->hide();
  il->addWidget(InvertedLab, ir++, 0, 1, 2);
  // The empty row after the last one takes all spare height, so the rows above stay together at
  // the top.
  il->setRowStretch(ir, 1);
  tabs->addTab(info, "Bestandsinfo");

  // The captions of the website and the standard file are commands.
  websiteCaption->setObjectName("WebsiteLabel");
  // The filter object is a child of its label and is deleted with it, so no pointer is kept. Left
  // click opens the website, any other button edits the address.
  new detail::TLabelClick(websiteCaption, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) WebsiteExecute();
    else VraagWebsiteExecute();
  });
  stdCaption->setObjectName("StdBestandLabel");
  new detail::TLabelClick(stdCaption, [this](Qt::MouseButton) { StandaardBestandExecute(false); });
}

// --- The format box -------------------------------------------------------------------------------

void TImpFilePanel::FillBankCB() {
  // Emptying and refilling the box would emit currentIndexChanged for passing states; the blocker
  // silences the box until the method returns.
  const QSignalBlocker block(BankCB2b);
  BankCB2b->clear();
  BankCB2b->addItem("Automatisch", 0);
  const int count = session_.BankFormats.Count();
  // Sorts by Volgorde without a separate list: for each position all slots are scanned. With three
  // slots whose Volgorde is 2, 3 and 1, the box gets slots 3, 1, 2. Equal values come in slot
  // order, and a value outside 1..count is not listed.
  for (int pos = 1; pos <= count; ++pos)
    for (int slot = 1; slot <= count; ++slot) {
      const WBankFormat& f = session_.BankFormats[slot];
      if (f.Volgorde != pos || f.KorteNaam.empty()) continue;
      // A format counts as used when the book holds a standard file for it. The size test must
      // come first, as the list can be shorter than the format table.
      const bool hasStd = static_cast<std::size_t>(slot) < book_.IBImportFiles2.size() &&
                          !book_.IBImportFiles2[static_cast<std::size_t>(slot)].empty();
      if (!opties_.Ongebruikt && !hasStd) continue;
      if (!opties_.Oud && !f.Actueel) continue;
      // The slot travels as item data because sorting and filtering make the place in the box
      // differ from it.
      BankCB2b->addItem(QStr(f.Weergavenaam), slot);
    }
  int at = 0;
  // findText gives -1 when the filters dropped the current format; max turns that into 0, the
  // "Automatisch" entry.
  if (!opties_.AutoFormaat && ValidFormatId(session_, slot_))
    at = std::max(0, BankCB2b->findText(QStr(session_.BankFormats[slot_].Weergavenaam)));
  BankCB2b->setCurrentIndex(at);
}

// Moves the selection without refilling the list. With automatic format off and an invalid slot,
// the selection stays as it was.
void TImpFilePanel::ShowFormat(int slot) {
  const QSignalBlocker block(BankCB2b);
  if (opties_.AutoFormaat) BankCB2b->setCurrentIndex(0);
  else if (ValidFormatId(session_, slot))
    BankCB2b->setCurrentIndex(std::max(0, BankCB2b->findText(QStr(session_.BankFormats[slot].Weergavenaam))));
}

// setChecked does not emit triggered, so the list is not refilled from here; FillBankCB has to be
// called for it to follow changed options.
void TImpFilePanel::ApplyOptions() {
  OngebruikteFormaten->setChecked(opties_.Ongebruikt);
  OudeFormaten->setChecked(opties_.Oud);
}

void TImpFilePanel::TakeOptions() {
  opties_.Ongebruikt = OngebruikteFormaten->isChecked();
  opties_.Oud = OudeFormaten->isChecked();
}

// --- Choosing a file ------------------------------------------------------------------------------

QStringList TImpFilePanel::FileFilters() {
  // The order is tied to FilterForFile, which returns a position counted from 1 in this list: a
  // filter added or moved here needs the same change in its table.
  return {"Import Bestanden (*.txt *.tab *.csv *.asc *.qif *.sta *.xml *.zip)",
          "CSV bestanden (*.csv)",
          "TXT bestanden (*.txt)",
          "TAB bestanden (*.tab)",
          "ASC bestanden (*.asc)",
          "QIF bestanden (*.qif)",
          "MT 940 bestanden (*.sta)",
          "CAM 053 bestanden (*.xml)",
          "Zip bestanden (*.zip)",
          "Alle bestanden (*)"};
}

int TImpFilePanel::FilterForFile(const std::string& standard) {
  static const char* const exts[] = {".csv", ".txt", ".tab", ".asc", ".qif", ".sta", ".xml", ".zip"};
  // Works for a pattern as well: "*.CSV" has the extension ".CSV", lowered to ".csv".
  std::string ext = std::filesystem::path(standard).extension().string();
  // The cast to unsigned char is required: tolower is undefined for the negative values a plain
  // char can have.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The combined filter is number 1, so the first extension maps to 2: ".csv" at index 0 gives 2,
  // ".zip" at index 7 gives 9.
  for (int i = 0; i < 8; ++i)
    if (ext == exts[i]) return i + 2;
  // No extension or an unknown one falls back to the combined filter.
  return 1;
}

// Tries the folder of the format's standard file, then the last folder imported from if it still
// exists, then the standard data folder.
std::string TImpFilePanel::FileDialogFolder() const {
  std::error_code ec;
  // A negative slot becomes a huge number in the cast and so fails the size test too.
  if (!opties_.AutoFormaat && static_cast<std::size_t>(slot_) < book_.IBImportFiles2.size()) {
    // A stored standard file may be a Windows path or a pattern ("D:\...\*.CSV"): resolved as
    // every stored path is.
    const std::string folder =
        StandardFileFolder(book_.IBImportFiles2[static_cast<std::size_t>(slot_)], ctx_.Folders.StdData);
    if (!folder.empty()) return folder;
  }
  // The link may be null. The error code overload reports an unreachable folder as false instead
  // of throwing.
  if (run_.LastImportFolder && !run_.LastImportFolder->empty() &&
      std::filesystem::is_directory(*run_.LastImportFolder, ec))
    return *run_.LastImportFolder;
  return ctx_.Folders.StdData;
}

void TImpFilePanel::ZoekButClick() {
  QFileDialog dlg(form_, "Selecteer het importbestand van uw internetbank", QStr(FileDialogFolder()));
  dlg.setObjectName("ImportOpenDialog");
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = FileFilters();
  dlg.setNameFilters(filters);
  int filter = 1;
  if (!opties_.AutoFormaat && static_cast<std::size_t>(slot_) < book_.IBImportFiles2.size() &&
      !book_.IBImportFiles2[static_cast<std::size_t>(slot_)].empty())
    filter = FilterForFile(book_.IBImportFiles2[static_cast<std::size_t>(slot_)]);
  // Filter numbers count from 1, the list from 0: number 2 picks filters[1], the CSV entry.
  dlg.selectNameFilter(filters[filter - 1]);
  // Cancelling leaves the open file and the remembered folder untouched.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  const std::string chosen = StdStr(dlg.selectedFiles().first());
  // The prepared path can differ from the chosen one; an empty result ends the command before
  // anything is opened.
  const std::string file = PrepareChosenImportFile(chosen);
  if (file.empty()) return;
  links_.Open(file);
  // Remembers the folder of the file the user picked, not that of the prepared file, so
  // FileDialogFolder can offer the place the user knows.
  if (run_.LastImportFolder) *run_.LastImportFolder = std::filesystem::path(chosen).parent_path().string();
}

// A name without a slash is taken from the standard data folder. The two are joined as they stand,
// so StdData must end in a separator. An empty name would yield the bare folder, which is why
// callers test for that first.
std::string TImpFilePanel::OpenFile() const {
  return ctx_.FileName.find('/') == std::string::npos ? ctx_.Folders.StdData + ctx_.FileName : ctx_.FileName;
}

void TImpFilePanel::WeergevenExecute() {
  if (ctx_.FileName.empty()) {
    ShowWarning("Geen importeerbestand geselecteerd!");
    return;
  }
  ShowViewImportFile(OpenFile(), form_);
}

// --- What the file holds --------------------------------------------------------------------------

void TImpFilePanel::ShowFileInfo() {
  // Null when the slot has no format; the uses below fall back to an empty text.
  const WBankFormat* f = ctx_.Format(slot_);
  const std::string shortName = f ? f->KorteNaam : "";
  form_->setWindowTitle(QStr("Importeren -\"" + shortName + "\"-\"" + ctx_.FileName + "\""));
  const std::filesystem::path file(ctx_.FileName);
  DirectoryLab->setText(QStr(file.parent_path().string()));
  BestandLab->setText(QStr(file.filename().string()));
  // ImportRecCount is the highest index, so 0 means one line and -1 none. CurIndex counts from 0
  // and is shown from 1.
  OSNummerLab->setText(ctx_.ImportRecCount >= 0 ? QString::number(ctx_.CurIndex + 1) : "");
  RegelLab->setText(ctx_.ImportRecCount >= 0 && ctx_.CurImportRec.Regel >= 1 ? QString::number(ctx_.CurImportRec.Regel)
                                                                             : "-");
  FormaatLab->setText(f ? QStr(f->Beschrijving) : "");
  // A negative slot is read as entry 0, which keeps the index valid for both lists.
  const std::size_t s = static_cast<std::size_t>(std::max(0, slot_));
  WebsiteLab->setText(s < book_.IBImportFiles.size() ? QStr(book_.IBImportFiles[s]) : "");
  const std::string standard = s < book_.IBImportFiles2.size() ? book_.IBImportFiles2[s] : "";
  std::error_code ec;
  const std::string full = standard.find('/') == std::string::npos ? ctx_.Folders.StdData + standard : standard;
  // A pattern with an asterisk names no single file, so it is not looked up and is never reported
  // as missing.
  const bool missing = !standard.empty() && standard.find('*') == std::string::npos && !std::filesystem::exists(full, ec);
  StdBestandLab->setText(QStr(standard + (missing ? ": Niet gevonden!" : "")));
  detail::SetTextColour(StdBestandLab, missing ? QColor(Qt::red) : QColor(Qt::blue));
  // The name the format table shows the bank by, where it has one; the caption keeps the short name.
  BankLab->setText(QStr(f && !f->Weergavenaam.empty() ? f->Weergavenaam : shortName));
  // These four are elided when long: the hint holds the whole text.
  for (QLabel* l : {DirectoryLab, BestandLab, WebsiteLab, StdBestandLab}) l->setToolTip(l->text());
  InvertedLab->setVisible(ctx_.InvertedLabel);
}

void TImpFilePanel::ShowCounts(const TImportCounts& counts) {
  AantalLab->setText(QString::number(counts.Aantal));
  NieuwLab->setText(QString::number(counts.Nieuw));
  DubbelLab->setText(QString::number(counts.MogelijkDubbel));
}

void TImpFilePanel::ShowAccount(const std::string& account) { InfoRekLab->setText(QStr(account)); }

// --- Website and standard file --------------------------------------------------------------------

void TImpFilePanel::WebsiteExecute() {
  // With automatic format there is no chosen slot, so the website of slot 1 is used;
  // VraagWebsiteExecute edits that same entry.
  const int slot = opties_.AutoFormaat ? 1 : slot_;
  const std::string site = static_cast<std::size_t>(slot) < book_.IBImportFiles.size()
                               ? book_.IBImportFiles[static_cast<std::size_t>(slot)]
                               : std::string();
  // An address of only spaces counts as none, and the command then leads to entering one.
  if (Trim(site).empty()) VraagWebsiteExecute();
  else LoadWebsite(site, ctx_.Folders.StdData, WebsiteOpeners);
}

void TImpFilePanel::VraagWebsiteExecute() {
  if (EditWebsite(book_, session_, opties_.AutoFormaat ? 1 : slot_)) ShowFileInfo();
}

void TImpFilePanel::StandaardBestandExecute(bool currentFile) {
  // An empty name is passed on empty, since OpenFile would turn it into the data folder.
  const std::string open = ctx_.FileName.empty() ? ctx_.FileName : OpenFile();
  // The kv:: prefix is needed: without it the name would find this method itself and not the
  // engine's function.
  if (kv::StandaardBestandExecute(book_, slot_, opties_.AutoFormaat, currentFile, open, ctx_.Folders.StdData,
                                  StdBestand))
    ShowFileInfo();
}

}  // namespace kv
