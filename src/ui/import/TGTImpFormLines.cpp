// The import window's line display: the navigation between lines with the test for new lines,
// the session's line shown in the panels and the user's edits handed back, the counts, the bar,
// and the lines of the import folder's new files.
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QLabel>

#include "engine/import/KVAutoImport.h"
#include "engine/import/KVImportChecks.h"
#include "engine/platform/ODialog.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpBooking.h"
#include "ui/import/TImpFilePanel.h"
#include "ui/import/TImpFolderPanel.h"
#include "ui/import/TImpLabelPanel.h"
#include "ui/import/TImpLinePanel.h"
#include "ui/import/TImpRecognitionPanel.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// --- Lines --------------------------------------------------------------------------------------
// The session decides; the window asks it.

TImportLineState TGTImpForm::LineState(int index) { return Imp.LineState(index); }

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
    if (ctx.ImportRecCount >= 0) Line->SetBronListsYear(ImportLineYear(book_, session_, ctx.CurImportRec));
    if (shown) ShowSessionLine();
    else if (GeenNieuwe) Line->Clear();
    if (ctx.ImportRecCount >= 0) ImportStateLab->setText(QStr(Imp.Fields.ImportState));
    UpdateImportActions(false);
    UpdateEditorActions();
    File->ShowFileInfo();
    ShowCounts();
    PGB2->update();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "UpdateFields", e.what(), "",
                "Record:" + std::to_string(ctx.CurIndex) + " action:" + std::to_string(move));
  }
}

void TGTImpForm::SessionFromWindow() {
  TakeOptionsFromActions();
  Imp.AlleenNieuweOptie = Opties.AlleenNieuwe;
  Imp.AlleenNieuwe = Opties.AlleenNieuwe;
  Imp.AutoBronherkenning = Opties.AutoBronherkenning;
  Imp.Herkenning.ScoreMode = Opties.ScoreMode;
  Imp.Herkenning.OmschrijvingVergelijking = Opties.OmschrijvingVergelijking;
  Imp.Herkenning.DubbeleSpaties = Opties.DubbeleSpaties;
  Imp.Herkenning.MinOvereenkomst = Opties.MinOvereenkomst;
  Imp.Herkenning.Gewichten = Opties.Gewichten;
  Imp.CodeImporteren = Opties.CodeImporteren;
  Imp.AutoToekOs = book_.Opties.AutoToekOs;
  Imp.OmschrijvingVolgorde = Opties.OmschrijvingVolgorde;
  Line->ReadInto(FormaatSlot);
}

void TGTImpForm::ShowSessionLine() {
  Line->Show(FormaatSlot);
  File->ShowAccount(Imp.Fields.EigenRekening);
  ImpCodeLab->setText("Overschrijving code: " + QString::number(ctx.CurImportRec.ImportCode));
  if (Opties.AutoBronherkenning) {
    // The label tab follows the guessed side's source.
    Labels->Follow(Imp.BronHerkenning.LabelBron);
    Recognition->ShowBron(Imp.BronHerkenning);
  }
  Recognition->ShowRelatie(Imp.RelatieHerkenning);
  Line->ShowSaldoAndLength();
}

void TGTImpForm::ShowCounts() {
  File->ShowCounts(Imp.Counts);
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
  // The transaction booked from this line, as the history finds it.
  const WOSPointer booked = Imp.BookedFrom(index);
  if (booked) {
    Calls.EditOS(book_.WOS.HandleOf(booked));
    Imp.BookChanged();
    UpdateFields(mvStay, false);
  } else if (!booked && Imp.LineImported(index) != -1) {
    ShowInformation("De overschrijving is gemarkeerd als \"Niet importeren\" of geïmporteerd met een oudere Kasvolo "
                    "versie.");
  } else if (!booked && Imp.LineDouble(index)) {
    // A suspected double the user picks on purpose is booked.
    Booking->Run(TImpBooking::bcEen);
  }
}

// --- The import folder's new files -----------------------------------------------------------------

bool TGTImpForm::AutoImportNewFiles() {
  bool result = false;
  try {
    Line->Clear();
    BestandGeladen = false;
    result = kv::AutoImportNewFiles(ctx, Folder->ImportFolder(), Run.DataFileName, Folder->ImportScan);
    Folder->ShowScan();
    if (result) {
      // The lines of several formats: the whole description in the memo.
      Line->ShowMemoOnly();
      BestandGeladen = true;
      GeenNieuwe = ctx.ImportRecCount < 0;
      UpdateFields(mvFirst);
      Folder->ShowLastImportCheck();
    }
    // The import is complete when none of its lines is new any more.
    if (ctx.ImportRecCount >= 0) {
      bool complete = true;
      for (int i = 0; i <= ctx.ImportRecCount && complete; ++i) complete = !Imp.IsNewLine(i);
      if (complete) {
        book_.Opties.LastImportCheck = session_.Clock().Now();
        Folder->ShowLastImportCheck();
      }
    }
    ShowingFileList = true;
    UpdateImportActions(false);
    if (result) LinesRead();
    PGB2->update();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "GTImpForm", "AutoImportNewFiles", e.what());
  }
  return result;
}

}  // namespace kv
