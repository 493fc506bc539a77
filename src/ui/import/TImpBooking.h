// The import window's booking: the commands "1 voor 1", "Met overschrijvingscherm", "Alle",
// "Alle importeren met overschrijvingenscherm", "Saldo verdelen" and "Niet", run by the engine's
// booking routines on the import session through the program's booking road.
#pragma once

#include <QObject>
#include <functional>

#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportSession.h"

class QAction;
class QHBoxLayout;

namespace kv {

class TImpFormCalls;

class TImpBooking : public QObject {
public:
  enum TBookCommand { bcEen, bcEenMetScherm, bcAlle, bcAlleMetScherm, bcSaldoVerdelen, bcNiet };
  struct TLinks {
    // The window's options and the user's edits into the session, before a command.
    std::function<void()> Before;
    // The line shown again, after a command; `oneLine`: the command booked (or left) the line
    // shown only.
    std::function<void(bool oneLine)> After;
  };
  // The commands go on the ribbon page `page` of `form` (whose drawing is frozen during "Alle").
  TImpBooking(TImportSession& imp, const TImportContext& ctx, TImpFormCalls& calls, QWidget* form,
              QHBoxLayout* page, TLinks links);

  void Run(TBookCommand command);
  // The commands enabled while the file has lines: the single ones only when `lines` (new
  // lines, or forced), and those that book only with the program's booking road.
  void ShowEnabled(bool lines);

  QAction *Importeer1 = nullptr, *Importeer1MetOSScherm = nullptr, *AlleImporteren = nullptr,
          *ImpAllWithOSScreen = nullptr, *NietImporteren = nullptr, *SaldoVerdelen = nullptr;

private:
  TImportSession& imp_;
  const TImportContext& ctx_;
  TImpFormCalls& calls_;
  QWidget* form_;
  TLinks links_;
};

}  // namespace kv
