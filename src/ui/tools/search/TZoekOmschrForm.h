// The search dialog "Omschrijving zoeken" / "Opmerking zoeken": a search text and a range of
// book years; the description and the remark search each keep their own last text and years.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/controls/TYearSelector.h"
#include "engine/tools/search/KVZoekOmschr.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TZoekOmschrForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The year choices run over the book's years and start on the clock's calendar year; the
  // search looks in the remarks instead of the descriptions when `searchRemarks`. `remembered`
  // is the window's data, which holds the last search of each kind (FormDataBuf after closing);
  // without it the window starts empty.
  TZoekOmschrForm(QWidget* owner, const TClock& clock, int firstYear, int lastYear, bool searchRemarks = false,
                  const TFormDataEntry& remembered = {});

  const bool SearchRemarks;

  // After "&Zoeken": the text and years chosen.
  const TZoekOmschr& Zoek() const { return zoek_; }

  QLabel* Label1 = nullptr;
  QLineEdit* ZoekEd = nullptr;
  TYearSelector* YS1 = nullptr;
  TYearSelector* YS2 = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

public slots:
  void done(int result) override;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void YS1Click();
  void YS2Click();
  void ShowYears();

  TZoekOmschr zoek_;
  int firstYear_, lastYear_, currentYear_;
};

// The main window's search by description or remark: shows the dialog on the block of window
// 33; true with the prepared search when "&Zoeken" was pressed with a text. An empty text says
// "Geen zoekopdracht ingevoerd!".
bool AskZoekOpdracht(QWidget* owner, const Book& book, const Session& session, bool searchRemarks,
                     TFormDataBlock& block, TZoekOpdracht& opdracht);

}  // namespace kv
