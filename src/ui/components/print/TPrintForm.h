// "Afdrukken": the small window that shows which page is being printed while a job runs.
#pragma once

#include <QWidget>

class QLabel;

namespace kv {

class TPrintForm : public QWidget {
  Q_OBJECT
public:
  explicit TPrintForm(QWidget* parent = nullptr);
  void SetPage(int page);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* PageLabel;
};

}  // namespace kv
