// "Boekjaren bewerken": the window in which the user adds a book year in front of the first or
// after the last, deletes book years at either end, and closes the years up to a chosen one
// against changes. It only collects the choices; AddBoekjaar and DeleteBoekjaren do the work.
#pragma once

#include <functional>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/storage/KVBookFile.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace kv {

class TYearSelector;

// What the window asks of the main window; without a main window nothing follows.
class TBoekjarenCallUps {
public:
  virtual ~TBoekjarenCallUps() = default;
  // After a year was added or deleted: the year tabs refilled and the year shown.
  virtual void ShowYear(int /*year*/) {}
  // After OK: the year tabs refilled (their lock signs).
  virtual void FillYearTabs() {}
};

class TNewYearForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `page` the tab it opens on (0..2; another number opens the first).
  TNewYearForm(Book& book, Session& session, TBoekjarenCallUps& callUps, int page = 0,
               QWidget* owner = nullptr);

  // The range "&Verwijderen" deleted last.
  int DelFromYear = 0;
  int DelToYear = 0;

  // Bottom bar.
  QPushButton* Button1 = nullptr;  // "&Sluiten"
  QPushButton* OKBut = nullptr;
  QPushButton* DelBut = nullptr;
  QPushButton* AddBut = nullptr;
  QTabWidget* PageControl1 = nullptr;
  // "Toevoegen".
  QWidget* TabSheet1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QCheckBox* CheckBox7 = nullptr;
  QCheckBox* AutoNewYearCB = nullptr;
  // "Verwijderen".
  QWidget* TabSheet2 = nullptr;
  QLabel* Label3 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QSpinBox* TotUD = nullptr;  // its field is "totjaar1"
  QRadioButton* RadioButton4 = nullptr;
  QSpinBox* VanUD = nullptr;  // its field is "Totjaar2"
  QLabel* Totlabel = nullptr;
  // "Afsluiten".
  QWidget* TabSheet3 = nullptr;
  QLabel* Label7 = nullptr;
  QCheckBox* CYCB = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label5 = nullptr;
  TYearSelector* YS = nullptr;
  QCheckBox* SCB = nullptr;

protected:
  void FormShow() override;

private:
  void ShowYears();
  void PageControl1Change();
  void RadioButton1Click();
  void RadioButton3Click();
  void TabSheet3Show();
  void AddbutClick();
  void DelButClick();
  void AutoNewYearCBClick();
  void OKButClick();
  void CYCBClick();

  Book& book_;
  Session& session_;
  TBoekjarenCallUps& callUps_;
};

// Opens the window on page 0 (add), 1 (delete) or 2 (close years) after hiding the floating
// windows. Nothing follows the window: a year added or deleted is shown through ShowYear, and
// the main window's commands follow the year shown.
void ShowBoekjaren(Book& book, Session& session, int page, TBoekjarenCallUps& callUps,
                   QWidget* owner = nullptr);

}  // namespace kv
