/*
 * Shows a small window, on top of the others, with the number of the page being printed. The
 * constructor lays out the fixed texts and a page label that starts at 1. SetPage changes that
 * label and handles waiting events so it is painted, but holds back mouse and keyboard input, so
 * no click is handled in the middle of a job.
 */
#include "ui/components/print/TPrintForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include "ui/components/controls/NamedWidgets.h"

namespace kv {

TPrintForm::TPrintForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("PrintForm");
  setWindowTitle("Afdrukken");
  auto* grid = new QGridLayout(this);
  Label1 = Named<QLabel>(this, "Label1", "Even geduld A.U.B.");
  Label2 = Named<QLabel>(this, "Label2", "Bezig met afdrukken ");
  Label3 = Named<QLabel>(this, "Label3", "van Pagina");
  PageLabel = Named<QLabel>(this, "PageLabel", "1");
  grid->addWidget(Label1, 0, 0, 1, 3);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Label3, 1, 1);
  grid->addWidget(PageLabel, 1, 2);
}

void TPrintForm::SetPage(int page) {
  PageLabel->setText(QString::number(page));
  // The job runs on the GUI thread: let the window show its new number.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kv
