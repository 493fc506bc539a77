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

using namespace detail;

// --- Lines --------------------------------------------------------------------------------------

bool TGTImpForm::LineImported(int /*index*/) {
  // The import history is not kept yet: no line of a file counts as imported.
  return false;
}

TImpLineState TGTImpForm::LineState(int index) {
  if (LineImported(index)) return TImpLineState::Geimporteerd;
  WOSPointer found = nullptr;
  if (DoubleOS(ctx, ctx.ImportRecs[static_cast<std::size_t>(index)], index, found)) return TImpLineState::Dubbel;
  return TImpLineState::Nieuw;
}

bool TGTImpForm::IsNewLine(int index) {
  if (LineImported(index)) return false;
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(index)];
  WOSPointer found = nullptr;
  return !(CheckDoNotImpDoubles(ctx, rec) && DoubleOS(ctx, rec, index, found));
}

int TGTImpForm::FindNextNew(int index) {
  try {
    for (int i = std::max(0, index); i <= ctx.ImportRecCount; ++i)
      if (IsNewLine(i)) return i;
  } catch (const std::exception& e) {
    ReportError(2, kImportFormModule, "FindNextNew", e.what(), "", "");
  }
  return -1;
}

int TGTImpForm::FindPrevNew(int index) {
  try {
    for (int i = std::min(index, ctx.ImportRecCount); i >= 0; --i)
      if (IsNewLine(i)) return i;
  } catch (const std::exception& e) {
    ReportError(2, kImportFormModule, "FindPrevNew", e.what(), "", "");
  }
  return -1;
}

std::vector<TImpLineState> TGTImpForm::LineStates() {
  std::vector<TImpLineState> states;
  for (int i = 0; i <= ctx.ImportRecCount; ++i) states.push_back(LineState(i));
  return states;
}

void TGTImpForm::UpdateFields(int move, bool message, bool force, bool show) {
  int index = ctx.CurIndex;
  try {
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers() | heldMods_;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    bool toShow = false;
    if (BestandGeladen && ctx.ImportRecCount >= 0 && (!GeenNieuwe || ctrl || force)) {
      const int last = ctx.ImportRecCount;
      switch (move) {
        case mvFirst: index = 0; break;
        case mvNext: index = std::min(index + 1, last); break;
        case mvPrev: index = std::max(index - 1, 0); break;
        case mvLast: index = last; break;
        default: break;
      }
      index = std::clamp(index, 0, last);
      if (!Opties.AlleenNieuwe || ctrl || force) {
        toShow = true;
      } else {
        const bool back = move == mvPrev || move == mvLast;
        int found = back ? FindPrevNew(index) : FindNextNew(index);
        if (found < 0) found = back ? FindNextNew(0) : FindPrevNew(last);
        if (found < 0) {
          index = 0;
          GeenNieuwe = true;
          ClearImpFields();
        } else {
          index = found;
          GeenNieuwe = false;
          toShow = true;
        }
      }
      ctx.CurIndex = index;
      ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(index)];
      if (ctx.CurImportRec.Formaat > 0) FormaatSlot = ctx.CurImportRec.Formaat;
      SetBronListsYear(ImportLineYear(book_, session_, ctx.CurImportRec));
      if (toShow && show) ShowLine();
    }
    if (ctx.ImportRecCount >= 0) {
      const bool noImport = CheckDoNotImpDoubles(ctx, ctx.CurImportRec);
      ImportStateLab->setText(noImport ? "(Importeren: Nee)" : "(Importeren: Ja)");
    }
    UpdateImportActions(false);
    if (GeenNieuwe && message && !ctrl && !shift && BestandGeladen)
      ShowInformation(
          "Geen nieuwe overschrijvingen gevonden!\r\n\r\nDeaktiveer de optie \"Toon alleen nieuwe "
          "overschrijvingen\" als u de overschrijvingen nogmaals wilt importeren.");
    ShowFileInfo();
    ShowCounts();
    PGB2->update();
  } catch (const std::exception& e) {
    ReportError(2, kImportFormModule, "UpdateFields", e.what(), "",
                "Record:" + std::to_string(index) + " action:" + std::to_string(move));
  }
}

void TGTImpForm::ShowLine() {
  filling_ = true;
  const ImportRec& rec = ctx.CurImportRec;
  const int slot = FormaatSlot;
  const WBankFormat* f = ctx.Format(slot);
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  SetFormatControls(slot);
  RenteDatumEd->setText(rec.ValutaDatum > 0 ? QStr(FormatDateTime(fs.ShortDateFormat, rec.ValutaDatum, fs)) : "");
  BoekDatumEd->setText(QStr(FormatDateTime(fs.ShortDateFormat, rec.BoekDatum, fs)));
  BedragEd->setText(QStr(FormatBedragIn(session_, rec.Euro, rec.Bedrag)));
  const std::string fund = FundLabelText(session_, rec);
  BelfLabel->setText(QStr(fund));
  BelfLabel->setVisible(!fund.empty());
  OmschrMemo->setFixedHeight(fund.empty() ? 123 : 105);

  if (slot == 2) CodeEd->setText(QStr(Opties.DubbeleSpaties ? RemoveDoubleBlanks(rec.Rubriek) : rec.Rubriek));
  else CodeEd->setText(f && f->MetCode ? QStr(rec.Code) : QString());
  OpmEd->setText(QStr(rec.Opmerking));
  IncassantEd->setText(QStr(rec.IncassantID));
  const TIncassantHerkenning inc = ShowIncassantID(book_, rec);
  IncassantEd->setToolTip(QStr(inc.Hint));
  SetTextColour(IncassantEd, inc.Groen ? QColor(Qt::darkGreen) : palette().color(QPalette::Text));
  MachtigingEd->setText(QStr(rec.MachtigingID));
  KenmerkEd->setText(QStr(rec.Kenmerk));
  ImpCodeLab->setText("Overschrijving code: " + QString::number(rec.ImportCode));

  const QString own = QStr(OwnAccountText(book_, rec, slot, book_.Opties.IBANFormated));
  EigenRekLab->setText(own);
  InfoRekLab->setText(own);
  const TTegenRekeningTekst tegen = TegenRekeningText(rec);
  TegenRekEd->setText(QStr(tegen.Tekst));
  TegenRekEd->setToolTip(QStr(tegen.Hint));

  if (!NaamEd->isHidden()) {
    NaamEd->setText(QStr(Opties.DubbeleSpaties ? RemoveDoubleBlanks(rec.Naam) : rec.Naam));
    QFont bold = NaamLabel->font();
    bold.setBold(true);
    if (IsPinLine(rec, slot)) {
      NaamLabel->setText("Pin details");
      bold.setUnderline(false);
      RelatieCB->setChecked(Opties.RelatieInOmschrPin);
    } else {
      NaamLabel->setText(QStr("Geïmporteerde relatie"));
      bold.setUnderline(true);
      if (slot == 1) RelatieCB->setChecked(Opties.RelatieInOmschr);
      const bool known = FindRelatieByName(book_, rec.Naam) > 0;
      SetTextColour(NaamEd, known ? QColor(Qt::darkGreen) : QColor(Qt::black));
      NaamLabel->setToolTip(QStr("Klik om de relatie \"" + rec.Naam + (known ? "\" te wijzigen" : "\" aan te maken")));
    }
    NaamLabel->setFont(bold);
  }

  if (DescriptionInMemo(slot, ctx.FilterLoaded)) {
    std::string text = rec.Omschrijving;
    if (slot == 14 && text.size() >= 2 && text.compare(text.size() - 2, 2, ", ") == 0) text.resize(text.size() - 2);
    OmschrMemo->setPlainText(QStr(Opties.DubbeleSpaties ? RemoveDoubleBlanks(text) : text));
  } else {
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string line = Opties.DubbeleSpaties ? RemoveDoubleBlanks(rec.OmsRegels[i]) : rec.OmsRegels[i];
      OmsEd[i]->setText(QStr(line));
      OmsCB[i]->setChecked(!line.empty());
    }
  }
  ValutaLab->setText(rec.Euro ? QStr("\xE2\x82\xAC") : QStr("\xC6\x92"));

  // The own source goes into the box of its side; the other box waits for the recognition.
  const int year = ImportLineYear(book_, session_, rec);
  OwnSource = FindOwnSource(book_, rec, year, slot);
  if (OwnSource == 0 && !NoOwnSourceShown) {
    NoOwnSourceShown = true;
    ShowInformation(NoOwnSourceText(rec, year));
  }
  ShowBoxBron(VanBronBox, rec.Bij ? 0 : OwnSource);
  ShowBoxBron(NaarBronBox, rec.Bij ? OwnSource : 0);
  if (OwnSource == 0) {
    SaldoLab->setText("?");
    SetTextColour(SaldoLab, palette().color(QPalette::WindowText));
  }
  filling_ = false;
  if (Opties.AutoBronherkenning) Recognise();
}

void TGTImpForm::Recognise() {
  TBronHerkenningOpties o;
  o.ScoreMode = Opties.ScoreMode;
  o.OmschrijvingVergelijking = Opties.OmschrijvingVergelijking;
  o.DubbeleSpaties = Opties.DubbeleSpaties;
  o.MinOvereenkomst = Opties.MinOvereenkomst;
  o.Gewichten = Opties.Gewichten;
  o.NaamLabelCaption = StdStr(NaamLabel->text());
  TImportBronBoxes boxes{BoxBron(VanBronBox), BoxBron(NaarBronBox)};
  const std::string descr = StdStr(OmschrMemo->toPlainText());
  const TBronHerkenning found = RaadBron2(book_, session_, ctx.CurImportRec, descr, o, boxes);
  if (boxes.VanBron > 0) VanBronBox->SelectBron(boxes.VanBron);
  if (boxes.NaarBron > 0) NaarBronBox->SelectBron(boxes.NaarBron);
  for (std::size_t i = 1; i <= 11; ++i) {
    const std::string& text = found.Uitleg.Tekst[i];
    BronUitleg[i]->setText(QStr(found.Uitleg.Caption[i] + (text.empty() ? "" : " " + text)));
    BronUitleg[i]->setEnabled(!text.empty());
  }
  GevondenBronLab->setText(QStr(found.Uitleg.GevondenBron));
  AfterRecognition(found);
  TRelatieHerkenning rel;
  if (RaadRelatie(book_, ctx.CurImportRec, boxes, false, rel)) {
    const int at = RelatieBox->findText(QStr(rel.BoxTekst));
    RelatieBox->setCurrentIndex(at >= 0 ? at : 0);
    for (std::size_t i = 1; i <= 9; ++i)
      RelatieUitleg[i]->setText(QStr(rel.Uitleg.Caption[i] + (rel.Uitleg.Tekst[i].empty() ? "" : " " + rel.Uitleg.Tekst[i])));
    GevondenRelatieLab->setText(QStr(rel.GevondenRelatie));
  }
  const TCodeVoorspelling code = PredictCode(book_, ctx.CurImportRec, StdStr(CodeEd->text()), ctx.CurImportRec.Code,
                                             CodeVervangenInBoek(book_), boxes);
  if (!code.Code.empty()) CodeEd->setText(QStr(code.Code));
  const TAutoOSHerkenning aos = ShowMachtigingID(book_, session_, ctx.CurImportRec, boxes, book_.Opties.AutoToekOs);
  MachtigingEd->setToolTip(QStr(aos.MachtigingHint));
  if (aos.PanelTonen) {
    AOSPanel->show();
    AutoOrToekOSCB->setText(QStr(aos.CheckCaption + ":"));
    AutoOrToekOSCB->setChecked(aos.Aangevinkt);
    AOSLabel->setText(QStr(aos.Label));
    AOSLabel->setToolTip(QStr(aos.LabelHint));
  }
}

void TGTImpForm::ShowCounts() {
  int nieuw = 0, dubbel = 0;
  const std::vector<TImpLineState> states = LineStates();
  for (TImpLineState s : states) {
    if (s == TImpLineState::Dubbel) ++dubbel;
    else if (s == TImpLineState::Nieuw) ++nieuw;
  }
  AantalLab->setText(QString::number(states.size()));
  NieuwLab->setText(QString::number(nieuw));
  DubbelLab->setText(QString::number(dubbel));
  if (ctx.ImportRecCount < 0 || ctx.CurIndex > ctx.ImportRecCount) {
    StatusLab->setText("-");
    FillShape(StatusShape, clBtnFace);
    return;
  }
  const TImpLineState cur = states[static_cast<std::size_t>(ctx.CurIndex)];
  std::string status = QString::fromUtf8("Nog niet geïmporteerd").toStdString();
  if (cur != TImpLineState::Nieuw && !ctx.ImportStatusTekst.empty()) status = ctx.ImportStatusTekst;
  StatusLab->setText(QStr(status));
  StatusLab->setToolTip(QStr(ctx.ImportStatusOmschrijving.empty() ? "-" : ctx.ImportStatusOmschrijving));
  FillShape(StatusShape, cur == TImpLineState::Geimporteerd ? Opties.KleurGeimporteerd
                         : cur == TImpLineState::Dubbel   ? Opties.KleurDubbel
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
  SetTextColour(StdBestandLab, missing ? QColor(Qt::red) : QColor(Qt::blue));
  BankLab->setText(QStr(shortName));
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
  if (booked && Calls.EditOS) {
    Calls.EditOS(book_.WOS.HandleOf(booked));
    UpdateFields(mvStay, false);
  } else if (!booked && LineImported(index)) {
    ShowInformation("De overschrijving is gemarkeerd als \"Niet importeren\" of geïmporteerd met een oudere Kasvolo "
                    "versie.");
  }
}

}  // namespace kv
