// The options window's page "Buttons en Werkblad": the look of one book year's worksheet on a
// sample of two group buttons joined by an arrow, stored when another year is chosen and by OK,
// and the design resolution and button width of all years.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/mainwindow/TOptiesFormParts.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

class TNBGroupBut;
class TYearSelector;

// The sample of a book year's worksheet: its background, and an arrow from the bottom middle
// of the second button to the top middle of the first.
class TYearSampleArea : public QWidget {
public:
  explicit TYearSampleArea(QWidget* parent = nullptr);
  TColor Background = clSilver;
  TColor ArrowColor = clBlack;
  TNBGroupBut* First = nullptr;
  TNBGroupBut* Second = nullptr;

protected:
  void paintEvent(QPaintEvent* event) override;
};

class TOptiesButtonsPage : public TOptiesFormPage {
public:
  // `maxBedragPower`: the power of ten of the largest amount "&Algemeen" shows.
  TOptiesButtonsPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page,
                     std::function<int()> maxBedragPower);

  void Load(const TOptiesFormValues& v);
  void Read(TOptiesFormValues& v) const;
  // The year `year` on the page, its look read from the book's tables.
  void ShowYearSample(int year);
  // The sample buttons and area in the look the page holds.
  void ApplySample();
  // What OK stores of the year shown (the controls read first).
  TOptiesYearPage YearPage();

  // The year the page shows, and its sample.
  int ShownYear() const { return shownYear_; }
  const TYearSample& Sample() const { return sample_; }

  TYearSelector* BJYS = nullptr;
  QButtonGroup* MBSRG = nullptr;
  QButtonGroup* SBSRG = nullptr;
  QCheckBox* SunkCB = nullptr;
  QCheckBox* FBWCB = nullptr;
  QSpinBox* XUD = nullptr;
  QSpinBox* YUD = nullptr;
  QRadioButton* NewOnlyRB = nullptr;
  QRadioButton* AllButRB = nullptr;
  QLineEdit* PPIEd = nullptr;
  QSpinBox* ButWidthUD = nullptr;
  QComboBox* ButColorCB = nullptr;
  QPushButton* ButColorBut = nullptr;
  QComboBox* ButFontCB = nullptr;
  QPushButton* ButFontBut = nullptr;
  TYearSampleArea* SampleArea = nullptr;
  TNBGroupBut* SampleBut1 = nullptr;
  TNBGroupBut* SampleBut2 = nullptr;

private:
  void ReadSampleControls();
  void BJYSClick();
  void AllButRBClick();
  void ButColorButClick();
  void ButFontButClick();
  // The colour or font of the year sample's item chosen in `list` (`field` of the sample) changed
  // through `pick`, and the sample shown again.
  template <class V, class Stored>
  void ChangeSampleItem(QComboBox* list, Stored& (*field)(TYearSample&, int), const std::function<bool(V&)>& pick);
  void PPIEdExit();

  std::function<int()> maxBedragPower_;
  int shownYear_ = 0;
  TYearSample sample_;
  bool allButtonsAsked_ = false;
};

}  // namespace kv
