// The options window's page "Buttons en Werkblad" (TOptiesButtonsPage.h).
#include "ui/mainwindow/opties/TOptiesButtonsPage.h"

#include <QButtonGroup>

#include "ui/components/controls/NamedWidgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/storage/YearButtonStyleQt.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

using detail::OptiesItemList;
using detail::OptiesLabel;

namespace {

// The fields are given by position, so their order has to follow the order in TFont.
TFont OptiesFormButtonsToTFont(const FontRecord& f) { return TFont{f.Name, f.Size, f.Color, f.Style}; }

// A sample group button with a few lines, so that every colour of the page shows on it.
void FillSampleButton(TNBGroupBut* b, const char* name, double amount,
                      std::initializer_list<std::pair<const char*, double>> lines) {
  b->SetLine1(name);
  b->SetBedrag(amount);
  b->SetAlwaysExpanded(true);
  for (const auto& [line, value] : lines) b->AddBronLine(line, false, value, false, "", "");
}

}  // namespace

TYearSampleArea::TYearSampleArea(QWidget* parent) : QWidget(parent) {}

void TYearSampleArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const TSystemColors sys = SystemColorsFromPalette(palette());
  TQtCanvas canvas(p, sys);
  canvas.Brush.Color = Background;
  // The background is painted first and over the whole area, also when no buttons are set yet;
  // only the arrow needs both of them.
  canvas.FillRect(TRect{0, 0, width(), height()});
  if (!First || !Second) return;
  const QRect a = Second->geometry();
  const QRect b = First->geometry();
  // Both buttons are children of this area, so their geometry is already in its coordinates.
  // QRect's bottom() is the last row inside the button: one with top 16 and height 100 has bottom
  // 115, so the arrow starts at 116. With the other button's top at 180 it ends at 179, just
  // outside both.
  DrawArrowHead(canvas, a.center().x(), a.bottom() + 1, b.center().x(), b.top() - 1, 13, ArrowColor);
}

// The page keeps the look of one year in sample_, with the year in shownYear_. ShowYearSample
// fills sample_ from the book and sets the controls; ReadSampleControls brings the controls back
// into sample_; ApplySample paints sample_ on the two sample buttons. Colours and fonts have no
// control that holds them and are changed in sample_ directly.
TOptiesButtonsPage::TOptiesButtonsPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks,
                                       QWidget* page, std::function<int()> maxBedragPower)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)), maxBedragPower_(std::move(maxBedragPower)) {
  auto* grid = new QGridLayout(page);
  BJYS = new TYearSelector(ctx_.session.Clock(), page);
  BJYS->setObjectName("BJYS");
  BJYS->setMaximumHeight(26);
  grid->addWidget(OptiesLabel("Boekjaar", page), 0, 0);
  grid->addWidget(BJYS, 0, 1);

  auto styles = [&](const char* title, const char* name, std::initializer_list<const char*> captions) {
    auto* box = new QGroupBox(QString::fromUtf8(title), page);
    box->setObjectName(name);
    auto* l = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    // The ids count from 1 because they are the style numbers stored in the sample: ButtonStyle 2
    // is the second radio button, named MBSRG_2. Putting a caption in between would shift the
    // meaning of stored numbers.
    int id = 1;
    for (const char* caption : captions) {
      auto* rb = new QRadioButton(QString::fromUtf8(caption), box);
      rb->setObjectName(QString("%1_%2").arg(name).arg(id));
      group->addButton(rb, id++);
      l->addWidget(rb);
    }
    return group;
  };
  MBSRG = styles("Buttonstijl", "MBSRG",
                 {"Stijl 1: Originele Kasvolo stijl", "Stijl 2: Afgeronde hoeken", "Stijl 3: Afgeronde hoeken 2"});
  SBSRG = styles("Subbuttonstijl", "SBSRG",
                 {"Stijl 1: Originele Kasvolo stijl", "Stijl 2: Gelijk aan buttonstijl 2",
                  "Stijl 3: Gelijk aan buttonstijl 3", "Stijl 4: Markeren"});
  // The helper returns the button group, not the box around it, so the box is looked up by its
  // object name. These names must stay equal to the ones passed to the helper, or the lookup gives
  // null.
  grid->addWidget(page->findChild<QGroupBox*>("MBSRG"), 1, 0, 1, 2);
  grid->addWidget(page->findChild<QGroupBox*>("SBSRG"), 2, 0, 1, 2);

  SunkCB = Named<QCheckBox>(page, "SunkCB", "Bedragen in verzonken paneel weergeven");
  FBWCB = Named<QCheckBox>(page, "FBWCB", "Vaste breedte bedrag paneel");
  grid->addWidget(SunkCB, 3, 0, 1, 2);
  grid->addWidget(FBWCB, 4, 0, 1, 2);

  auto* sizes = new QGroupBox("Afmetingen Werkblad (max 5000x3000 pixels) ", page);
  auto* sg = new QGridLayout(sizes);
  // Neither size has a change handler, since the sample does not show the sheet's dimensions. A
  // new size reaches sample_ the next time ReadSampleControls runs, at the latest in YearPage or
  // when another year is chosen.
  XUD = NamedSpin(sizes, "XUD", kSheetMinWidth, kSheetMaxWidth, 10);
  YUD = NamedSpin(sizes, "YUD", kSheetMinHeight, kSheetMaxHeight, 10);
  sg->addWidget(XUD, 0, 0);
  sg->addWidget(OptiesLabel("x", sizes), 0, 1);
  sg->addWidget(YUD, 0, 2);
  grid->addWidget(sizes, 5, 0, 1, 2);

  auto* reach = new QGroupBox("Kleur en font wijzigingen (*) gelden voor", page);
  auto* rg = new QVBoxLayout(reach);
  NewOnlyRB = Named<QRadioButton>(reach, "NewOnlyRB", "Nieuwe buttons");
  // The narrower reach is the starting choice. The two radio buttons share one parent, so Qt lets
  // only one be checked and checking either clears the other.
  NewOnlyRB->setChecked(true);
  AllButRB = Named<QRadioButton>(reach, "AllButRB", "Alle buttons in boekjaar");
  rg->addWidget(NewOnlyRB);
  rg->addWidget(AllButRB);
  grid->addWidget(reach, 6, 0, 1, 2);

  auto* all = new QGroupBox("Alle boekjaren", page);
  auto* ag = new QGridLayout(all);
  PPIEd = Named<QLineEdit>(all, "PPIEd");
  ButWidthUD = NamedSpin(all, "ButWidthUD", kButWidthMin, kButWidthMax);
  ag->addWidget(OptiesLabel("Ontwerp resolutie", all), 0, 0);
  ag->addWidget(PPIEd, 0, 1);
  ag->addWidget(OptiesLabel("ppi", all), 0, 2);
  ag->addWidget(OptiesLabel("Standaard buttonbreedte", all), 1, 0);
  ag->addWidget(ButWidthUD, 1, 1);
  grid->addWidget(all, 7, 0, 1, 2);

  ButColorCB = OptiesItemList(page, "ButColorCB", kYearColorItems);
  ButColorBut = NoDefaultButton(page, "ButColorBut", "Wijzig");
  ButFontCB = OptiesItemList(page, "ButFontCB", kYearFontItems);
  ButFontBut = NoDefaultButton(page, "ButFontBut", "Wijzig");
  auto* lists = new QGridLayout;
  lists->addWidget(OptiesLabel("Kleur", page), 0, 0);
  lists->addWidget(ButColorCB, 0, 1);
  lists->addWidget(ButColorBut, 0, 2);
  lists->addWidget(OptiesLabel("Font", page), 1, 0);
  lists->addWidget(ButFontCB, 1, 1);
  lists->addWidget(ButFontBut, 1, 2);
  grid->addLayout(lists, 0, 2, 1, 2);

  SampleArea = new TYearSampleArea(page);
  SampleArea->setObjectName("SampleArea");
  SampleArea->setMinimumSize(380, 330);
  SampleBut2 = new TNBGroupBut(SampleArea);
  SampleBut2->setObjectName("SampleBut2");
  SampleBut1 = new TNBGroupBut(SampleArea);
  SampleBut1->setObjectName("SampleBut1");
  // High colours when the screen shows more than 256 colours.
  const bool highColors = !page->screen() || page->screen()->depth() > 8;
  SampleBut1->SetUseHighColors(highColors);
  SampleBut2->SetUseHighColors(highColors);
  // The lines add up to the amount shown on each button: 2150.75 - 220.5 = 1930.25 here, and
  // -385.8 - 30 + 0 = -415.8 on the next. Change them together.
  FillSampleButton(SampleBut2, "Bankrekeningen", 1930.25, {{"Betaalrekening", 2150.75}, {"Creditcard", -220.5}});
  FillSampleButton(SampleBut1, "Huishouden", -415.8, {{"Boodschappen", -385.8}, {"Kleding", -30}, {"Cadeaus", 0}});
  SampleBut2->move(20, 16);
  SampleBut1->move(170, 180);
  // The arrow runs from Second to First, so the upper button, SampleBut2, has to be Second. The
  // area does not paint an arrow until both are set.
  SampleArea->First = SampleBut1;
  SampleArea->Second = SampleBut2;
  grid->addWidget(SampleArea, 1, 2, 7, 2);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(3, 1);

  BJYS->OnClick = [this]() { BJYSClick(); };
  // Takes the controls into sample_ and repaints. While loading_ is set nothing is read, because
  // the controls may then hold a mixture of the old and the new year.
  auto changed = [this]() {
    if (loading_) return;
    ReadSampleControls();
    ApplySample();
  };
  connect(MBSRG, &QButtonGroup::idClicked, this, changed);
  connect(SBSRG, &QButtonGroup::idClicked, this, changed);
  connect(SunkCB, &QCheckBox::clicked, this, changed);
  connect(FBWCB, &QCheckBox::clicked, this, changed);
  connect(AllButRB, &QRadioButton::clicked, this, [this]() { AllButRBClick(); });
  connect(ButColorBut, &QPushButton::clicked, this, [this]() { ButColorButClick(); });
  connect(ButFontBut, &QPushButton::clicked, this, [this]() { ButFontButClick(); });
  // Checked when the user presses Enter or leaves the field, not at every key, since a half-typed
  // number would give a warning too early.
  connect(PPIEd, &QLineEdit::editingFinished, this, [this]() { PPIEdExit(); });
}

// Fills only the two values that hold for all book years. The look of a single year comes through
// ShowYearSample.
void TOptiesButtonsPage::Load(const TOptiesFormValues& v) {
  PPIEd->setText(QStr(v.DesignPPIText));
  ButWidthUD->setValue(v.DefButWidth);
}

void TOptiesButtonsPage::Read(TOptiesFormValues& v) const {
  v.DesignPPIText = StdStr(PPIEd->text());
  v.DefButWidth = ButWidthUD->value();
}

// Reading the controls first is what brings in the sheet sizes, which have no handler of their
// own. Year is 0 when the page shows a year outside the tables.
TOptiesYearPage TOptiesButtonsPage::YearPage() {
  ReadSampleControls();
  TOptiesYearPage yearPage;
  yearPage.Year = shownYear_;
  yearPage.Sample = sample_;
  yearPage.AllButtons = AllButRB->isChecked();
  return yearPage;
}

void TOptiesButtonsPage::ShowYearSample(int year) {
  // The flag is shared with the window, so its old value is kept and put back. If the window is
  // itself being filled, clearing it here would let handlers run too early.
  const bool wasLoading = loading_;
  loading_ = true;
  const Book& book = ctx_.book;
  // 0 stands for a year without a place in the tables; BJYSClick stores nothing for it. The sample
  // is still loaded for the year asked for.
  shownYear_ = IsTableYear(year) ? year : 0;
  sample_ = LoadYearSample(book.Opties, ctx_.tables, year);
  // The selector gets its limits before the year itself, and only when the book's first year is a
  // table year and its last is not earlier.
  if (IsTableYear(book.FirstBoekjaar) && book.LastBoekjaar >= book.FirstBoekjaar) {
    BJYS->SetStartYear(book.FirstBoekjaar);
    BJYS->SetEndYear(book.LastBoekjaar);
  }
  BJYS->SetYearsel(year);
  // A style number without a radio button gives null here, and the marks then stay as they are.
  if (QAbstractButton* b = MBSRG->button(sample_.Style.ButtonStyle)) b->setChecked(true);
  if (QAbstractButton* b = SBSRG->button(sample_.Style.SubButtonStyle)) b->setChecked(true);
  SunkCB->setChecked(sample_.Style.Line2Sunken);
  FBWCB->setChecked(sample_.Style.FixedBedragWidth);
  XUD->setValue(sample_.Sheet.Breedte);
  YUD->setValue(sample_.Sheet.Hoogte);
  loading_ = wasLoading;
  // Called after the flag is restored and regardless of its value, because the sample buttons must
  // follow the new sample_ even while the window is being filled.
  ApplySample();
}

void TOptiesButtonsPage::ReadSampleControls() {
  // checkedId is -1 when no radio button is checked; the style already in sample_ is then kept
  // instead of being overwritten with a meaningless number.
  if (MBSRG->checkedId() > 0) sample_.Style.ButtonStyle = static_cast<uint8_t>(MBSRG->checkedId());
  if (SBSRG->checkedId() > 0) sample_.Style.SubButtonStyle = static_cast<uint8_t>(SBSRG->checkedId());
  sample_.Style.Line2Sunken = SunkCB->isChecked();
  sample_.Style.FixedBedragWidth = FBWCB->isChecked();
  sample_.Sheet.Breedte = static_cast<uint16_t>(XUD->value());
  sample_.Sheet.Hoogte = static_cast<uint16_t>(YUD->value());
}

void TOptiesButtonsPage::ApplySample() {
  // Asked anew at every call, so calling ApplySample is enough after a change of the largest
  // amount. A power of 6 gives 1000000.
  const double maxBedrag = std::pow(10.0, maxBedragPower_());
  for (TNBGroupBut* b : {SampleBut1, SampleBut2}) {
    // All settings of a button go between BeginUpdate and EndUpdate so that they are taken as one
    // change; each BeginUpdate needs its EndUpdate.
    b->BeginUpdate();
    ApplyYearButtonStyle(*b, sample_.Style);
    b->SetFixedBedragWidth(sample_.Style.FixedBedragWidth);
    b->SetLine1Font(OptiesFormButtonsToTFont(sample_.NameFont));
    b->SetBronLinesFont(OptiesFormButtonsToTFont(sample_.SubFont));
    b->SetMaxBedrag(maxBedrag);
    // The currency symbols and rate come from the running settings, not from the edit boxes of the
    // other page.
    b->SetValutaSettings(ctx_.run.EuroSymbol, ctx_.run.OldValutaSymbol, ctx_.run.GuldenRate);
    b->SetFormatSettings(ctx_.session.Regional.UserFormatSettings);
    b->EndUpdate();
    b->update();
  }
  SampleArea->Background = sample_.Style.BackgroundColor;
  SampleArea->ArrowColor = sample_.Style.ArrowColor;
  SampleArea->update();
}

// The order matters: ShowYearSample overwrites sample_ and shownYear_, so the year being left is
// read and stored first. Going from 2023 to 2024 stores the sample under 2023 and then loads 2024.
// A click on the year already shown does nothing, which keeps unsaved changes on the page.
void TOptiesButtonsPage::BJYSClick() {
  const int chosen = BJYS->Yearsel();
  if (chosen == shownYear_) return;
  ReadSampleControls();
  if (shownYear_ != 0) StoreYearSample(ctx_.book, ctx_.tables, sample_, shownYear_, AllButRB->isChecked());
  ShowYearSample(chosen);
}

// The question comes once in the life of the page, at the first click, whatever the answer. On a
// no, checking NewOnlyRB also clears AllButRB; a later click on AllButRB is then accepted without
// asking.
void TOptiesButtonsPage::AllButRBClick() {
  if (allButtonsAsked_) return;
  allButtonsAsked_ = true;
  if (!AskConfirmation(kAllButtonsQuestion)) NewOnlyRB->setChecked(true);
}

// The place in the list is the item number given to field, which returns a reference into sample_.
// The value is copied into a V, which may be another type than the stored one, and pick changes
// only that copy. When pick returns false, or no item is selected, the item keeps its colour or
// font and nothing is repainted.
template <class V, class Stored>
void TOptiesButtonsPage::ChangeSampleItem(QComboBox* list, Stored& (*field)(TYearSample&, int),
                                          const std::function<bool(V&)>& pick) {
  const int item = list->currentIndex();
  if (item < 0) return;
  ReadSampleControls();
  V value = field(sample_, item);
  if (!pick(value)) return;
  field(sample_, item) = value;
  ApplySample();
}

// The list and the accessor belong together: the order of kYearColorItems has to match the numbers
// YearSampleColor takes, or the wrong colour would change. The same holds for the fonts below.
void TOptiesButtonsPage::ButColorButClick() { ChangeSampleItem(ButColorCB, YearSampleColor, pick_.Color); }

void TOptiesButtonsPage::ButFontButClick() { ChangeSampleItem(ButFontCB, YearSampleFont, pick_.Font); }

// Only warns: the parsed number is dropped and the text stays in the field. Read passes that text
// on unchanged.
void TOptiesButtonsPage::PPIEdExit() {
  uint16_t ppi = 0;
  if (!DesignPPIFromText(StdStr(PPIEd->text()), ppi)) ShowWarning(kDesignPPIWarning);
}

}  // namespace kv
