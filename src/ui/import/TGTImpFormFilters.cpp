// The import window's commands for the user's import filters: the filter editor ("Bewerken")
// and the filters added to the standard formats ("Toevoegen aan standaard formaten").
#include <QAction>
#include <QHBoxLayout>

#include "engine/import/KVImportDetect.h"
#include "ui/import/TEditImpFilterForm.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpFilePanel.h"
#include "ui/import/TImpLinePanel.h"
#include "ui/import/TKIFIMPSettingsform.h"

namespace kv {

void TGTImpForm::BuildFilterCommands(QHBoxLayout* page) {
  KIFToevoegen = detail::FormAction(this, "KIFToevoegen", "Toevoegen aan\nstandaard formaten");
  ImporteerfilterBewerken = detail::FormAction(this, "ImporteerfilterBewerken", "Bewerken");
  for (QAction* a : {KIFToevoegen, ImporteerfilterBewerken}) detail::RibbonButton(page, a);
  connect(KIFToevoegen, &QAction::triggered, this, [this]() { KIFToevoegenExecute(); });
  connect(ImporteerfilterBewerken, &QAction::triggered, this, [this]() { ImporteerfilterBewerkenExecute(); });
}

namespace {

bool IsFilterSlot(int slot) { return slot >= kFirstFilterSlot && slot <= kLastFilterSlot; }

}  // namespace

void TGTImpForm::ImporteerfilterBewerkenExecute() {
  const bool imported = ShowEditImpFilterForm(book_, session_, ctx.Folders.StdData, this);
  if (imported) {
    // New sources and perhaps new book years: the boxes and the worksheet behind the window.
    Line->SetBronListsYear(Line->Jaar);
    Calls.ShowYear(session_.CurBoekjaar);
  }
  const int slot = Opties.AutoFormaat ? ctx.FormatId : FormaatSlot;
  if (IsFilterSlot(slot)) {
    LoadBankFilter(ctx, slot);
    ReloadImportFile();
  }
}

void TGTImpForm::KIFToevoegenExecute() {
  TKIFIMPSettingsform dlg(book_, session_, this);
  if (dlg.exec() != QDialog::Accepted) return;
  TakeOptionsFromActions();
  File->FillBankCB();
  const int slot = Opties.AutoFormaat ? 0 : FormaatSlot;
  if (IsFilterSlot(slot)) {
    LoadBankFilter(ctx, slot);
    ReloadImportFile();
  }
}

}  // namespace kv
