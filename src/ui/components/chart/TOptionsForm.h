// The chart options dialog "Grafiek Opties": twelve pages over working copies of one chart's
// settings and data (TChartOptions). "&OK" copies them into the chart, "&Toepassen" copies them
// and redraws the chart with the dialog left open, Escape, the close box and "&Annuleren" drop
// them. The dialog keeps its own choices (export, print, last page) in "TGrafit.set".
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/components/chart/GrafItOptions.h"
#include "engine/components/controls/HexaColorPicker.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace kv {

class TGrafitBox;

class TOptionsForm : public QDialog {
  Q_OBJECT
public:
  // `box` is the control the chart is shown in ("&Toepassen" redraws it); may be null.
  // `startPage`: the page it opens on when that page is shown (-1: the page the chart's kind
  // calls for). The page "Type" is shown when the chart allows it (ShowTypePage).
  TOptionsForm(TGrafIt& engine, TGrafitBox* box, QWidget* parent = nullptr, int startPage = -1);
  ~TOptionsForm() override;

  // "TGrafit.set" in the form host's chart settings folder.
  static std::string SetFileName();

  TChartOptions Options;
  TGrafitSet Set;
  // The printer "&Print" prints on; the program's printer when unset (tests give a PDF printer).
  QPrinter* Printer = nullptr;
  TCustomColors CustomColors{};

  QTabWidget* PageControl1;
  QPushButton* OKBut;
  QPushButton* AnnulerenBut;
  QPushButton* ToepassenBut;

  // "Type": the twelve buttons, by their tag.
  std::vector<QToolButton*> TypeButtons;
  QToolButton* TypeButton(int tag) const;
  // "Titels"
  std::array<QLineEdit*, 5> TitleEdits{};  // Hoofdtitel, Subtitel, X-as, Linker Y-as, Rechter Y-as
  std::array<QLabel*, 5> DefaultTitleLabels{};
  // "Schaal"
  QPushButton *XAsBut, *LinkerYBut, *RechterYBut, *AutoXYBut, *TipBut;
  QCheckBox *AutomatischCB, *NulpuntCB, *LogCB, *MachtCB, *DatumCB, *SortXCB, *Naar100CB, *UseDateFmtCB,
      *UseTimeFmtCB;
  QSpinBox* MachtEdit;
  QLineEdit *MinEdit, *MaxEdit, *StapEdit, *KleineStapEdit, *DateFmtEdit, *TimeFmtEdit;
  QLabel *DataMinLabel, *DataMaxLabel, *DateHintLabel;
  // "Font"
  std::array<QPushButton*, 6> FontButs{};
  QFontComboBox* FontNameBox;
  QSpinBox* FontSizeEdit;
  QCheckBox *VetCB, *CursiefCB, *OnderstreeptCB, *VertYTitlesCB, *VertXLabelsCB;
  QPushButton* FontColorBut;
  QLabel* FontExample;
  QToolButton *FontsSmallerBut, *FontsLargerBut;
  // "Series"
  QListWidget* SerieList;
  QToolButton *SeriePrevBut, *SerieNextBut;
  QLineEdit* NaamEdit;
  QCheckBox *WeergevenCB, *LijnenCB, *MarkerCB, *MarkeerTaartCB, *XWaardeCB, *YWaardeCB, *LabelCB;
  QComboBox *LijnStijlBox, *MarkerStijlBox, *FitTypeBox, *FitOptieBox;
  QSpinBox *LijnDikteEdit, *MarkerGrootteEdit, *LabelDecEdit;
  QPushButton *LijnKleurBut, *MarkerKleurBut, *RandKleurBut, *VolgordeBut, *ToonFitBut;
  QPushButton *LijnKleurReset, *MarkerKleurReset, *RandKleurReset, *LijnStijlReset, *MarkerStijlReset;
  QRadioButton *LinksAsRB, *RechtsAsRB;
  std::array<QRadioButton*, 5> LabelPosRB{};  // Links, Rechts, Boven, Onder, Binnen
  // "Gridlijnen en assen"
  QCheckBox *HorizontaalCB, *VertikaalCB, *TicksXCB, *TicksYCB, *TicksY2CB;
  QSpinBox *HorDikteEdit, *VertDikteEdit;
  QComboBox *HorStijlBox, *VertStijlBox;
  QPushButton *HorKleurBut, *VertKleurBut;
  // "Legenda"
  std::array<QRadioButton*, 5> LegendRB{};  // Links, Rechts, Onder, Geen, Binnen
  QSpinBox *KolommenEdit, *LegendBovenEdit, *LegendLinksEdit;
  // "Kleuren"
  QComboBox* GradientBox;
  QPushButton *Kleur1But, *Kleur2But, *VensterKleurBut, *RandKleurBut2;
  QCheckBox* VolledigeRandCB;
  QSpinBox* RandDikteEdit;
  // "Taart Opties"
  std::array<QRadioButton*, 4> PieLegendRB{};  // Links, Rechts, Onder, Geen
  QCheckBox *PercentCB, *WaardenCB, *TaartLabelCB, *TaartTotaalCB, *PieXTitleCB, *PieYTitleCB, *SortPieCB;
  QSpinBox *PieDecEdit, *PieTotDecEdit;
  QPushButton* PieVensterKleurBut;
  // "Exporteren"
  QRadioButton *ZwartWitRB, *InKleurRB, *NaarBestandRB, *NaarKlembordRB;
  QSpinBox *HorResEdit, *VertResEdit;
  QCheckBox* VerhoudingCB;
  std::array<QRadioButton*, 5> FormatRB{};  // bmp, wmf, emf, gif, png
  QPushButton *BewaarBut, *OpslaanInstBut, *LadenInstBut, *DataBut;
  // "Print"
  QSpinBox *HoogteEdit, *BreedteEdit, *MargeBovenEdit, *MargeLinksEdit;
  QRadioButton *PortraitRB, *LandscapeRB;
  QCheckBox *SchaalPaginaCB, *PrintZwartWitCB;
  QPushButton *PrintBut, *PrinterInstBut;
  // "Opties"
  QSpinBox *BarBreedteEdit, *OverlapEdit;
  QCheckBox* FitDetailsCB;

  // Fills every control from the copies.
  void Fill();
  // The scale page's axis into the copies.
  void CollectScale();
  // The scale's fields hold numbers where the scale is set by hand (else refused with a word).
  bool ScaleTaken();
  // "&Toepassen".
  void Toepassen();
  // "&Grafiek bewaren" to the file (or the clipboard when empty), as the export page says.
  bool SaveChart(const std::string& fileName);
  // "&Print".
  bool PrintChart();
  // The picture format the export page shows (TChartPictureFormat).
  uint8_t ExportFormat() const;

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

private:
  QWidget* BuildTypePage();
  QWidget* BuildTitelsPage();
  QWidget* BuildSchaalPage();
  QWidget* BuildFontPage();
  QWidget* BuildSeriesPage();
  QWidget* BuildGridPage();
  QWidget* BuildLegendaPage();
  QWidget* BuildKleurenPage();
  QWidget* BuildTaartPage();
  QWidget* BuildExportPage();
  QWidget* BuildPrintPage();
  QWidget* BuildOptiesPage();

  void BindCheck(QCheckBox* c, std::function<bool()> get, std::function<void(bool)> set);
  void BindSpin(QSpinBox* s, std::function<int()> get, std::function<void(int)> set);
  void BindCombo(QComboBox* b, std::function<int()> get, std::function<void(int)> set);
  void BindColor(QPushButton* b, std::function<TColor()> get, std::function<void(TColor)> set);
  void BindRadios(const std::vector<QRadioButton*>& r, std::function<int()> get, std::function<void(int)> set);
  void ShowColor(QPushButton* b, TColor c);
  // A control over one field of a settings record: a check box over a switch, a spin box over
  // a number, a colour button over a colour.
  template <class R, class T>
  void BindField(QCheckBox* c, R& record, T R::*field);
  template <class R, class T>
  void BindField(QSpinBox* s, R& record, T R::*field);
  template <class R>
  void BindField(QPushButton* b, R& record, TColor R::*field);
  // Per-series settings: read from the shown series, written into every selected one.
  template <class T>
  void BindSerieCheck(QCheckBox* c, T TGraphSettings::*table);
  template <class T>
  void BindSerieSpin(QSpinBox* s, T TGraphSettings::*table);
  template <class T>
  void BindSerieColor(QPushButton* b, T TGraphSettings::*table);

  void ChooseAxis(int axis);
  void ShowScale();
  void ShowFont();
  void FillSeriesList();
  void ChooseSerie(int entry);
  void ShowSerie();
  void EnableSeriesControls();
  void ShowPages();
  void OrientationChanged();
  void KeepProportion(bool horizontalChanged);

  const int startPage_;
  TGrafitBox* box_;
  bool filling_ = false;
  std::vector<std::function<void()>> fillers_;
};

// Runs the options dialog over the control's chart on `page` (-1: the page it remembers), as
// the chart window's option commands and the control's owner do; afterwards the chart is
// checked, scaled and drawn again. True when closed with "&OK".
bool ShowChartOptions(TGrafitBox& box, int page, QWidget* parent = nullptr);

}  // namespace kv
