// The import window's commands on its ribbon pages "Importeren" and "Instellingen" that are not
// the booking itself: the history's actions on the file, the editors' commands and help, the
// settings (description comparison, the order of the composed description, QIF dates, the days
// of doubles), and the label tab that goes with them. The work is the engine's
// (KVImpFormCommands); this file places the commands and passes on.
#include <QAction>

#include "ui/components/controls/NamedWidgets.h"
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "engine/import/KVImpFormCommands.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpLabelPanel.h"
#include "ui/import/TImpLinePanel.h"
#include "ui/import/TImpRecognitionPanel.h"

namespace kv {

void TGTImpForm::BuildCommands() {
  // The days between suspected doubles are a setting of the book.
  ctx.DubbeleDagen = std::min<int>(4, book_.Opties.DubbeleNietImporteren);

  const auto action = [this](const char* name, const QString& caption, bool enabled = true) {
    QAction* a = detail::FormAction(this, name, caption);
    a->setEnabled(enabled);
    return a;
  };
  // Ribbon page "Importeren": the history's actions on the file, the editors and help.
  QHBoxLayout* imp = detail::RibbonPage(RibPageControl, 1);
  LijstGeimporteerd = action("LijstGeimporteerd", QString::fromUtf8("Lijst reeds\ngeïmporteerde "));
  MarkAsImported = action("MarkAsImported", QString::fromUtf8("Alle als geïmporteerd markeren"));
  WipeImportedMarker = action("WipeImportedMarker", "Wis Niet importeren markeringen");
  // The source, counterparty, fund, recurring-transaction and possession editors are reached
  // from the window through the program once it hands them over; until then they stay disabled.
  BronMakenWijzigen = action("BronMakenWijzigen", "Bron\nbewerken", false);
  RelatieWijzigen = action("RelatieWijzigen", "Relatie\nbewerken", false);
  EditBelfonds = action("EditBelfonds", "Beleggingsfonds\nbewerken", false);
  EditAOS = action("EditAOS", "Automatische\noverschrijvingen", false);
  Brandstofverbruik = action("Brandstofverbruik", "Bezitting toevoegen", false);
  HelpAction = action("Help", "Help");
  for (QAction* a : {LijstGeimporteerd, MarkAsImported, WipeImportedMarker, BronMakenWijzigen, RelatieWijzigen,
                     EditBelfonds, EditAOS, Brandstofverbruik})
    detail::RibbonButton(imp, a);
  {
    auto* menu = Named<QMenu>(this, "HelpMenu");
    const std::pair<const char*, int> kImportHelpPages[] = {{"Overschrijvingen Importeren", 5010},
                                                 {"Automatische bron- en relatieherkenning", 5020},
                                                 {"Importeerlabels voorbeelden", 5030},
                                                 {"Importeerformaten", 5000},
                                                 {"Importeerfilters", 5040}};
    for (const auto& [caption, context] : kImportHelpPages) {
      QAction* a = menu->addAction(caption);
      const int c = context;
      connect(a, &QAction::triggered, this, [this, c]() { Calls.ShowHelp(c); });
    }
    QToolButton* b = detail::RibbonButton(imp, HelpAction);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
  }
  connect(LijstGeimporteerd, &QAction::triggered, this, [this]() { LijstGeimporteerdExecute(); });
  connect(MarkAsImported, &QAction::triggered, this, [this]() { MarkAsImportedExecute(); });
  connect(WipeImportedMarker, &QAction::triggered, this, [this]() { ImporteergeschiedenisWissenExecute(); });
  connect(DubbeleNietAction, &QAction::triggered, this, [this](bool on) {
    if (on) DubbeleNietImporterenExecute();
  });

  // Ribbon page "Instellingen".
  QHBoxLayout* settings = detail::RibbonPage(RibPageControl, 2);
  KleurenImporteerBalkWijzigen = action("KleurenImporteerBalkWijzigen", "Kleuren\nimporteerbalk", false);
  KruisPostBronSelecteren = action("KruisPostBronSelecteren", "Kruispostbron\nselecteren", false);
  MinimaleOvereenkomst = action("MinimaleOvereenkomst", "%Omschrijving-\nvergelijking");
  OmschrijvingVolgordeAction = action("OmschrijvingRelatieRekeningnummervolgorde", "Omschrijving\nvolgorde");
  QIFDatumFormaatWijzigen = action("QIFDatumFormaatWijzigen", "QIF\ndatumformaat");
  for (QAction* a : {KleurenImporteerBalkWijzigen, KruisPostBronSelecteren, MinimaleOvereenkomst})
    detail::RibbonButton(settings, a);
  {
    auto* menu = Named<QMenu>(this, "OmschrijvingVolgordeMenu");
    for (std::size_t i = 0; i < kOmschrijvingVolgordes.size(); ++i) {
      const TOmschrijvingVolgordeActie& v = kOmschrijvingVolgordes[i];
      QAction* a = detail::FormAction(this, QString("Volgorde%1").arg(i + 1).toUtf8().constData(), v.Caption, true);
      a->setData(v.Tag);
      menu->addAction(a);
      VolgordeActions[i] = a;
      connect(a, &QAction::triggered, this,
              [this, a]() { SetOmschrijvingVolgorde(OmschrijvingVolgordeVanTag(a->data().toInt())); });
    }
    QToolButton* b = detail::RibbonButton(settings, OmschrijvingVolgordeAction);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
  }
  detail::RibbonButton(settings, QIFDatumFormaatWijzigen);
  connect(MinimaleOvereenkomst, &QAction::triggered, this, [this]() { MinimaleOvereenkomstExecute(); });
  connect(QIFDatumFormaatWijzigen, &QAction::triggered, this, [this]() { kv::QIFDatumFormaatWijzigen(book_); });
  // "%Omschrijving-vergelijking" only while the comparison is used.
  const auto comparisonEnabled = [this]() { MinimaleOvereenkomst->setEnabled(VergelijkingAction->isChecked()); };
  connect(VergelijkingAction, &QAction::toggled, this, comparisonEnabled);
  comparisonEnabled();

  // The tab "Importeerlabels": the labels of the guessed side's source.
  Labels = new TImpLabelPanel(
      book_, session_, ctx, this, ImpPageControl, [this]() { return Line->Jaar; },
      [this]() { UpdateFields(mvStay, false, true); });
  // The score list only in score mode.
  connect(ScoreModeAction, &QAction::toggled, this, [this](bool on) { Recognition->ShowScoreControls(on); });
  Recognition->ShowScoreControls(ScoreModeAction->isChecked());
}

// --- History --------------------------------------------------------------------------------------

void TGTImpForm::MarkAsImportedExecute() {
  if (ctx.ImportRecCount >= 0) {
    MarkAllAsImported(book_, session_, ctx);
    UpdateFields(mvStay, false);
  }
  GeenNieuwe = true;
  for (int i = 0; i <= ctx.ImportRecCount && GeenNieuwe; ++i) GeenNieuwe = !Imp.IsNewLine(i);
  UpdateImportActions(false);
}

void TGTImpForm::ImporteergeschiedenisWissenExecute() {
  ImporteergeschiedenisWissen(book_, FormaatSlot);
  GeenNieuwe = false;
  UpdateFields(mvStay, false);
}

void TGTImpForm::LijstGeimporteerdExecute() {
  if (Calls.ShowImportedList() && AskReloadAfterImportedList()) ReloadImportFile();
}

// --- Settings -------------------------------------------------------------------------------------

void TGTImpForm::DubbeleNietImporterenExecute() {
  int dagen = ctx.DubbeleDagen;
  if (DubbeleDagenExecute(dagen)) {
    ctx.DubbeleDagen = dagen;
    book_.Opties.DubbeleNietImporteren = static_cast<uint8_t>(dagen);
    UpdateFields(mvStay, false);
  }
}

void TGTImpForm::MinimaleOvereenkomstExecute() {
  kv::MinimaleOvereenkomstExecute(Opties.MinOvereenkomst, book_.Opties.OmschrVergelijkingRange);
}

void TGTImpForm::SetOmschrijvingVolgorde(int order) {
  if (order < 1 || order > 6) return;
  Opties.OmschrijvingVolgorde = order;
  for (std::size_t i = 0; i < VolgordeActions.size(); ++i)
    VolgordeActions[i]->setChecked(static_cast<int>(i) + 1 == order);
  UpdateFields(mvStay, false);
}

}  // namespace kv
