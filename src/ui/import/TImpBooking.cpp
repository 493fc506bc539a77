// The import window's booking commands.
#include "ui/import/TImpBooking.h"

#include <QAction>
#include <QHBoxLayout>

#include "engine/platform/ODialog.h"
#include "engine/transactions/KZImportBoeken.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TGTImpFormParts.h"

namespace kv {

TImpBooking::TImpBooking(TImportSession& imp, const TImportContext& ctx, TImpFormCalls& calls, QWidget* form,
                         QHBoxLayout* page, TLinks links)
    : QObject(form), imp_(imp), ctx_(ctx), calls_(calls), form_(form), links_(std::move(links)) {
  Importeer1MetOSScherm = detail::FormAction(form, "Importeer1MetOSScherm", "Met over-\nschrijvingscherm");
  Importeer1MetOSScherm->setToolTip("Overschrijving importeren met behulp van het overschrijvingenscherm <ALT ENTER>");
  AlleImporteren = detail::FormAction(form, "AlleImporteren", "Alle");
  ImpAllWithOSScreen = detail::FormAction(form, "ImpAllWithOSScreen", "Alle importeren met overschrijvingenscherm");
  Importeer1 = detail::FormAction(form, "Importeer1", "1 voor 1");
  SaldoVerdelen = detail::FormAction(form, "SaldoVerdelen", "Saldo\nverdelen");
  NietImporteren = detail::FormAction(form, "NietImporteren", "Niet");
  for (QAction* a : {Importeer1MetOSScherm, AlleImporteren, Importeer1, SaldoVerdelen, NietImporteren})
    detail::RibbonButton(page, a);
  const std::pair<QAction*, TBookCommand> commands[] = {
      {Importeer1, bcEen},           {Importeer1MetOSScherm, bcEenMetScherm}, {AlleImporteren, bcAlle},
      {ImpAllWithOSScreen, bcAlleMetScherm}, {SaldoVerdelen, bcSaldoVerdelen}, {NietImporteren, bcNiet}};
  for (const auto& [action, command] : commands) {
    action->setEnabled(false);
    const TBookCommand c = command;
    connect(action, &QAction::triggered, this, [this, c]() { Run(c); });
  }
}

void TImpBooking::ShowEnabled(bool lines) {
  const bool road = calls_.Offers(TImpFormCalls::TWindow::Booking);
  // Booking needs the program's booking road; "Niet" only marks the line.
  for (QAction* a : {Importeer1, Importeer1MetOSScherm, AlleImporteren, SaldoVerdelen}) a->setEnabled(lines && road);
  NietImporteren->setEnabled(lines);
  ImpAllWithOSScreen->setEnabled(ctx_.ImportRecCount >= 0 && road);
}

void TImpBooking::Run(TBookCommand command) {
  if (ctx_.ImportRecCount < 0) return;
  if (command != bcNiet && !calls_.Offers(TImpFormCalls::TWindow::Booking)) return;
  links_.Before();
  try {
    if (command == bcNiet) {
      imp_.NietImporterenExecute();
    } else {
      std::optional<TEditOSContext> os = calls_.BookingContext();
      if (!os) return;
      // The balance guard runs once, after the window closes (the launcher's refresh).
      os->GuardLater = true;
      TImportBoekContext booking{imp_, *os};
      switch (command) {
        case bcEen: Importeer1Execute(booking); break;
        case bcEenMetScherm: Importeer1MetOSSchermExecute(booking); break;
        case bcAlle:
          // The window shows its line again once the series is over; meanwhile it keeps drawing
          // itself, so that where a closed box (the question, the progress window, a line's
          // question) stood it is drawn again at once, not after the end text.
          AlleImporterenExecute(booking);
          break;
        case bcAlleMetScherm: ImpAllWithOSScreenExecute(booking); break;
        case bcSaldoVerdelen: SaldoVerdelenExecute(booking); break;
        case bcNiet: break;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "BookCommand", e.what());
  }
  links_.After(command == bcEen || command == bcEenMetScherm);
}

}  // namespace kv
