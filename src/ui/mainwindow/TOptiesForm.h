// "Algemene Instellingen": the general options window. Ten pages (one of them never shown) edit
// the book's settings record, the per-user values of the program, the table and ribbon look,
// the words for money flows and the look of each book year's worksheet. The table page and the
// ribbon colours act at once with samples that show the effect; Cancel puts back what the
// table page changed of the colours and fonts; everything else is stored by OK.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/records/KVFontRecord.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/mainwindow/KVOptiesForm.h"
#include "engine/platform/KVColors.h"

class QPushButton;
class QTabWidget;

namespace kv {

class TOptiesAlgemeenPage;
class TOptiesBenamingPage;
class TOptiesButtonsPage;
class TOptiesDirectoriesPage;
class TOptiesKNMIPage;
class TOptiesPrintenPage;
class TOptiesRibbonsPage;
class TOptiesTabellenPage;
class TOptiesWeergavePage;

// The window holds the bottom bar and the tabs, opens, stores on OK, puts back on Cancel and
// wires its pages (ui/mainwindow/opties), each of which builds and serves one tab.
class TOptiesForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // Opens on `page` (a TOptiesPage); -1 opens on the page shown at the last close.
  explicit TOptiesForm(TOptiesContext& ctx, int page = -1, QWidget* owner = nullptr);
  ~TOptiesForm() override;

  // The colour and font dialogs the pages open; tests answer them here. Unset: the toolkit's.
  std::function<bool(TColor& color)> ChooseColor;
  std::function<bool(FontRecord& font)> ChooseFont;

  // ---- Bottom bar ----
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;
  QPushButton* HelpBut = nullptr;
  QPushButton* DefaultBut = nullptr;  // "&Sla op als standaard voor nieuwe boekhoudingen"
  QTabWidget* PageControl1 = nullptr;
  std::vector<QWidget*> Pages;  // by TOptiesPage, the hidden page included

  // ---- The pages, in the order of their tabs ----
  TOptiesAlgemeenPage* Algemeen = nullptr;
  TOptiesTabellenPage* Tabellen = nullptr;
  TOptiesDirectoriesPage* Directories = nullptr;
  TOptiesPrintenPage* Printen = nullptr;
  TOptiesRibbonsPage* Ribbons = nullptr;
  TOptiesWeergavePage* Weergave = nullptr;
  TOptiesBenamingPage* Benaming = nullptr;
  TOptiesButtonsPage* Buttons = nullptr;
  TOptiesKNMIPage* KNMI = nullptr;

public slots:
  void done(int result) override;

protected:
  void FormShow() override;

private:
  // Loading and storing.
  void LoadControls();
  TOptiesFormValues ReadControls() const;
  bool StoreAll();
  void OKButClick();
  void DefaultButClick();

  bool PickColor(TColor& color);
  bool PickFont(FontRecord& font);
  // The table and ribbon samples drawn again.
  void DrawSamples();

  bool eventFilter(QObject* watched, QEvent* event) override;

  TOptiesContext& ctx_;
  const int page_;  // the page asked for at opening; -1 the remembered one
  TOptiesWorkingCopy working_;
  bool loading_ = false;  // the previews are not redrawn while the controls are filled
};

}  // namespace kv
