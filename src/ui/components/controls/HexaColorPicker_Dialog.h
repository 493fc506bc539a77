// The program's colour dialog "Selecteer een kleur": the hexagon picker, the current and the new
// colour with their descriptions, the 16 standard colours, and an optional preview of the colour
// in use. SelectColor and SelectColorWithPreview run it.
#pragma once

#include <QDialog>

#include "engine/components/controls/HexaColorPicker.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

class THexaColorPicker;

// What the colour dialog opens on: the colour in use and the standard colours; with Preview the
// colours the preview shows around it (system colours allowed), the picked colour being the
// background (EditBackground) or the colour of the first demo text.
struct TColorDialogStart {
  TColor Color = clBlack;
  TCustomColors Custom{};
  bool Preview = false;
  bool EditBackground = false;
  TColor Background = clBlack;
  TColor Text1 = clBlack;
  TColor Text2 = clBlack;
  TColor Text3 = clBlack;
};

class TColorDialogForm : public QDialog {
  Q_OBJECT
public:
  explicit TColorDialogForm(const TColorDialogStart& start, QWidget* centreOn = nullptr);

  TColorDialogState State;

  THexaColorPicker* HexaColorPicker1;
  QLabel* hcolCaption;  // "Huidige kleur ↓"
  QLabel* hcol;
  QLabel* HColLabel;
  QLabel* ncolCaption;  // "Nieuwe kleur ↑"
  QLabel* NCol;
  QLabel* ncollabel;
  QLabel* NearestLabel;  // "Dichtsbijzijnde kleur geselecteerd"
  QListWidget* ColorList;
  QWidget* PreviewPanel;
  QLabel* Demo1;
  QLabel* Demo2;
  QLabel* Demo3;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  // Fills the controls from State (what showing the dialog does).
  void ShowState();

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void PickerChanged(TColor color);
  void RefreshList();
  void ShowPreview();

  QWidget* centreOn_ = nullptr;
};

// Runs the colour dialog on `color`: true with the new colour on OK. The standard colours are
// taken from `custom` and, OK or not, written back as the dialog's list holds them at closing.
bool SelectColor(TColor& color, TCustomColors& custom, QWidget* centreOn = nullptr);
// The same on a button's stored colour `kleur` (kept without its top byte): true when OK changed it.
bool SelectButtonColor(int32_t& kleur, TCustomColors& custom, QWidget* centreOn);
// The same with a preview of the colour in use: a panel in `background` with "Demo kleur 1" in
// `text1` and, with `editBackground`, "Demo kleur 2" and "Demo kleur 3"; the chosen colour
// becomes the panel's background (editBackground) or the colour of "Demo kleur 1".
bool SelectColorWithPreview(TColor& color, TColor background, TColor text1, TColor text2, TColor text3,
                            bool editBackground, TCustomColors& custom, QWidget* centreOn = nullptr);

}  // namespace kv
