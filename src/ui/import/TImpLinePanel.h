// The import window's line panel: the fields of the line shown (sources, dates, amount,
// counterparty, code, counter account, imported name and the description the window composes),
// and below them the SEPA fields, the recurring or future transaction found for the line and the
// remark. The panel shows what the import session holds for the line and hands the user's edits
// back to it; what the window does around it (the recognition, the editors, the lists) it asks
// through the links it is given.
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "engine/import/KVImpFormData.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportSession.h"
#include "engine/import/recognition/KVRaadBron.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace kv {

class Book;
class Session;
class TBronBox;
class TBronTreeDropDown;
class TImpFormCalls;

class TImpLinePanel : public QObject {
public:
  struct TLinks {
    // The link "Overschrijvingen" beside a source box: its source and "Van" or "Naar".
    std::function<void(int bron, const std::string& word)> BronLijst;
    // The to-source chosen (it decides what the window's possession command does).
    std::function<void()> NaarBronChanged;
    // A part of the description edited: the window composes the description anew.
    std::function<void()> Edited;
    // Text selected in a description line, the memo, the counter account or the imported name.
    std::function<void(const std::string&)> Selected;
    // The labels "VanBron" (`van`) and "NaarBron", "Relatie" and the imported name clicked.
    std::function<void(bool van, Qt::MouseButton)> BronLabel;
    std::function<void(Qt::MouseButton)> RelatieLabel;
    std::function<void()> NaamLabel;
    // A panel below the fields shown or hidden: the window's height follows.
    std::function<void()> HeightChanged;
  };
  // `fieldsParent`: where the fields go; `panelsParent`: where the three panels below them go
  // (the window places both). `opties`: the window's options (the description boxes).
  TImpLinePanel(Book& book, Session& session, TImportContext& ctx, TImportSession& imp, TImpFormOpties& opties,
                TImpFormCalls& calls, QWidget* form, QWidget* fieldsParent, QWidget* panelsParent, TLinks links);

  // What the session holds for the line shown into the controls, for format `slot`.
  void Show(int slot);
  // The user's edits into the session's fields; the composed description follows.
  void ReadInto(int slot);
  void Clear();
  // The controls format `slot` uses.
  void SetFormatControls(int slot);
  // "Saldo:" and "Karakters in omschrijving:".
  void ShowSaldoAndLength();
  // "Afschrift:": the statements of the list that do not add up, hidden when all do.
  void ShowMismatches();
  // The whole description in the memo (lines of several formats).
  void ShowMemoOnly();
  void ShowSepa(bool on);
  // The description boxes "Code importeren", "Tegenrekening ..." and "Relatie ..." from and into
  // the window's options.
  void ApplyOptions();
  void TakeOptions();
  // "Opmerkingpaneel altijd weergeven": on shows the remark; off hides it unless a remark is
  // being written.
  void ShowOpmPanel(bool on);
  // The height the panels below the fields take, with `spacing` between them.
  int PanelsHeight(int spacing) const;

  // The source boxes listed for `year` (nothing when they list it already); again for the year
  // they list (an editor changed the sources), which it returns.
  void SetBronListsYear(int year);
  int RefillBronLists();
  TImportBronBoxes Boxes() const;
  void SelectBron(bool van, int bron);
  void FillRelatieBox();
  std::string RelatieText() const;
  void SelectRelatie(const std::string& text);
  std::string ImportedName() const;
  // The last car whose fuel is paid to the to-source; 0 for none.
  int AutoVanNaarBron() const;
  bool FocusInBoxes() const;
  bool FocusInMemo() const;

  // The recurring or future transaction found for the line shown, in its panel.
  void ShowAutoOS();
  // The remark field left: its text becomes the line's remark.
  void OpmEdExit();
  void OpmButClick();

  int Jaar = 0;               // the year the source boxes list
  int ControlsSlot = -1;      // the slot the format's controls were last set for
  bool RegelGetoond = false;  // the fields show a line (not cleared)
  int OwnSource = 0;
  bool NoOwnSourceShown = false;

  QLabel *EigenRekLab = nullptr, *SaldoLab = nullptr, *ValutaLab = nullptr, *CodeLabel = nullptr,
         *NaamLabel = nullptr, *KarLab = nullptr, *BelfLabel = nullptr, *TegenRekLabel = nullptr;
  // "Afschrift:": the statements that do not add up.
  QLabel *AfschriftLabel = nullptr, *AfschriftLab = nullptr;
  QLabel *VanBronLabel = nullptr, *NaarBronLabel = nullptr, *RelatieLabel = nullptr;
  TBronBox *VanBronBox = nullptr, *NaarBronBox = nullptr;
  TBronTreeDropDown *VanBronTree = nullptr, *NaarBronTree = nullptr;
  QComboBox* RelatieBox = nullptr;
  QLineEdit *BoekDatumEd = nullptr, *BedragEd = nullptr, *RenteDatumEd = nullptr, *CodeEd = nullptr,
            *TegenRekEd = nullptr, *NaamEd = nullptr, *IncassantEd = nullptr, *MachtigingEd = nullptr,
            *KenmerkEd = nullptr, *OpmEd = nullptr;
  QCheckBox *CodeCB = nullptr, *TegenRekCB = nullptr, *RelatieCB = nullptr, *AutoOrToekOSCB = nullptr;
  QPlainTextEdit* OmschrMemo = nullptr;
  std::array<QLineEdit*, 4> OmsEd{};
  std::array<QCheckBox*, 4> OmsCB{};
  QToolButton* OpmBut = nullptr;
  QWidget *Fields = nullptr, *SepaPanel = nullptr, *AOSPanel = nullptr, *OpmPanel = nullptr;
  QLabel* AOSLabel = nullptr;

private:
  void BuildFields(QWidget* parent);
  void BuildPanels(QWidget* parent);
  void Connect();
  void IncassantIDClick();
  void MachtigingIDClick();
  QColor TextColour() const;

  Book& book_;
  Session& session_;
  TImportContext& ctx_;
  TImportSession& imp_;
  TImpFormOpties& opties_;
  TImpFormCalls& calls_;
  QWidget* form_;
  TLinks links_;
  bool filling_ = false;
};

}  // namespace kv
