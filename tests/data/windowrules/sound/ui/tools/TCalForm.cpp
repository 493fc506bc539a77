#include "ui/tools/TCalForm.h"

// A picker made whole: where it stands and when it is freed are Qt's handling of the window;
// a file dialog of the same name elsewhere is no window of the program; what the window ends
// with is read afterwards.
bool TCalForm::PickDate(const TKalenderContext& context, const QPoint& topLeft, TDateTime& date) {
  TCalForm picker(context, {date, minDate, maxDate, hideDateCalcBut}, parent);
  picker.move(topLeft);
  picker.setAttribute(Qt::WA_DeleteOnClose, false);
  if (picker.exec() != QDialog::Accepted) return false;
  picker.SetCalDate(picker.CalDate());
  date = picker.CalDate();
  return true;
}

void TCalForm::ChooseFile() {
  QFileDialog picker(this);
  picker.setFileMode(QFileDialog::ExistingFile);
  picker.exec();
}
