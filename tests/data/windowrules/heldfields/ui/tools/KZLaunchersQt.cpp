#include "ui/tools/TMemoForm.h"

// A launcher that gives the long-lived notes window it holds the book's folder by hand.
void ShowMemoBeside(bool reload, QWidget* host) {
  TMemoForm* memo = theWindows->Memo;
  if (!memo->isVisible()) {
    memo->Note.DataFolder = theWindows->session->DataFolder;
    memo->show();
  }
}
