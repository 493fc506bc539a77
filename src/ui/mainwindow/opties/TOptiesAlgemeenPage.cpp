// The options window's page "&Algemeen" (TOptiesAlgemeenPage.h).
#include "ui/mainwindow/opties/TOptiesAlgemeenPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KVInternet.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

// A spin box that keeps a number typed outside its range when the focus leaves it, for the
// window's check to refuse with the range, instead of going back to the value it had without a
// word.
class TTypedSpin : public QSpinBox {
public:
  using QSpinBox::QSpinBox;

protected:
  // With an acceptable number the usual spin box handling runs. Otherwise the event goes straight
  // to QWidget, which passes over the step where the spin box puts its text right. On BUTUD, with
  // its range of 5 to 60, a typed 3 therefore still stands there after the focus has moved on, and
  // Read can hand it over as text.
  void focusOutEvent(QFocusEvent* e) override {
    if (hasAcceptableInput()) QSpinBox::focusOutEvent(e);
    else QWidget::focusOutEvent(e);
  }
};

}  // namespace

using detail::OptiesLabel;

// The page is five group boxes: four stacked in the left column and the start-up box beside them.
// The connections are made last, when every control they use exists and has its range, so building
// the page runs no handler. Afterwards Load fills the controls from the form values and Read
// copies them back. The source list's display switches and the command buttons work at once,
// outside that round trip.
TOptiesAlgemeenPage::TOptiesAlgemeenPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks,
                                         QWidget* page, std::function<void()> amountChanged)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)), amountChanged_(std::move(amountChanged)) {
  auto* grid = new QGridLayout(page);

  auto* save = new QGroupBox("Opslaan en back-ups", page);
  auto* sg = new QGridLayout(save);
  AutoBackupCB = Named<QCheckBox>(save, "AutoBackupCB", "Automatisch periodiek opslaan");
  BUTUD = new TTypedSpin(save);
  BUTUD->setObjectName("BUTUD");
  BUTUD->setRange(5, 60);
  MinutenLabel = OptiesLabel("minuten", save);
  BackupConfirmCB = Named<QCheckBox>(save, "BackupConfirmCB", "Bevestiging voor opslaan");
  BackupCB = Named<QCheckBox>(save, "BackupCB", "Maak back-up elke ");
  BUTHUD = NamedSpin(save, "BUTHUD", 1, 4);
  sg->addWidget(AutoBackupCB, 0, 0, 1, 3);
  sg->addWidget(OptiesLabel("Frequentie: elke ", save), 1, 0);
  sg->addWidget(BUTUD, 1, 1);
  sg->addWidget(MinutenLabel, 1, 2);
  sg->addWidget(BackupConfirmCB, 2, 0, 1, 3);
  sg->addWidget(BackupCB, 3, 0);
  sg->addWidget(BUTHUD, 3, 1);
  sg->addWidget(OptiesLabel("maanden", save), 3, 2);
  grid->addWidget(save, 0, 0);

  auto* snap = new QGroupBox("Buttons plaatsen", page);
  auto* ng = new QGridLayout(snap);
  SnapOnCB = Named<QCheckBox>(snap, "SnapOnCB", "Snap AAN");
  XSnapUD = NamedSpin(snap, "XSnapUD", 2, 25);
  YSnapUD = NamedSpin(snap, "YSnapUD", 2, 25);
  AutoScrollCB = Named<QCheckBox>(snap, "AutoScrollCB", "Autoscroll tijdens (ver)plaatsen van buttons");
  ng->addWidget(SnapOnCB, 0, 0);
  ng->addWidget(OptiesLabel("X", snap), 0, 1);
  ng->addWidget(XSnapUD, 0, 2);
  ng->addWidget(OptiesLabel("Y", snap), 0, 3);
  ng->addWidget(YSnapUD, 0, 4);
  ng->addWidget(OptiesLabel("Pixels", snap), 0, 5);
  ng->addWidget(AutoScrollCB, 1, 0, 1, 6);
  grid->addWidget(snap, 1, 0);

  auto* cur = new QGroupBox("Valuta", page);
  auto* cg = new QGridLayout(cur);
  EuroEd = NamedEdit(cur, "EuroEd", 3);
  CharMapBut = NoDefaultButton(cur, "CharMapBut", "...");
  // Hidden, not just disabled, when CharacterMapProgram gives an empty name. It still keeps its
  // place in the grid code below.
  CharMapBut->setVisible(!CharacterMapProgram().empty());
  FlEd = NamedEdit(cur, "FlEd", 3);
  EenEuroEd = Named<QLineEdit>(cur, "EenEuroEd");
  AltCurEd = NamedEdit(cur, "AltCurEd", 15);
  AltCurTekenLabel = OptiesLabel("", cur);
  AltCurTekenLabel->setObjectName("AltCurLabel");
  MaxBedrUD = NamedSpin(cur, "MaxBedrUD", 4, 9);
  MaxBedrEd = Named<QLineEdit>(cur, "MaxBedrEd");
  // The text is derived from the power of ten in MaxBedrUD and the euro symbol, so it must not be
  // typed in. The spin box runs from 4 to 9, that is from 10 to the power 4 (10000) up to 10 to
  // the power 9 (1000000000).
  MaxBedrEd->setReadOnly(true);
  cg->addWidget(OptiesLabel("Euro Teken", cur), 0, 0);
  cg->addWidget(EuroEd, 0, 1);
  cg->addWidget(CharMapBut, 0, 2);
  AddGridRows(cg, cur, {{AltCurTekenLabel, FlEd}, {"1 Euro =", EenEuroEd}}, 1);
  cg->addWidget(AltCurEd, 2, 2);
  cg->addWidget(OptiesLabel("Max. bedrag", cur), 3, 0);
  cg->addWidget(MaxBedrEd, 3, 1, 1, 2);
  cg->addWidget(MaxBedrUD, 3, 3);
  grid->addWidget(cur, 2, 0);

  auto* std = new QGroupBox("Standaard keuzes", page);
  auto* dg = new QGridLayout(std);
  StdBronCB = new TBronBox(std);
  StdBronCB->setObjectName("StdBronCB");
  StdGroupCB = Named<QComboBox>(std, "StdGroupCB");
  AddGridRows(dg, std, {{"Standaard bron", StdBronCB}, {"Standaard groep", StdGroupCB}});
  grid->addWidget(std, 3, 0);

  auto* start = new QGroupBox("Opstarten en vensters", page);
  auto* tg = new QGridLayout(start);
  AutoCheckCB = Named<QCheckBox>(start, "AutoCheckCB",
                                 "Nieuwe Kasvolo versie: Automatische wekelijkse controle tijdens het opstarten. ");
  Button6 = NoDefaultButton(start, "Button6", "Handmatig: Controleer nu");
  ToekOSCB = Named<QCheckBox>(start, "ToekOSCB", "Check Toekomstige overschrijvingen tijdens het opstarten");
  SUSCB = Named<QCheckBox>(start, "SUSCB", "Openingsscherm overslaan");
  LACB = Named<QCheckBox>(start, "LACB", "Laatst geopende boekhouding automatisch openen");
  Button11 = NoDefaultButton(start, "Button11", "Recente bestanden lijst wissen");
  FPNCB = Named<QCheckBox>(start, "FPNCB", "Volledige bestandsnamen weergeven in Recente bestanden lijst");
  Button19 = NoDefaultButton(start, "Button19", "Test internet verbinding");
  InternetLabel = OptiesLabel("", start);
  InternetLabel->setObjectName("InternetLabel");
  IISCB = Named<QCheckBox>(start, "IISCB", "Internet verbinding controle uitschakelen");
  CHMCB = Named<QCheckBox>(start, "CHMCB", "Windows CHM help bestand gebruiken");
  ESCCB = Named<QCheckBox>(start, "ESCCB", "Sluit overzichtvensters met <ESC>");
  ForceSameMonitorCB =
      Named<QCheckBox>(start, "ForceSameMonitorCB", "Vensters altijd op monitor van hoofdscherm weergeven");
  tg->addWidget(AutoCheckCB, 0, 0);
  tg->addWidget(Button6, 0, 1);
  tg->addWidget(ToekOSCB, 1, 0, 1, 2);
  tg->addWidget(SUSCB, 2, 0, 1, 2);
  tg->addWidget(LACB, 3, 0, 1, 2);
  tg->addWidget(FPNCB, 4, 0);
  tg->addWidget(Button11, 4, 1);
  tg->addWidget(IISCB, 5, 0);
  tg->addWidget(Button19, 5, 1);
  tg->addWidget(InternetLabel, 6, 1);
  tg->addWidget(CHMCB, 6, 0);
  tg->addWidget(ESCCB, 7, 0, 1, 2);
  tg->addWidget(ForceSameMonitorCB, 8, 0, 1, 2);
  tg->setRowStretch(9, 1);
  // Spans the four rows of the left column. The stretch on the empty row 4 takes up spare height,
  // so the boxes stay together at the top when the window grows.
  grid->addWidget(start, 0, 1, 4, 1);
  grid->setRowStretch(4, 1);

  // The toggled signal also comes when code changes the box, but not when it is set to the state
  // it already has; Load therefore calls the handler itself as well.
  connect(AutoBackupCB, &QCheckBox::toggled, this, [this]() { AutoBackupCBClick(); });
  connect(CharMapBut, &QPushButton::clicked, this, []() { StartExternalProgram("CHARMAP.EXE", "", "", 1); });
  connect(AltCurEd, &QLineEdit::textChanged, this,
          [this](const QString& text) { AltCurTekenLabel->setText(QStr(kv::AltCurLabel(StdStr(text)))); });
  // The shown amount depends on both the power and the euro symbol, so one handler serves both
  // controls. The text is brought up to date even while the window is being filled; only the call
  // to amountChanged_ waits for a change made outside the filling. That function is called without
  // a test, so the constructor must be given a callable one.
  auto maxChanged = [this]() {
    MaxBedrEd->setText(
        QStr(MaxBedragText(StdStr(EuroEd->text()), MaxBedrUD->value(), ctx_.session.Regional.UserFormatSettings)));
    if (!loading_) amountChanged_();
  };
  connect(MaxBedrUD, qOverload<int>(&QSpinBox::valueChanged), this, maxChanged);
  connect(EuroEd, &QLineEdit::textChanged, this, maxChanged);
  // Marks a choice of the user, which Read needs before it will store a source. FillStdBronCB
  // clears the mark again after each filling.
  StdBronCB->OnChange = [this]() { stdBronChosen_ = true; };
  // These switches say which kinds of source the list shows and how it is sorted. They go directly
  // into the book's options and not through TOptiesFormValues, so Read does not carry them.
  // FillStdBronCB passes the same five fields back to Init, which is how the list comes up the
  // same way next time.
  StdBronCB->OnShowBFBronnenChanged = [this](bool div, bool koers, bool bf, bool kost) {
    TOpties& o = ctx_.book.Opties;
    o.BronListDivBron = div;
    o.BronListKoersBron = koers;
    o.BronlistBelfBron = bf;
    o.BronListKostBron = kost;
    o.BronListSortMode = static_cast<uint8_t>(StdBronCB->Model().SortMode());
  };
  connect(Button6, &QPushButton::clicked, this, [this]() { Button6Click(); });
  // Without a version check of the program the button would do nothing.
  Button6->setEnabled(static_cast<bool>(ctx_.callUps.ManualVersionCheck) ||
                      (Windows() && static_cast<bool>(Windows()->VersionCheck)));
  connect(Button11, &QPushButton::clicked, this, [this]() { Button11Click(); });
  connect(Button19, &QPushButton::clicked, this, [this]() { Button19Click(); });
}

// Most values come from v, but the source and group lists are built from the book and the current
// book year, so ctx_ must already hold the book to be shown. Setting the controls fires their
// change signals, so the handlers connected in the constructor run during this method.
void TOptiesAlgemeenPage::Load(const TOptiesFormValues& v) {
  const TOpties& o = ctx_.book.Opties;
  const TFormatSettings& fs = ctx_.session.Regional.UserFormatSettings;
  AutoBackupCB->setChecked(v.AutoBackup);
  BUTUD->setValue(v.BackupTime);
  BackupConfirmCB->setChecked(v.BackupConfirm);
  // Needed besides the toggled signal: when the box was unchecked and v.AutoBackup is false too,
  // no signal comes, and the fields that depend on it would stay enabled.
  AutoBackupCBClick();
  BackupCB->setChecked(v.MakeBackups);
  BUTHUD->setValue(v.BackupFreq);
  SnapOnCB->setChecked(v.SnapOn);
  XSnapUD->setValue(v.Xsnap);
  YSnapUD->setValue(v.Ysnap);
  AutoScrollCB->setChecked(v.VPAutoScroll);
  FlEd->setText(QStr(v.FlSymbol));
  EuroEd->setText(QStr(v.EuroSymbol));
  EenEuroEd->setText(QStr(v.RateText));
  AltCurEd->setText(QStr(v.AltCurString));
  // Set here as well because textChanged is silent when the new text equals the old one, for
  // instance when both are empty.
  AltCurTekenLabel->setText(QStr(kv::AltCurLabel(v.AltCurString)));
  MaxBedrUD->setValue(v.MaxBedragPower);
  // Same reason as for the label above: if neither the power nor the symbol differs from what the
  // controls held, maxChanged does not run and this text would not be filled.
  MaxBedrEd->setText(QStr(MaxBedragText(v.EuroSymbol, v.MaxBedragPower, fs)));
  FillStdBronCB();
  // Emptied first, so that a second Load does not list the groups twice.
  StdGroupCB->clear();
  for (const std::string& name : StandardGroupItems(ctx_.book, ctx_.session.CurBoekjaar))
    StdGroupCB->addItem(QStr(name));
  // The index counts along the list just filled, so it has to be worked out from the same book and
  // the same book year.
  StdGroupCB->setCurrentIndex(StandardGroupItemIndex(ctx_.book, ctx_.session.CurBoekjaar, o.StandardGroup));
  AutoCheckCB->setChecked(v.AutoCheckNewVersion);
  ToekOSCB->setChecked(v.ToonToekomstigeOS);
  SUSCB->setChecked(v.ShowStartupScreen);
  LACB->setChecked(v.AutoOpenLastFile);
  FPNCB->setChecked(v.FullPathNames);
  IISCB->setChecked(v.IgnoreInternetStatus);
  CHMCB->setChecked(v.CHMHelp);
  ESCCB->setChecked(v.EscCloseOverzicht);
  ForceSameMonitorCB->setChecked(v.ForceSameMonitor);
}

// Writes only the fields this page shows and leaves the rest of v alone, so several pages can fill
// the same values one after another. Standardbron keeps what the caller put in unless the user
// chose a source.
void TOptiesAlgemeenPage::Read(TOptiesFormValues& v) const {
  v.AutoBackup = AutoBackupCB->isChecked();
  v.BackupTime = BUTUD->value();
  // The text goes along with the number because the two can differ. If the box held 30 and the
  // user typed 3, value() still gives 30 while the text is "3"; only the text shows the refused
  // entry.
  v.BackupTimeText = StdStr(BUTUD->cleanText());
  v.BackupConfirm = BackupConfirmCB->isChecked();
  v.MakeBackups = BackupCB->isChecked();
  v.BackupFreq = BUTHUD->value();
  v.SnapOn = SnapOnCB->isChecked();
  v.Xsnap = XSnapUD->value();
  v.Ysnap = YSnapUD->value();
  v.VPAutoScroll = AutoScrollCB->isChecked();
  v.FlSymbol = StdStr(FlEd->text());
  v.EuroSymbol = StdStr(EuroEd->text());
  v.RateText = StdStr(EenEuroEd->text());
  v.AltCurString = StdStr(AltCurEd->text());
  v.MaxBedragPower = MaxBedrUD->value();
  // A list without the stored source shows another; that is no choice of the user.
  if (stdBronChosen_) v.Standardbron = StdBronCB->BronNrSelected();
  // The group goes out by its name and not by its place in the list, whereas Load selects it by
  // index.
  v.StandardGroupName = StdStr(StdGroupCB->currentText());
  v.AutoCheckNewVersion = AutoCheckCB->isChecked();
  v.ToonToekomstigeOS = ToekOSCB->isChecked();
  v.ShowStartupScreen = SUSCB->isChecked();
  v.AutoOpenLastFile = LACB->isChecked();
  v.FullPathNames = FPNCB->isChecked();
  v.IgnoreInternetStatus = IISCB->isChecked();
  v.CHMHelp = CHMCB->isChecked();
  v.EscCloseOverzicht = ESCCB->isChecked();
  v.ForceSameMonitor = ForceSameMonitorCB->isChecked();
}

// The list is emptied, built for the current book year, and only then given to Init with the
// stored source and display switches, since Init has to find its entries there.
void TOptiesAlgemeenPage::FillStdBronCB() {
  const TOpties& o = ctx_.book.Opties;
  StdBronCB->List().clear();
  BuildBronList(ctx_.book, ctx_.session, StdBronCB->List(), ctx_.session.CurBoekjaar);
  StdBronCB->Init(o.Standardbron, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron,
                  o.BronListKostBron);
  // Has to come last: an OnChange raised while the list is being set up would otherwise count as a
  // choice of the user, and Read would then overwrite the stored source.
  stdBronChosen_ = false;
}

// The interval, its label and the confirmation only matter with periodic saving on. The monthly
// back-up has its own switch and is not touched here.
void TOptiesAlgemeenPage::AutoBackupCBClick() {
  const bool on = AutoBackupCB->isChecked();
  BUTUD->setEnabled(on);
  MinutenLabel->setEnabled(on);
  BackupConfirmCB->setEnabled(on);
}

// The window's own check goes before the platform's, in the same order the constructor uses to
// enable the button. A missing check or a result of false leaves everything open. On true the
// options window closes first, as rejected, so it is not accepted with the edits made in it, and
// then the main window is asked to close.
void TOptiesAlgemeenPage::Button6Click() {
  std::function<bool()> check = ctx_.callUps.ManualVersionCheck;
  if (!check && Windows()) check = Windows()->VersionCheck;
  if (!check || !check()) return;
  form_->reject();
  if (ctx_.callUps.CloseMainWindow) ctx_.callUps.CloseMainWindow();
}

// The list is cleared before RecentFilesChanged is called, so whoever listens finds it already
// empty. The message comes last, once the work is done.
void TOptiesAlgemeenPage::Button11Click() {
  ClearRecentFilesList(ctx_.recent, ctx_.session, ctx_.folders.StdDataFolder);
  if (ctx_.callUps.RecentFilesChanged) ctx_.callUps.RecentFilesChanged();
  ShowInformation(kRecentListCleared);
}

// GetConnectionState gives its answer in two parts, the result and the text it fills into kind,
// and the label is made from both. It is called directly from the click, so the window waits until
// it returns.
void TOptiesAlgemeenPage::Button19Click() {
  std::string kind;
  const bool online = GetConnectionState(kind);
  InternetLabel->setText(QStr(InternetTestText(online, kind)));
}

}  // namespace kv
