// The options window's page "&Weergave" (TOptiesWeergavePage.h).
#include "ui/mainwindow/opties/TOptiesWeergavePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/platform/ODialog.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/mainwindow/KVOptiesDialogs.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

using detail::OptiesLabel;

// Builds the page group by group in a two-column grid and connects the signals last, when each
// widget the handlers touch exists. The handlers call both functions in links without testing
// them, so the caller must fill both.
TOptiesWeergavePage::TOptiesWeergavePage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks,
                                         QWidget* page, TLinks links)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)), links_(std::move(links)) {
  auto* grid = new QGridLayout(page);

  auto* funds = new QGroupBox("Beleggingsfondsbuttons", page);
  auto* fg = new QGridLayout(funds);
  BelfRendCB = Named<QCheckBox>(funds, "BelfRendCB", "Kleurtinten gebruiken om rendement weer te geven");
  BelfMonthsUD = NamedSpin(funds, "BelfMonthsUD", 1, 12);
  BelfPercUD = NamedSpin(funds, "BelfPercUD", 1, 150);
  BelfHintsCB = Named<QCheckBox>(funds, "BelfHintsCB", "Hints tonen met koers en rendement informatie");
  fg->addWidget(BelfRendCB, 0, 0, 1, 2);
  // The two rows start at grid row 1, below the check box in row 0, and so take rows 1 and 2; that
  // is why BelfHintsCB goes in row 3. Another row here means moving BelfHintsCB down too.
  AddGridRows(fg, funds, {{"Maanden", BelfMonthsUD}, {"Percentage", BelfPercUD}}, 1);
  fg->addWidget(BelfHintsCB, 3, 0, 1, 2);
  grid->addWidget(funds, 0, 0);

  auto* hints = new QGroupBox("Hints", page);
  auto* hg = new QVBoxLayout(hints);
  ShowHintsCB = Named<QCheckBox>(hints, "ShowHintsCB", "Algemene hints tonen");
  RekNrHintsCB = Named<QCheckBox>(hints, "RekNrHintsCB", "Rekeningnummerhints tonen");
  BankOnlyCB = Named<QCheckBox>(hints, "BankOnlyCB", "Alleen van bankrekeningen");
  RenteHintsCB = Named<QCheckBox>(hints, "RenteHintsCB", "Rentepercentage en deposito hint");
  for (QCheckBox* b : {ShowHintsCB, RekNrHintsCB, BankOnlyCB, RenteHintsCB}) hg->addWidget(b);
  grid->addWidget(hints, 1, 0);

  auto* markers = new QGroupBox("Buttonmarkers", page);
  auto* kg = new QVBoxLayout(markers);
  InfoMarkerCB = Named<QCheckBox>(markers, "InfoMarkerCB", "Opmerking-markers");
  GroupMarkerCB = Named<QCheckBox>(markers, "GroupMarkerCB", "Bron-, groep-, formule-markers");
  kg->addWidget(InfoMarkerCB);
  kg->addWidget(GroupMarkerCB);
  grid->addWidget(markers, 2, 0);

  auto* general = new QGroupBox("Algemeen", page);
  auto* gg = new QVBoxLayout(general);
  MenuIconsCB = Named<QCheckBox>(general, "MenuIconsCB", "Iconen in popup-menu's tonen");
  StatusbarCB = Named<QCheckBox>(general, "StatusbarCB", "Statusbar tonen");
  StatusBarLeftCB = Named<QCheckBox>(general, "StatusBarLeftCB", "Kasvolo status buttonbar");
  for (QCheckBox* b : {MenuIconsCB, StatusbarCB, StatusBarLeftCB}) gg->addWidget(b);
  grid->addWidget(general, 3, 0);

  auto* days = new QGroupBox("Feestdagen en bijzondere kalenderdagen", page);
  auto* dg = new QVBoxLayout(days);
  FDCalCB = Named<QCheckBox>(days, "FDCalCB", "Weergeven in kalender");
  FDEDCB = Named<QCheckBox>(days, "FDEDCB", "Weergeven in datum invoerveld");
  HolidaysBut = NoDefaultButton(days, "HolidaysBut", "Overige kalenderdagen opties");
  // Asked once, while the page is built; later changes to the answer do not reach the button.
  HolidaysBut->setEnabled(CanEditHolidays());
  dg->addWidget(FDCalCB);
  dg->addWidget(FDEDCB);
  dg->addWidget(HolidaysBut);
  grid->addWidget(days, 0, 1);

  auto* iban = new QGroupBox("IBAN nummers", page);
  auto* ig = new QVBoxLayout(iban);
  IBANCB = Named<QCheckBox>(iban, "IBANCB", "In blokken van 4 karakters weergeven (v.b.: NL12 ABNA 0123 4567 89)");
  ig->addWidget(IBANCB);
  grid->addWidget(iban, 1, 1);

  auto* skin = new QGroupBox("Skin", page);
  auto* sg = new QVBoxLayout(skin);
  SkinCB = Named<QComboBox>(skin, "SkinCB");
  SkinWarning1 = OptiesLabel(
      "Sommige door de gebruiker ingestelde interface kleuren kunnen overschreven worden door het kiezen van een "
      "andere skin. ",
      skin);
  SkinWarning1->setObjectName("SkinWarning1");
  SkinWarning1->setWordWrap(true);
  SkinWarning2 = OptiesLabel("Na het wisselen van skin, kunt u Kasvolo het beste opnieuw opstarten", skin);
  SkinWarning2->setObjectName("SkinWarning2");
  SkinWarning2->setWordWrap(true);
  AdjustTabColorsCB = Named<QCheckBox>(skin, "AdjustTabColorsCB", "Tabelkleuren aanpassen aan skin");
  AdjustGrafColorsCB = Named<QCheckBox>(skin, "AdjustGrafColorsCB", "Grafiekkleuren aanpassen aan skin");
  SkinColorsBut = NoDefaultButton(skin, "SkinColorsBut", "Standaard kleuren vullen met skin kleuren");
  sg->addWidget(SkinCB);
  sg->addWidget(SkinWarning1);
  sg->addWidget(SkinWarning2);
  sg->addWidget(AdjustTabColorsCB);
  sg->addWidget(AdjustGrafColorsCB);
  sg->addWidget(SkinColorsBut);
  // The skin group spans rows 2 and 3, beside the markers and general groups. Row 4 holds no
  // widget and takes the spare height, which keeps the groups together at the top.
  grid->addWidget(skin, 2, 1, 2, 1);
  grid->setRowStretch(4, 1);

  // toggled also fires when code changes the box, so the spin boxes follow it in either case.
  // AdjustTabColorsCB uses clicked instead, which setChecked does not emit, so loading the page
  // does not recolour the tables.
  connect(BelfRendCB, &QCheckBox::toggled, this, [this]() { BelfRendCBClick(); });
  connect(HolidaysBut, &QPushButton::clicked, this, [this]() { HolidaysButClick(); });
  // This signal also fires when code changes the index; ShowSkins blocks it and SkinCBChange tests
  // loading_ for that reason.
  connect(SkinCB, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { SkinCBChange(); });
  connect(AdjustTabColorsCB, &QCheckBox::clicked, this, [this]() { AdjustTabColorsCBClick(); });
  connect(SkinColorsBut, &QPushButton::clicked, this, [this]() { SkinColorsButClick(); });
}

// Fills the widgets from the form values, except the skin list, which ShowSkins fills from the
// program's settings.
void TOptiesWeergavePage::Load(const TOptiesFormValues& v) {
  BelfRendCB->setChecked(v.BelfRendColor);
  BelfMonthsUD->setValue(v.BelfRendColorMonths);
  BelfPercUD->setValue(v.BelfRendColorThresshold);
  // Called directly because toggled fires only on a change: a box that is unchecked and is set to
  // false again emits nothing, and the spin boxes would stay enabled.
  BelfRendCBClick();
  BelfHintsCB->setChecked(v.BelfToonKoersHints);
  ShowHintsCB->setChecked(v.ShowHints);
  RekNrHintsCB->setChecked(v.BronRekeningHints);
  BankOnlyCB->setChecked(v.BankRekHintsOnly);
  RenteHintsCB->setChecked(v.RenteHints);
  InfoMarkerCB->setChecked(v.InfoMarkerOn);
  GroupMarkerCB->setChecked(v.GroupMarkersOn);
  MenuIconsCB->setChecked(v.MenuIcons);
  StatusbarCB->setChecked(v.Statusbar);
  StatusBarLeftCB->setChecked(v.StatusBarLeft);
  FDCalCB->setChecked(v.FeestdagenInKalender);
  FDEDCB->setChecked(v.FeestdagenInDatumveld);
  IBANCB->setChecked(v.IBANFormated);
  AdjustTabColorsCB->setChecked(v.AdjustTabColors);
  AdjustGrafColorsCB->setChecked(v.AdjustGrafColors);
}

// The counterpart of Load: a setting added to one belongs in the other as well. The months and
// percentage are read even while their spin boxes are disabled, so they survive switching the
// colours off. The skin is left out because SkinCBChange has already stored it in the program's
// settings.
void TOptiesWeergavePage::Read(TOptiesFormValues& v) const {
  v.BelfRendColor = BelfRendCB->isChecked();
  v.BelfRendColorMonths = BelfMonthsUD->value();
  v.BelfRendColorThresshold = BelfPercUD->value();
  v.BelfToonKoersHints = BelfHintsCB->isChecked();
  v.ShowHints = ShowHintsCB->isChecked();
  v.BronRekeningHints = RekNrHintsCB->isChecked();
  v.BankRekHintsOnly = BankOnlyCB->isChecked();
  v.RenteHints = RenteHintsCB->isChecked();
  v.InfoMarkerOn = InfoMarkerCB->isChecked();
  v.GroupMarkersOn = GroupMarkerCB->isChecked();
  v.MenuIcons = MenuIconsCB->isChecked();
  v.Statusbar = StatusbarCB->isChecked();
  v.StatusBarLeft = StatusBarLeftCB->isChecked();
  v.FeestdagenInKalender = FDCalCB->isChecked();
  v.FeestdagenInDatumveld = FDEDCB->isChecked();
  v.IBANFormated = IBANCB->isChecked();
  v.AdjustTabColors = AdjustTabColorsCB->isChecked();
  v.AdjustGrafColors = AdjustGrafColorsCB->isChecked();
}

// Clearing, adding items and setting the index would each emit currentIndexChanged and so switch
// the style; the blocker holds the signals back until the method returns.
void TOptiesWeergavePage::ShowSkins() {
  const QSignalBlocker block(SkinCB);
  // Kept as a member because SkinCBChange turns the combo box index back into a skin through this
  // list. Both must hold the same items in the same order.
  skinItems_ = SkinItems(ctx_.program.InstalledStyles);
  SkinCB->clear();
  for (const std::string& item : skinItems_) SkinCB->addItem(QStr(item));
  SkinCB->setCurrentIndex(SkinItemIndex(skinItems_, ctx_.program.Skin));
}

void TOptiesWeergavePage::BelfRendCBClick() {
  BelfMonthsUD->setEnabled(BelfRendCB->isChecked());
  BelfPercUD->setEnabled(BelfRendCB->isChecked());
}

// The dialog works on the book, so both boxes take the book's values afterwards, replacing
// whatever they showed before, however the dialog was closed.
void TOptiesWeergavePage::HolidaysButClick() {
  EditHolidays(form_);
  FDCalCB->setChecked(ctx_.book.Kalender.FeestdagenInKalender != 0);
  FDEDCB->setChecked(ctx_.book.Kalender.FeestdagenInDatumveld != 0);
}

// Applies the chosen skin at once. The order matters: the skin is stored and switched first, then
// the table colours are adapted to the new style, and the samples are told last so that they draw
// the adapted colours.
void TOptiesWeergavePage::SkinCBChange() {
  if (loading_) return;
  ctx_.program.StyleSwitching = true;
  ctx_.program.Skin = SkinOfItem(skinItems_, SkinCB->currentIndex());
  if (ctx_.callUps.SwitchStyle) ctx_.callUps.SwitchStyle(ctx_.program.Skin);
  // ActiveStyleColors reads the form's palette as it is now, so this has to follow SwitchStyle.
  // The flag after the check box state is true for a skin change and false in
  // AdjustTabColorsCBClick.
  AdaptTableColors(ctx_.book.Opties, ctx_.book.Kalender, ActiveStyleColors(), AdjustTabColorsCB->isChecked(), true,
                   WindowsStyle(ctx_.program), ctx_.program.RibGradientColor1, ctx_.program.RibGradientColor2);
  ShowSkinWarnings(true);
  links_.StyleSwitched();
}

// The plain colour comes from the form and not from the labels, so a call with false can undo an
// earlier highlight. Highlighted text is yellow in dark mode and red otherwise.
void TOptiesWeergavePage::ShowSkinWarnings(bool highlighted) {
  QColor colour = form_->palette().color(QPalette::WindowText);
  if (highlighted) colour = ctx_.session.Regional.DarkMode ? QColor(Qt::yellow) : QColor(Qt::red);
  for (QLabel* l : {SkinWarning1, SkinWarning2}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
  }
}

// Runs for ticking as well as unticking, and changes the book's colours at once instead of waiting
// for Read. The style stays the same, so ColoursChanged is enough here.
void TOptiesWeergavePage::AdjustTabColorsCBClick() {
  AdaptTableColors(ctx_.book.Opties, ctx_.book.Kalender, ActiveStyleColors(), AdjustTabColorsCB->isChecked(), false,
                   WindowsStyle(ctx_.program), ctx_.program.RibGradientColor1, ctx_.program.RibGradientColor2);
  links_.ColoursChanged();
}

void TOptiesWeergavePage::SkinColorsButClick() {
  // The fill writes straight into the tables and the book's options, so it asks first; any other
  // answer than yes leaves them untouched.
  if (!AskConfirmation(kFillCustomColorsQuestion)) return;
  FillCustomColorsFromSkin(ctx_.tables, ctx_.book.Opties, ctx_.session.Regional, ctx_.program.RibGradientColor1,
                           ctx_.program.RibGradientColor2);
}

// Builds its system colours from the form's palette on each call, so the result follows a style
// switch. The three values fill TStyleColors by position: theme entries 4, 3 and 0, in that order.
TStyleColors TOptiesWeergavePage::ActiveStyleColors() const {
  const TSystemColors sys = SystemColorsFromPalette(form_->palette());
  const auto& theme = ctx_.session.Regional.ThemeColors;
  return {sys.ColorToRGB(theme[4]), sys.ColorToRGB(theme[3]), sys.ColorToRGB(theme[0])};
}

}  // namespace kv
