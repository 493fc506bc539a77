#include "ui/consumption/TMeterstandenform.h"

// A launcher that sets the year of a window no list names, after making it: the window's name
// alone makes it a window the check holds.
void TConsumptionLaunchers::ShowMeterstanden(int year) {
  auto* meters = new TMeterstandenform(owner_, book_);
  meters->Jaar = year;
  meters->show();
}
