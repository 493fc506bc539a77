// The small dialogs of the consumption window: "Locaties" (locations and their consumptions),
// "Verbruik" (one consumption's settings) and the readings of one day. Thin over the rules of
// engine/consumption (KVGLWBeheer, KVGLWVerbruik); every change goes into the book at once and
// the book's channel tells the windows that show it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <vector>

#include "engine/consumption/KVGLWBeheer.h"
#include "engine/consumption/KVGLWImport.h"
#include "engine/consumption/KVGLWVerbruik.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TKZStandaardForm.h"

namespace kv {

inline constexpr int kEditWoningTag = 81;
inline constexpr int kEditGLWTypeTag = 31;

// "Verbruik": the settings of one consumption. OK stores only when every field is valid; a
// field that is no number keeps the dialog open with the focus on that field.
class TEditGLWTForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TEditGLWTForm(QWidget* owner, Book& book, Session& session, WGLWType& type, bool nieuw);

  QLineEdit* OmschrEd = nullptr;
  QComboBox* TypeRG = nullptr;  // "Groep"
  QLineEdit* Eenheid1Ed = nullptr;
  QLineEdit* Eenheid2Ed = nullptr;
  QLineEdit* FactorEd = nullptr;
  QSpinBox* StandDec = nullptr;
  QSpinBox* Eenheid1Dec = nullptr;
  QSpinBox* Eenheid2Dec = nullptr;
  QLineEdit* BedragEd = nullptr;
  QPushButton* EuroFlBut = nullptr;  // the price's currency: switches the input currency
  QComboBox* WTCB = nullptr;  // "Afhankelijk van"
  QCheckBox* ICCB = nullptr;
  QLineEdit* VoorschotEd = nullptr;
  QDateEdit* VoorschotEnterDate = nullptr;  // "- Startdatum" of the advance
  QCheckBox* ClosedCB = nullptr;
  QLineEdit* Gasm3KwhEd = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

private:
  void TypeChanged(int item);
  void OKClick();
  void EuroFlButClick();

  QFormLayout* form_ = nullptr;

  Book& book_;
  Session& session_;
  WGLWType& type_;
  bool nieuw_;
};

// "Locaties": create, rename, delete and step through locations; their consumptions.
class TEditWoningForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `woningIndex`: the location shown first; -1 starts with the question for a new one.
  TEditWoningForm(QWidget* owner, Book& book, Session& session, int woningIndex);

  int WoningIndex() const { return woningIndex_; }

  QComboBox* OmschrComboBox = nullptr;
  QLineEdit* OmschrEd = nullptr;
  QLineEdit* Overige1Ed = nullptr;
  QLineEdit* Overige2Ed = nullptr;
  QLineEdit* GrDEd = nullptr;
  QCheckBox* GrDGCB = nullptr;
  QCheckBox* GrDWCB = nullptr;
  QListWidget* GLWTLB = nullptr;
  QPushButton* AddBtn = nullptr;   // "Nieuw" consumption
  QPushButton* BitBtn2 = nullptr;  // "Wijzigen"
  QPushButton* BitBtn1 = nullptr;  // "Verwijderen"
  QPushButton* CloseBut = nullptr; // "Afsluiten"
  QPushButton* NieuwBut = nullptr;
  QPushButton* DelBut = nullptr;
  QPushButton* PrevBut = nullptr;
  QPushButton* NextBut = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

  void NieuweLocatie();
  void NieuwVerbruik();

protected:
  void FormShow() override;

private:
  void FillBox();
  void ShowWoning();
  bool StoreShown();
  void ChooseWoning(int boxItem);
  void DeleteWoningClick();
  void WijzigVerbruik();
  void DeleteVerbruik();
  void SluitVerbruik();
  std::vector<int> typeIndices_;

  Book& book_;
  Session& session_;
  int woningIndex_;
  int startIndex_;
  bool filling_ = false;
};

// The readings of one day for all consumptions of a location: new ("Nieuwe
// verbruiksgegevens") or changed ("Verbruiksgegevens wijzigen").
class TMeterstandenform : public TKZStandaardForm {
  Q_OBJECT
public:
  // `kalender`: the calendar the date field's button opens (none: the book's own clock and format).
  TMeterstandenform(QWidget* owner, Book& book, Session& session, int woningnummer, bool wijzig, TDateTime datum,
                    const TKalenderContext* kalender = nullptr);

  const TGLWInvoer& Invoer() const { return invoer_; }

  // The program's date field: a date is typed whole, in the user's order, and a date it cannot
  // take is refused with its message.
  TEnterdate* DatumEd = nullptr;
  struct TRij {
    QLineEdit* Stand = nullptr;
    QLineEdit* Prijs = nullptr;
    QLineEdit* Vast = nullptr;
    QCheckBox* Nieuw = nullptr;
    QPushButton* Opmerking = nullptr;  // "Opmer- king": pressed while the reading has a remark
  };
  std::vector<TRij> Rijen;
  QPushButton* OKBut = nullptr;
  QPushButton* VolgendeBut = nullptr;  // result Yes
  QPushButton* CancelBut = nullptr;
  QPushButton* CalcBut = nullptr;  // the calculator on the reading field last left
  // The reading field the focus last left; null while none was left.
  QLineEdit* LaatsteVeld = nullptr;

  static constexpr int kVolgende = 2;  // the result of "OK en &volgende"

  // The user switched a row's "Nieuwe meter" box: on asks the start reading of the new meter.
  void NieuweMeterClick(std::size_t row);
  void OpmerkingClick(std::size_t row);
  void CalcButClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowDay();
  void ShowRemark(std::size_t row);
  void DateChanged();
  // The day the field's text reads; 0 when it reads none.
  TDateTime FieldDate() const;
  // The date typed in the field, taken as the field is left; false (the field focused again) when
  // the field refused it.
  bool TakeTypedDate();
  bool Store();

  Book& book_;
  Session& session_;
  TGLWInvoer invoer_;
  bool dateRefused_ = false;  // the date field was last left with a date it could not take
};

// "Verbruikgegevens importeren": the file, the consumption it holds, the separator (or a
// supplier's day export) and the currency of its amounts. OK only with a file that exists and a
// consumption chosen. In its car mode (the car window's import of refuellings) the box lists the
// cars, the first one chosen, and a supplier's export is not offered.
class TImportGLWForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TImportGLWForm(QWidget* owner, const Book& book, int woningnummer);
  static constexpr struct TAutoModus {} kAutoModus{};
  TImportGLWForm(QWidget* owner, const Book& book, TAutoModus);

  QLineEdit* ImpBestEd = nullptr;
  QPushButton* ZoekBut = nullptr;  // "Bestand zoeken"
  QLabel* AutoLabel = nullptr;     // "Verbruiksoort"
  QComboBox* AutoCB = nullptr;     // the consumptions of the location
  QRadioButton* KommaRB = nullptr;
  QRadioButton* PuntkommaRB = nullptr;
  QRadioButton* TabRB = nullptr;
  QRadioButton* EnecoRB = nullptr;  // "Eneco CSV": a supplier's day export
  QRadioButton* GuldenRB = nullptr;  // amounts in guilders
  QRadioButton* EuroRB = nullptr;    // amounts in euro (the start)
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

  int GekozenVerbruik() const;  // id; in car mode the number of the car
  char Scheidingsteken() const;
  bool Euro() const { return EuroRB->isChecked(); }

private:
  TImportGLWForm(QWidget* owner, const Book& book, bool autoModus, int woningnummer);
  void OKClick();
  std::vector<int> types_;
  bool autoModus_ = false;
};

// "Verbruikgegevens kopiëren/verplaatsen": the target location and consumption, copy or move.
class TMoveGLWform : public TKZStandaardForm {
  Q_OBJECT
public:
  TMoveGLWform(QWidget* owner, const Book& book, const std::string& vanVerbruik, const std::string& vanWoning);

  int NaarWoning = 0;    // index in Woningen, 0 none
  int NaarVerbruik = 0;  // index in GLWTypes, 0 none
  bool Kopieren = false;

  QComboBox* LocCB = nullptr;
  QComboBox* GLWTLB = nullptr;
  QPushButton* KopieerBut = nullptr;
  QPushButton* VerplaatsBut = nullptr;
  QPushButton* CancelBut = nullptr;

private:
  void LocChosen();
  const Book& book_;
};

// "Eneco verbruikgegevens importeren": a consumption for each register of a supplier's day
// export, and the thinning.
class TEnecoImpForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TEnecoImpForm(QWidget* owner, const Book& book, int woningnummer, const std::vector<std::string>& registers,
                const TEnecoKeuze& keuze);

  TEnecoKeuze Keuze() const;

  std::vector<QComboBox*> RegisterCB;  // one per register: "" (none) and the location's consumptions
  QComboBox* FilterRG = nullptr;       // "per 3 dagen", "per week", "per 2 weken", "per 4 weken"
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

private:
  TEnecoKeuze keuze_;
};

}  // namespace kv

