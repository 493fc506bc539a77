// The window of due recurring and future transactions: one row per due occurrence or future
// transaction with what is to be done with it; "Start" carries the actions out and closes.
#pragma once

#include "engine/core/KVBookEvents.h"
#include "engine/planning/KVFullAutoOS.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QLabel;

namespace kv {

class TKVGrid;

// The number under which the window keeps its placement in the book.
inline constexpr int kFullAutoOSTag = 53;

class TFullAutoOSForm : public TRibbonForm {
  Q_OBJECT
public:
  // `list` as the program built it; `road` the booking road of the entry window (nullptr: rows
  // cannot be opened and fund bookings stay due).
  TFullAutoOSForm(QWidget* owner, Book& book, Session& session, TFullAutoOSList list, TEditOSContext* road);
  ~TFullAutoOSForm() override;

  const TFullAutoOSList& List() const { return list_; }
  // What "Start" did.
  const TFullAutoOSResult& Result() const { return result_; }

  // The action of the selected rows; the rows shown again.
  void SetStatus(uint8_t actie);
  // The list built anew from the book (every action back to "Uitvoeren") and shown.
  void FillList();
  void FillGrid();

  TKVGrid* FOGrid = nullptr;
  QAction* FAS_Uitvoeren = nullptr;
  QAction* FAS_1Uitvoeren = nullptr;
  QAction* FAS_Uitstellen = nullptr;
  QAction* FAS_Status_Uitvoeren = nullptr;
  QAction* FAS_Status_Uitstellen = nullptr;
  QAction* FAS_Status_Annuleren = nullptr;
  QAction* FAS_ToekOSWeergeven = nullptr;
  QLabel* TypeLabel1 = nullptr;
  QLabel* TypeLabel2 = nullptr;

protected:
  void FormShow() override;

private:
  void BuildRibbon();
  void Uitvoeren();
  void OpenRow();

  Book& book_;
  Session& session_;
  TEditOSContext* road_;
  TFullAutoOSList list_;
  TFullAutoOSResult result_;
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
