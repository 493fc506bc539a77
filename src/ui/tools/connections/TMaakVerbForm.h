// The window "Maak Verbinding": makes a connection from a source or group to a source or group
// of one book year, and closes or stays open for the next one.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace kv {

class TBronBox;

// The two sides the window starts on: an end of 1 or more is a source; otherwise the side
// starts on "Groep" with the group VanGroep (NaarGroep).
struct TMaakVerbStart {
  int Van = 0;
  int Naar = 0;
  int VanGroep = 0;
  int NaarGroep = 0;
};

class TMaakVerbForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TMaakVerbForm(QWidget* owner, Book& book, const Session& session, int year, const TMaakVerbStart& start);

  QRadioButton* VanBronRB = nullptr;
  QRadioButton* VanGroepRB = nullptr;
  TBronBox* VanBronBox = nullptr;
  QComboBox* VanGroepCB = nullptr;
  QRadioButton* NaarBronRB = nullptr;
  QRadioButton* NaarGroepRB = nullptr;
  TBronBox* NaarBronBox = nullptr;
  QComboBox* NaarGroepCB = nullptr;
  QPushButton* OKBut = nullptr;    // "&OK en sluiten"
  QPushButton* Button1 = nullptr;  // "OK en &volgende"
  QPushButton* CancelBut = nullptr;

  // The end points the two sides choose now (see VerbindingEnd).
  int VanEnd() const;
  int NaarEnd() const;

protected:
  void FormShow() override;

private:
  void VanGroepRBClick();
  void MakeConnection();
  int SideEnd(const QRadioButton* bron, const TBronBox* bronBox, const QComboBox* groepBox) const;
  void Preset(int end, int groep, QRadioButton* bron, QRadioButton* groepRB, TBronBox* bronBox,
              QComboBox* groepBox);

  Book& book_;
  const Session& session_;
  int year_;
  const TMaakVerbStart start_;
};

}  // namespace kv
