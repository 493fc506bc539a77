/*
 * Carries the search text and two check boxes between the caller, the widgets and FormDataBuf. The
 * constructor only keeps the start text; FormShow puts it and the remembered checks into the
 * widgets, done copies the typed text back into ZoekString, and the destructor writes the checks
 * out. FormuleModus changes the wording and goes along with both the reading and the writing of
 * the checks, so each kind of search finds its own.
 */
#include "ui/transactions/TOverlijstZoek.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TOverlijstZoek::TOverlijstZoek(QWidget* owner, std::string zoekString, bool formuleModus)
    : TKZStandaardForm(owner, 40), ZoekString(std::move(zoekString)), FormuleModus(formuleModus) {
  setObjectName("OverlijstZoek");
  setWindowTitle("Zoek omschrijving");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = Named<QLabel>(this, "Label1", "Geef de zoekopdracht (tekst, getal of datum):");
  Label2 = Named<QLabel>(this, "Label2", "Voor tekst is het gebruik van boolean operators is toegestaan.");
  Label3 = Named<QLabel>(this, "Label3", "<a href=\"#\">Klik hier voor help</a>");
  connect(Label3, &QLabel::linkActivated, this, [] { FormHost().ShowHelp(9023); });
  Edit1 = Named<QLineEdit>(this, "Edit1");
  ExemptFromCodePageNotice(Edit1);  // only looked for
  SelectHitsCB =
      Named<QCheckBox>(this, "SelectHitsCB", "Selecteer alle overschrijvingen die aan de zoekopdracht voldoen");
  MarkCB = Named<QCheckBox>(this, "MarkCB", "Markeer cellen die aan de zoekopdracht voldoen");
  OKBut = Named<QPushButton>(this, "OKBut", "&Zoeken");
  OKBut->setDefault(true);
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  QVBoxLayout* layout = ClientLayout();
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(Label3), static_cast<QWidget*>(SelectHitsCB), static_cast<QWidget*>(MarkCB)})
    layout->addWidget(w);
  AddBottomButtons(*this, {OKBut});
  setMinimumWidth(430);
  if (FormuleModus) {
    setWindowTitle("Zoek in rapport");
    SelectHitsCB->setText("Zoeken in formules");
  }
}

// The child widgets are deleted by the base class destructors, which run after this body, so both
// boxes can still be read here.
TOverlijstZoek::~TOverlijstZoek() {
  WriteOverlijstZoekChecks(FormDataBuf, FormuleModus, {SelectHitsCB->isChecked(), MarkCB->isChecked()});
}

void TOverlijstZoek::FormShow() {
  TKZStandaardForm::FormShow();
  TOverlijstZoekChecks checks;
  // When nothing could be read the boxes keep the state they have.
  if (ReadOverlijstZoekChecks(FormDataBuf, FormuleModus, checks)) {
    SelectHitsCB->setChecked(checks.SelectHits);
    MarkCB->setChecked(checks.Mark);
  }
  Edit1->setText(QStr(ZoekString));
  Edit1->setFocus();
}

// QDialog's accept comes through here too, so this one override serves the search button as well.
// The text is taken before the base class closes the window.
void TOverlijstZoek::done(int result) {
  // Also on Escape: the caller looks at the result.
  ZoekString = StdStr(Edit1->text());
  TKZStandaardForm::done(result);
}

}  // namespace kv
