// The import window's line display: the navigation between lines with the test for new lines,
// the fields of the shown line, the recognition, the counts, the file information and the bar.
#include "ui/import/TGTImpForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportOptions.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/import/TStdImpBronsForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

#include "ui/import/TGTImpFormParts.h"

namespace kv {

// --- Lines --------------------------------------------------------------------------------------
// The session decides; the window asks it.

bool TGTImpForm::LineImported(int index) { return Imp.LineImported(index) != -1; }

TImportLineState TGTImpForm::LineState(int index) { return Imp.LineState(index); }

bool TGTImpForm::IsNewLine(int index) { return Imp.IsNewLine(index); }

int TGTImpForm::FindNextNew(int index) { return Imp.FindNextNew(index); }

int TGTImpForm::FindPrevNew(int index) { return Imp.FindPrevNew(index); }

std::vector<TImportLineState> TGTImpForm::LineStates() {
  std::vector<TImportLineState> states;
  states.reserve(static_cast<std::size_t>(std::max(0, ctx.ImportRecCount + 1)));
  for (int i = 0; i <= ctx.ImportRecCount; ++i) states.push_back(Imp.LineState(i));
  return states;
}

void TGTImpForm::UpdateFields(int move, bool message, bool force, bool show) {
  try {
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers() | heldMods_;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    SessionFromWindow();
    // A refresh in place follows the window's commands, which may have edited what the
    // recognition reads.
    if (move == mvStay) Imp.RecordsChanged();
    Imp.GeenNieuwe = GeenNieuwe;
    Imp.UpdateFields(static_cast<TImportMove>(move), message && BestandGeladen, force, show, ctrl, shift);
    GeenNieuwe = Imp.GeenNieuwe;
    if (ctx.CurImportRec.Formaat > 0 && ctx.ImportRecCount >= 0) FormaatSlot = ctx.CurImportRec.Formaat;
    const bool shown = BestandGeladen && ctx.ImportRecCount >= 0 && (!GeenNieuwe || ctrl || force);
    if (ctx.ImportRecCount >= 0) SetBronListsYear(ImportLineYear(book_, session_, ctx.CurImportRec));
    if (shown) ShowSessionLine();
    else if (GeenNieuwe) ClearImpFields();
    if (ctx.ImportRecCount >= 0) ImportStateLab->setText(QStr(Imp.Fields.ImportState));
    UpdateImportActions(false);
    UpdateEditorActions();
    ShowFileInfo();
    ShowCounts();
    PGB2->update();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "UpdateFields", e.what(), "",
                "Record:" + std::to_string(ctx.CurIndex) + " action:" + std::to_string(move));
  }
}

void TGTImpForm::ShowCounts() {
  const TImportCounts& c = Imp.Counts;
  AantalLab->setText(QString::number(c.Aantal));
  NieuwLab->setText(QString::number(c.Nieuw));
  DubbelLab->setText(QString::number(c.MogelijkDubbel));
  if (ctx.ImportRecCount < 0 || ctx.CurIndex > ctx.ImportRecCount) {
    StatusLab->setText("-");
    detail::FillShape(StatusShape, clBtnFace);
    return;
  }
  StatusLab->setText(QStr(Imp.StatusTekst));
  StatusLab->setToolTip(QStr(Imp.StatusHint));
  const TImportLineState cur = Imp.LineState(ctx.CurIndex);
  detail::FillShape(StatusShape, cur == TImportLineState::Imported ? Opties.KleurGeimporteerd
                         : cur == TImportLineState::Double ? Opties.KleurDubbel
                                                           : Opties.KleurNietGeimporteerd);
}

void TGTImpForm::ShowFileInfo() {
  const WBankFormat* f = ctx.Format(FormaatSlot);
  const std::string shortName = f ? f->KorteNaam : "";
  setWindowTitle(QStr("Importeren -\"" + shortName + "\"-\"" + ctx.FileName + "\""));
  const std::filesystem::path file(ctx.FileName);
  DirectoryLab->setText(QStr(file.parent_path().string()));
  BestandLab->setText(QStr(file.filename().string()));
  OSNummerLab->setText(ctx.ImportRecCount >= 0 ? QString::number(ctx.CurIndex + 1) : "");
  RegelLab->setText(ctx.ImportRecCount >= 0 && ctx.CurImportRec.Regel >= 1 ? QString::number(ctx.CurImportRec.Regel) : "-");
  FormaatLab->setText(f ? QStr(f->Beschrijving) : "");
  const std::size_t s = static_cast<std::size_t>(std::max(0, FormaatSlot));
  WebsiteLab->setText(s < book_.IBImportFiles.size() ? QStr(book_.IBImportFiles[s]) : "");
  const std::string standard = s < book_.IBImportFiles2.size() ? book_.IBImportFiles2[s] : "";
  std::error_code ec;
  const std::string full = standard.find('/') == std::string::npos ? ctx.Folders.StdData + standard : standard;
  const bool missing = !standard.empty() && standard.find('*') == std::string::npos && !std::filesystem::exists(full, ec);
  StdBestandLab->setText(QStr(standard + (missing ? ": Niet gevonden!" : "")));
  detail::SetTextColour(StdBestandLab, missing ? QColor(Qt::red) : QColor(Qt::blue));
  // The name the format table shows the bank by, where it has one; the caption keeps the short name.
  BankLab->setText(QStr(f && !f->Weergavenaam.empty() ? f->Weergavenaam : shortName));
  // These four are elided when long: the hint holds the whole text.
  for (QLabel* l : {DirectoryLab, BestandLab, WebsiteLab, StdBestandLab}) l->setToolTip(l->text());
  InvertedLab->setVisible(ctx.InvertedLabel);
}

void TGTImpForm::PGB2MouseUp(int x, Qt::KeyboardModifiers mods) {
  const int index = ImportBarIndexAt(x, BalkStap, ctx.ImportRecCount + 1);
  if (index < 0) return;
  if (QWidget* f = QApplication::focusWidget(); f && f->window() == this) f->clearFocus();
  ctx.CurIndex = index;
  heldMods_ = mods & (Qt::ControlModifier | Qt::ShiftModifier);
  if (!(mods & Qt::ShiftModifier)) {
    UpdateFields(mvStay);
    heldMods_ = {};
    return;
  }
  UpdateFields(mvStay, false, true);
  heldMods_ = {};
  // The transaction booked from this line, searched from the last one back.
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(index)];
  WOSPointer booked = nullptr;
  for (WOSPointer p = book_.WOS.Last(); p && !booked; p = p->Prev())
    if (p->ImportCode == rec.ImportCode && p->ImportBanknummer == rec.Formaat && p->Rekeningnummer == rec.EigenRekNr)
      booked = p;
  if (booked) {
    Calls.EditOS(book_.WOS.HandleOf(booked));
    Imp.BookChanged();
    UpdateFields(mvStay, false);
  } else if (!booked && LineImported(index)) {
    ShowInformation("De overschrijving is gemarkeerd als \"Niet importeren\" of geïmporteerd met een oudere Kasvolo "
                    "versie.");
  } else if (!booked && Imp.LineDouble(index)) {
    // A suspected double the user picks on purpose is booked.
    BookCommand(bcEen);
  }
}

}  // namespace kv
