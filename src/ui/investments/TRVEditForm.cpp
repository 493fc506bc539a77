/*
 * Keeps the dated interest rates of a bank account up to date in two dialogs. The history editor
 * lists named histories in a combo box and the rates of the chosen one in a grid; adding or
 * changing a rate goes through RenteDialoog, which opens the rate dialog, and then through
 * PutRate. Both views show the working course in the shared TRenteHistories, which belongs to the
 * history numbered VerloopNr. Before another history is loaded or started, the current one is
 * handed back with WriteRentes. The rate dialog keeps an effective and a nominal percentage in
 * step and delivers the effective one.
 */
#include "ui/investments/TRVEditForm.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVWidgetUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "engine/investments/KVRVEdit.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/EnterAsTab.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/tools/documents/TEditAttachmentForm.h"

namespace kv {

// ---- "Rente toevoegen" ------------------------------------------------------------------------

TVoegRenteToeForm::TVoegRenteToeForm(QWidget* owner, const Session& session, const TKalenderContext& kalender,
                                     const RenteRec& rate)
    : TKZStandaardForm(owner, 0), session_(session), rate_(rate) {
  setObjectName("VoegRenteToeForm");
  setWindowTitle("Rente toevoegen");
  setProperty("HelpContext", 2800);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  auto* grid = new QGridLayout;
  ClientLayout()->addLayout(grid);
  grid->addWidget(new QLabel("Datum", ClientArea()), 0, 0);
  EnterDate1 = WithName(new TEnterdate(kalender, ClientArea()), "EnterDate1");
  grid->addWidget(EnterDate1, 0, 1);
  EffRB = Named<QRadioButton>(ClientArea(), "EffRB", "Rente effectief (%)");
  Edit1 = Named<QLineEdit>(ClientArea(), "Edit1");
  NumberField(Edit1);
  NomRB = Named<QRadioButton>(ClientArea(), "NomRB", "Rente nominaal (%)");
  Edit2 = Named<QLineEdit>(ClientArea(), "Edit2");
  NumberField(Edit2);
  grid->addWidget(EffRB, 1, 0);
  grid->addWidget(Edit1, 1, 1);
  grid->addWidget(new QLabel("Aantal uitkeringen per jaar", ClientArea()), 2, 0);
  AantUitkUD = Named<QSpinBox>(ClientArea(), "AantUitkUD");
  // One payout a year up to one a month. FormShow clamps a stored count to the same range before
  // showing it.
  AantUitkUD->setRange(1, 12);
  grid->addWidget(AantUitkUD, 2, 1);
  grid->addWidget(NomRB, 3, 0);
  grid->addWidget(Edit2, 3, 1);
  auto* dep = new QGroupBox(ClientArea());
  auto* dl = new QGridLayout(dep);
  DepCB = Named<QCheckBox>(dep, "DepCB", "Deposito");
  RELCB = Named<QCheckBox>(dep, "RELCB", "Rente vrij einde looptijd");
  DepPerUD = Named<QSpinBox>(dep, "DepPerUD");
  // The upper bound of 100 also keeps the value within the uint8_t that DepPeriode gets on OK.
  DepPerUD->setRange(1, 100);
  // Qt makes radio buttons exclusive per parent widget. With the group box as parent, months and
  // years form a pair of their own, apart from EffRB and NomRB.
  DMRB = Named<QRadioButton>(dep, "DMRB", "Maanden");
  DJRB = Named<QRadioButton>(dep, "DJRB", "Jaren");
  auto* perLabel = Named<QLabel>(dep, "DepPerLabel", "Vaste periode");
  dl->addWidget(DepCB, 0, 0);
  dl->addWidget(RELCB, 0, 1, 1, 2);
  dl->addWidget(perLabel, 1, 0);
  dl->addWidget(DepPerUD, 1, 1);
  dl->addWidget(DMRB, 1, 2);
  dl->addWidget(DJRB, 1, 3);
  // Tag 1 marks what EnableDeposit switches on and off together. DepCB itself has no tag, so it
  // stays usable to turn the deposit on again.
  for (QWidget* w : std::initializer_list<QWidget*>{perLabel, DepPerUD, RELCB, DMRB, DJRB}) w->setProperty("Tag", 1);
  grid->addWidget(dep, 4, 0, 1, 2);
  auto* uitleg = new QLabel(
      "Banken kunnen de rente op 2 manieren opgeven. De nominale rente is de jaarrente die per periode uitgekeerd "
      "wordt. Deze wordt x keer jaar uitgekeerd. Omdat men dan rente op rente krijgt is de effectieve rente dus "
      "hoger.",
      ClientArea());
  uitleg->setObjectName("Label3");
  uitleg->setWordWrap(true);
  grid->addWidget(uitleg, 5, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  AddOkCancelButtons(ClientArea(), buttons, OKBut, CancelBut);
  OKBut->setDefault(true);
  ClientLayout()->addLayout(buttons);

  // A field converts only while its own radio button is on. The text that ConvertRente writes into
  // the other field fires that field's handler too, but its button is off, so nothing bounces
  // back.
  connect(Edit1, &QLineEdit::textChanged, this, [this]() {
    if (EffRB->isChecked()) ConvertRente();
  });
  connect(Edit2, &QLineEdit::textChanged, this, [this]() {
    if (NomRB->isChecked()) ConvertRente();
  });
  // The number of payouts matters in both directions, so a change converts again from whichever
  // field is chosen.
  connect(AantUitkUD, &QSpinBox::valueChanged, this, [this]() { ConvertRente(); });
  connect(EffRB, &QRadioButton::toggled, this, [this]() { EnableFields(); });
  connect(NomRB, &QRadioButton::toggled, this, [this]() { EnableFields(); });
  connect(DepCB, &QCheckBox::toggled, this, [this]() { EnableDeposit(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this]() { FieldExit(Edit1); });
  connect(Edit2, &QLineEdit::editingFinished, this, [this]() { FieldExit(Edit2); });
  connect(OKBut, &QPushButton::clicked, this, [this]() {
    // The rate typed, in the field chosen: one that is no rate is refused with its name and the
    // window stays; a nominal rate is stored as the effective one it gives.
    const TFormatSettings& fs = session_.Regional.UserFormatSettings;
    const bool nominal = NomRB->isChecked();
    QLineEdit* typed = nominal ? Edit2 : Edit1;
    double rate = 0;
    if (!RVReadRente(StdStr(typed->text()), StdStr((nominal ? NomRB : EffRB)->text()), fs, rate)) {
      typed->setFocus();
      return;
    }
    double eff = rate;
    // The same call as in ConvertRente, with the same text and payout count, so the stored
    // effective rate is the one Edit1 shows.
    if (nominal) ParseNumber(RVConvertRente(StdStr(Edit2->text()), true, AantUitkUD->value(), fs), eff, false, fs);
    rate_.Datum = EnterDate1->DateEntered();
    rate_.RenteEff = static_cast<float>(eff);
    // RenteEff is effective in both cases; this flag remembers which of the two fields the user
    // typed in, so that FormShow can select it again.
    rate_.Effectief = EffRB->isChecked();
    rate_.AantUitk = static_cast<uint16_t>(AantUitkUD->value());
    rate_.Deposito = DepCB->isChecked();
    rate_.DepMaanden = DMRB->isChecked();
    rate_.RenteVrijEinde = RELCB->isChecked();
    rate_.DepPeriode = static_cast<uint8_t>(DepPerUD->value());
    accept();
  });
  // Cancel leaves rate_ as it was given to the constructor, because the fields are copied into it
  // only after OK has accepted the typed rate.
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
  InstallEnterAsTab(this, {EnterDate1, Edit1, Edit2});
  setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

// Fills the fields from rate_. The order matters: the payout count and the effective rate must be
// in place before the field the user last used is selected, since both feed the conversion.
void TVoegRenteToeForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  EnterDate1->SetFixedYear(YearOf(session_.Today()));
  EnterDate1->SetDateEntered(rate_.Datum);
  DepCB->setChecked(rate_.Deposito);
  DepPerUD->setValue(std::max<int>(1, rate_.DepPeriode));
  RELCB->setChecked(rate_.RenteVrijEinde);
  (rate_.DepMaanden ? DMRB : DJRB)->setChecked(true);
  // Called directly because a check box sends toggled only on a change: a rate without a deposit
  // leaves a new DepCB off, and the tagged controls would then stay enabled.
  EnableDeposit();
  // The stored rate is effective, so the effective button goes on first and setting Edit1 below
  // fills Edit2. For a rate with Effectief false, NomRB is then selected with its converted value
  // already in Edit2.
  EffRB->setChecked(true);
  AantUitkUD->setValue(std::clamp<int>(rate_.AantUitk, 1, 12));
  Edit1->setText(QStr(FloatToTextDec(2, rate_.RenteEff, session_.Regional.UserFormatSettings)));
  EnableFields();
  (rate_.Effectief ? EffRB : NomRB)->setChecked(true);
  EnableFields();
  // A last pass from the field now chosen, so that the disabled field agrees with it.
  ConvertRente();
}

void TVoegRenteToeForm::EnableFields() {
  Edit1->setEnabled(EffRB->isChecked());
  Edit2->setEnabled(NomRB->isChecked());
}

void TVoegRenteToeForm::EnableDeposit() {
  SetOrdPropByTag(this, 1, "Enabled", DepCB->isChecked());
}

// Converts the chosen field into the other one. converting_ stops a nested call, because setText
// sends textChanged at once. An empty result leaves the other field as it was, and an equal text
// is not set again, which avoids a needless signal.
void TVoegRenteToeForm::ConvertRente() {
  if (converting_) return;
  converting_ = true;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  const int n = AantUitkUD->value();
  if (NomRB->isChecked()) {
    const std::string out = RVConvertRente(StdStr(Edit2->text()), true, n, fs);
    if (!out.empty() && StdStr(Edit1->text()) != out) Edit1->setText(QStr(out));
  } else if (EffRB->isChecked()) {
    const std::string out = RVConvertRente(StdStr(Edit1->text()), false, n, fs);
    if (!out.empty() && StdStr(Edit2->text()) != out) Edit2->setText(QStr(out));
  }
  converting_ = false;
}

// Checks a rate when its field is left; false means it was refused and the focus goes back. A
// disabled field, or one in a window that is not visible, passes unchecked, so closing the window
// asks nothing.
bool TVoegRenteToeForm::FieldExit(QLineEdit* field) {
  if (!field->isEnabled() || !isVisible()) return true;
  double rate = 0;
  if (RVReadRente(StdStr(field->text()), StdStr((field == Edit2 ? NomRB : EffRB)->text()),
                  session_.Regional.UserFormatSettings, rate))
    return true;
  // The focus is still moving to another widget while editingFinished is handled, so setting it
  // back waits for the event loop. With the field as context the timer lapses if the field is
  // destroyed first.
  QTimer::singleShot(0, field, [field]() { field->setFocus(); });
  return false;
}

RenteRec TVoegRenteToeForm::Answer() const { return rate_; }

// ---- "Renteverloop wijzigen" ------------------------------------------------------------------

TRVEditHeader::TRVEditHeader(QWidget* parent) : QWidget(parent) {
  setObjectName("Image2");
  setAutoFillBackground(false);
}

// The colours are asked from the ribbon host at each call and not kept here, so a repaint picks up
// a changed ribbon colour.
TColor TRVEditHeader::Colour1() const { return RibbonHost().RibGradientColor1(); }
TColor TRVEditHeader::Colour2() const { return RibbonHost().RibGradientColor2(); }

void TRVEditHeader::paintEvent(QPaintEvent*) {
  // A QImage without width or height is null and cannot be painted on.
  if (size().isEmpty()) return;
  QImage picture(size(), QImage::Format_RGB32);
  PaintRibbonImage(picture, Colour1(), Colour2());
  QPainter p(this);
  p.drawImage(0, 0, picture);
}

void TRVEditHeader::FollowColours() {
  // The labels on it stay readable from one end of the gradient to the other: the style's text
  // colour when it stands out on both colours, else black or white, whichever stands out more.
  const TColor c1 = Colour1(), c2 = Colour2();
  // A label may lie over either end of the gradient, so a text colour is worth no more than its
  // lower contrast: 7 on the left and 3 on the right counts as 3.
  const auto worst = [c1, c2](TColor text) { return std::min(ContrastRatio(text, c1), ContrastRatio(text, c2)); };
  // Starts from the header's own palette and not from a label's, so a second call does not build
  // on the colour the first one set. On a tie between black and white, black wins.
  TColor text = FromQColor(palette().color(QPalette::WindowText));
  if (worst(text) < 4.5) text = worst(clBlack) >= worst(clWhite) ? clBlack : clWhite;
  const TSystemColors sys = SystemColorsFromPalette(palette());
  // Reaches the labels that exist at this moment, so it has to run after the constructor has made
  // them; FormShow does so.
  for (QLabel* l : findChildren<QLabel*>()) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ToQColor(text, sys));
    l->setPalette(pal);
  }
  update();
}

// Builds and connects the controls; the history itself is loaded in FormShow. Book, session,
// histories and calendar context are kept as references and must outlive the dialog.
TRVEditForm::TRVEditForm(QWidget* owner, Book& book, const Session& session, TRenteHistories& rentes,
                         const TKalenderContext& kalender, int verloopNr, int bronIndex)
    : TKZStandaardForm(owner, kRVEditTag),
      VerloopNr(verloopNr),
      book_(book),
      session_(session),
      rentes_(rentes),
      kalender_(kalender),
      startNr_(verloopNr),
      bronIndex_(bronIndex) {
  setObjectName("RVEditForm");
  setWindowTitle("Renteverloop wijzigen");
  setProperty("HelpContext", 2800);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  // The header: the account on the ribbon's gradient.
  Image2 = new TRVEditHeader(ClientArea());
  auto* kop = new QHBoxLayout(Image2);
  kop->setContentsMargins(8, 6, 8, 6);
  auto* rekening = new QLabel("Rekening", Image2);
  BronLabel = Named<QLabel>(Image2, "BronLabel");
  SetBold(BronLabel);
  kop->addWidget(rekening);
  kop->addSpacing(12);
  kop->addWidget(BronLabel, 1);
  ClientLayout()->addWidget(Image2);
  auto* top = new QGridLayout;
  ClientLayout()->addLayout(top);
  top->addWidget(new QLabel("Renteverloop", ClientArea()), 1, 0);
  RVCB = Named<QComboBox>(ClientArea(), "RVCB");
  RVCB->setMaxVisibleItems(20);
  top->addWidget(RVCB, 1, 1);
  SpRekNrLabel = Named<QLabel>(ClientArea(), "SpRekNrLabel", "-");
  SpRekNrLabel->setToolTip("Rekening-volgnummer in Kasvolo_Rentes.txt bestand");
  top->addWidget(SpRekNrLabel, 1, 2);
  Button5 = Named<QPushButton>(ClientArea(), "Button5", "Nieuw");
  Button1 = Named<QPushButton>(ClientArea(), "Button1", "Hernoemen");
  Button4 = Named<QPushButton>(ClientArea(), "Button4", "Verwijderen");
  auto* hb = new QHBoxLayout;
  hb->addWidget(Button5);
  hb->addWidget(Button1);
  hb->addWidget(Button4);
  top->addLayout(hb, 1, 3);
  top->addWidget(new QLabel("Opmerking", ClientArea()), 2, 0);
  RemEd = Named<QLineEdit>(ClientArea(), "RemEd");
  RemEd->setMaxLength(255);
  top->addWidget(RemEd, 2, 1, 1, 2);
  SpeedButton3 = Named<QPushButton>(ClientArea(), "SpeedButton3", "...");
  SpeedButton3->setToolTip("Opmerking wijzigen en bijlages toevoegen");
  top->addWidget(SpeedButton3, 2, 3, Qt::AlignLeft);
  DataGrid2 = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, ClientArea()), "DataGrid2");
  // CurrentRate turns a row into a rate by a fixed offset, which holds only while the grid shows
  // the whole course in order.
  DataGrid2->Model().FiltersAllowed = false;
  DataGrid2->Model().AutoRowSelect = true;
  ClientLayout()->addWidget(DataGrid2, 1);
  auto* rates = new QHBoxLayout;
  rates->addWidget(new QLabel("Rente", ClientArea()));
  Button3 = Named<QPushButton>(ClientArea(), "Button3", "&Toevoegen");
  Button6 = Named<QPushButton>(ClientArea(), "Button6", "&Wijzigen");
  Button6->setToolTip("Wijzig rente (Dubbelklikken)");
  Button2 = Named<QPushButton>(ClientArea(), "Button2", "&Verwijderen");
  rates->addWidget(Button3);
  rates->addWidget(Button6);
  rates->addWidget(Button2);
  AddOkCancelButtons(ClientArea(), rates, Button7, Button8, {.ok = "Button7", .cancel = "Button8"});
  ClientLayout()->addLayout(rates);

  // Works on the caller's rate and changes it only after OK, so a cancelled dialog leaves it
  // untouched.
  RenteDialoog = [this](RenteRec& rate) {
    TVoegRenteToeForm dialog(this, session_, kalender_, rate);
    if (dialog.exec() != QDialog::Accepted) return false;
    const RenteRec answer = dialog.Answer();
    // The rate comes back as a Single.
    rate = answer;
    return true;
  };
  // The item data holds the history's number; the index changes with sorting and says nothing
  // about which history it is.
  connect(RVCB, &QComboBox::activated, this, [this](int index) {
    if (filling_ || index < 0) return;
    SelectVerloop(RVCB->itemData(index).toInt());
  });
  connect(RemEd, &QLineEdit::editingFinished, this, [this]() { RemarkLeft(); });
  connect(SpeedButton3, &QPushButton::clicked, this, [this]() {
    std::string text = StdStr(RemEd->text());
    std::string attachmentDir;
    if (EditAttachment(this, text, 255, session_.DataFolder, attachmentDir)) {
      // setText does not send editingFinished, so RemarkLeft is called here to carry the new text
      // into the working course.
      RemEd->setText(QStr(text));
      RemarkLeft();
    }
  });
  connect(Button5, &QPushButton::clicked, this, [this]() { NieuwClick(); });
  connect(Button1, &QPushButton::clicked, this, [this]() { HernoemenClick(); });
  connect(Button4, &QPushButton::clicked, this, [this]() { VerwijderVerloopClick(); });
  connect(Button3, &QPushButton::clicked, this, [this]() { ToevoegenClick(); });
  connect(Button6, &QPushButton::clicked, this, [this]() { WijzigenClick(); });
  connect(Button2, &QPushButton::clicked, this, [this]() { VerwijderRenteClick(); });
  connect(DataGrid2, &TKVGrid::DoubleClicked, this, [this]() { WijzigenClick(); });
  // OK takes the remark over first, since the button can be used by keyboard while the cursor is
  // still in the field, and then writes the working course. Number 0 stands for no history, so
  // there is nothing to write.
  connect(Button7, &QPushButton::clicked, this, [this]() {
    RemarkLeft();
    if (VerloopNr > 0) rentes_.WriteRentes(static_cast<uint16_t>(VerloopNr));
    accept();
  });
  // Cancel skips this last write. Histories handed back earlier, by switching or by making a new
  // one, stay as written in rentes_.
  connect(Button8, &QPushButton::clicked, this, [this]() { reject(); });
  setFixedSize(660, 460);
}

// Shows the account's history. If it has number 12 and the list lacks 12, FillVerloopCombo turns n
// into 0, the warning names 12, and the window opens without a history.
void TRVEditForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  ApplyGridSettings(*DataGrid2, book_.Opties, session_.ValutaMode);
  int n = VerloopNr;
  maxNummer_ = 0;
  FillVerloopCombo(n);
  if (book_.Bronnen.Valid(bronIndex_)) BronLabel->setText(QStr(book_.Bronnen[bronIndex_].Naam));
  if (VerloopNr > 0 && n == 0)
    ShowWarning("Renteverloop met nummer " + std::to_string(VerloopNr) +
                " niet gevonden in het renteverloopbestand \"" + rentes_.FileName() + "\"!");
  // Cleared before the first SelectVerloop, which would otherwise write whatever course rentes_
  // still holds under this number before loading it.
  VerloopNr = 0;
  SelectVerloop(n);
  Image2->FollowColours();
}

void TRVEditForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  // The table's keys count only with the focus on the grid, so a Delete typed in the remark does
  // not remove a rate.
  if (DataGrid2->hasFocus()) RunGridKeyCommand(rateKeys_, event->key(), event->modifiers());
}

// Rebuilds the list and selects history n, setting n to 0 when it is not listed. Also takes the
// highest number in use, from which NieuwClick counts on. filling_ keeps the combo box handler
// quiet meanwhile.
void TRVEditForm::FillVerloopCombo(int& n) {
  filling_ = true;
  RVCB->clear();
  for (const auto& [naam, nr] : RVVerloopList(rentes_)) RVCB->addItem(QStr(naam), nr);
  maxNummer_ = RVMaxNummer(rentes_);
  const int at = RVCB->findData(n);
  RVCB->setCurrentIndex(at);
  if (at < 0) n = 0;
  filling_ = false;
}

// Hands the current course back before GetRentes replaces it; swapping these steps would write the
// new course under the old number.
void TRVEditForm::SelectVerloop(int n) {
  if (VerloopNr > 0) rentes_.WriteRentes(static_cast<uint16_t>(VerloopNr));
  if (rentes_.GetRentes(static_cast<uint16_t>(n))) {
    VerloopNr = n;
  } else {
    VerloopNr = 0;
    // Rates are numbered from 1, so an empty course still has one record, at index 0, that
    // CurrentRate never returns.
    rentes_.Verloop.assign(1, RenteRec{});
    rentes_.RVOpmerking.clear();
    filling_ = true;
    RVCB->setCurrentIndex(RVCB->findData(0));
    filling_ = false;
  }
  RemEd->setText(QStr(rentes_.RVOpmerking));
  RemEd->setToolTip(QStr(BarsToLineBreaks(rentes_.RVOpmerking)));
  SpRekNrLabel->setText(VerloopNr > 0 ? QStr("#" + std::to_string(VerloopNr)) : QString("-"));
  ReFillGrid();
}

// The grid is a copy of the working course, so each change to its rates must be followed by this
// call.
void TRVEditForm::ReFillGrid() {
  FillRVEditGrid(DataGrid2->Model(), rentes_);
  DataGrid2->AutoSizeGrid(true);
  DataGrid2->Invalidate();
}

void TRVEditForm::RemarkLeft() {
  rentes_.RVOpmerking = StdStr(RemEd->text());
  RemEd->setToolTip(QStr(BarsToLineBreaks(rentes_.RVOpmerking)));
}

// Compares with the names as listed plus the name of the working course.
bool TRVEditForm::NaamBestaat(const std::string& naam) const {
  std::vector<std::string> names;
  for (int i = 0; i < RVCB->count(); ++i) names.push_back(StdStr(RVCB->itemText(i)));
  names.push_back(rentes_.RVNaam);
  return RVNaamBestaat(names, naam);
}

// Grid row 2 is rate 1, row 5 is rate 4. The rows above the first rate, and a row past the last
// one, give 0.
int TRVEditForm::CurrentRate() const {
  const int row = DataGrid2->Model().Row;
  const int r = row - 1;
  return r >= 1 && r <= rentes_.VerloopCount() ? r : 0;
}

// Suggests the account's name. Once the name is accepted, the old course is written with its
// remark before the working course is reused for the new one.
void TRVEditForm::NieuwClick() {
  std::string naam = book_.Bronnen.Valid(bronIndex_) ? book_.Bronnen[bronIndex_].Naam : "";
  if (!InputText("Nieuw renteverloop", "Geef een naam voor het nieuwe renteverloop:", naam, 40)) return;
  if (NaamBestaat(naam)) return;
  RemarkLeft();
  if (VerloopNr > 0) rentes_.WriteRentes(static_cast<uint16_t>(VerloopNr));
  // With 7 as the highest number the new history gets 8. Deleting does not lower maxNummer_, so a
  // number is not handed out twice while the window is open.
  VerloopNr = ++maxNummer_;
  SpRekNrLabel->setText(QStr("#" + std::to_string(VerloopNr)));
  rentes_.RVNaam = naam;
  rentes_.Verloop.assign(1, RenteRec{});
  RVCB->addItem(QStr(naam), VerloopNr);
  SortVerloopCombo();
  ReFillGrid();
}

// The new name goes into the working course and the list; it is handed over with the course at the
// next WriteRentes.
void TRVEditForm::HernoemenClick() {
  if (VerloopNr <= 0) return;
  std::string naam = rentes_.RVNaam;
  if (!InputText("Renteverloop hernoemen", "Geef een nieuwe naam voor het nieuwe renteverloop:", naam, 40)) return;
  if (NaamBestaat(naam)) return;
  rentes_.RVNaam = naam;
  // The renamed entry takes its place in the sorted list and stays selected.
  RVCB->setItemText(RVCB->currentIndex(), QStr(naam));
  SortVerloopCombo();
}

// Sorts a copy of names and numbers and refills the box. The selection is found again by number,
// because sorting moves the entries; VerloopNr must therefore already be set.
void TRVEditForm::SortVerloopCombo() {
  std::vector<std::pair<std::string, int>> list;
  for (int i = 0; i < RVCB->count(); ++i) list.emplace_back(StdStr(RVCB->itemText(i)), RVCB->itemData(i).toInt());
  RVSortVerloopList(list);
  filling_ = true;
  RVCB->clear();
  for (const auto& [naam, nr] : list) RVCB->addItem(QStr(naam), nr);
  RVCB->setCurrentIndex(RVCB->findData(VerloopNr));
  filling_ = false;
}

void TRVEditForm::VerwijderVerloopClick() {
  if (VerloopNr <= 0 || !AskConfirmation("Alle rentes worden verwijderd! Wilt u doorgaan?")) return;
  rentes_.DeleteHistory(static_cast<uint16_t>(VerloopNr), book_);
  filling_ = true;
  RVCB->removeItem(RVCB->currentIndex());
  RVCB->setCurrentIndex(RVCB->findData(0));
  filling_ = false;
  // Must be 0 before SelectVerloop runs, which would otherwise write the deleted history back
  // under its number.
  VerloopNr = 0;
  SpRekNrLabel->setText("-");
  SelectVerloop(0);
}

void TRVEditForm::ToevoegenClick() {
  RenteRec rate = RVProposedRate(rentes_, session_.Today());
  if (RenteDialoog(rate)) PutRate(rate, 0);
}

// Edits a copy of the chosen rate, so the course changes only after OK; without a chosen rate
// nothing happens.
void TRVEditForm::WijzigenClick() {
  const int r = CurrentRate();
  if (r == 0) return;
  RenteRec rate = rentes_.Verloop[static_cast<std::size_t>(r)];
  if (RenteDialoog(rate)) PutRate(rate, r);
}

// The old rate goes first, while its index still holds; inserting first could shift it. A changed
// date may move the rate: rate 3 given the earliest date comes back at 1.
void TRVEditForm::PutRate(const RenteRec& rate, int replaces) {
  if (replaces > 0) RVDeleteRente(rentes_, replaces);
  const int at = RVInsertRente(rentes_, rate, static_cast<uint16_t>(VerloopNr));
  ReFillGrid();
  // The reverse of CurrentRate: rate 1 is on row 2.
  DataGrid2->Model().SetCurrentRow(at + 1);
}

void TRVEditForm::VerwijderRenteClick() {
  const int r = CurrentRate();
  if (r == 0) return;
  RVDeleteRente(rentes_, r);
  ReFillGrid();
}

}  // namespace kv
