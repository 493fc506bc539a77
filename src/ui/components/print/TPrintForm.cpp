#include "ui/components/print/TPrintForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

namespace kv {

TPrintForm::TPrintForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("PrintForm");
  setWindowTitle("Afdrukken");
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel("Even geduld A.U.B.", this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel("Bezig met afdrukken ", this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel("van Pagina", this);
  Label3->setObjectName("Label3");
  PageLabel = new QLabel("1", this);
  PageLabel->setObjectName("PageLabel");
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
