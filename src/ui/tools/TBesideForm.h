// A tool window that lives as long as the program and stays open beside the others (the
// calculator, the notes): nothing stores its window data when it closes, so it stores them
// itself, and it tells the main window it closed so that the menu's tick goes off.
#pragma once

#include "ui/components/controls/TKZStandaardForm.h"

namespace kv {

class TBesideForm : public TKZStandaardForm {
  Q_OBJECT
public:
  using TKZStandaardForm::TKZStandaardForm;

signals:
  void FormClosed();

public slots:
  // Fills FormDataBuf (StoreWindowData), writes it, closes and tells FormClosed.
  void done(int result) override;

protected:
  // The window's own values into FormDataBuf.
  virtual void StoreWindowData() = 0;
};

}  // namespace kv
