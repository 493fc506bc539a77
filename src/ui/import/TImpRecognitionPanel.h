// The import window's tabs "Bron-herkenning" and "Relatie-herkenning": what the recognition of
// the line shown found and why, and in score mode the list of candidate sources with their
// details, their weights and the button that takes a candidate into the window's source boxes.
#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "engine/import/KVImpFormData.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "engine/import/recognition/KVRaadRelatie.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kv {

class Book;
class TKVGrid;

class TImpRecognitionPanel : public QObject {
public:
  // The window's source boxes: read, and the side a chosen candidate goes to written.
  struct TBoxLinks {
    std::function<TImportBronBoxes()> Read;
    std::function<void(const TImportBronBoxes&, bool bij)> Take;
  };
  // `opties`: the window's options (score mode and the weights the edits change); `ctx`: the
  // line shown.
  TImpRecognitionPanel(Book& book, const TFormatSettings& fs, TImpFormOpties& opties, const TImportContext& ctx,
                       QWidget* form, QTabWidget* tabs, TBoxLinks boxes);

  // "Automatische bronherkenning" on or off, in the tab's first line.
  void ShowStatus();
  // The explanation lines of a run and, in score mode, its candidates.
  void ShowBron(const TBronHerkenning& found);
  void ShowRelatie(const TRelatieHerkenning& found);
  // The details of candidate `row` (1-based) in the explanation lines.
  void ShowScoreDetails(int row);
  // The score list's controls shown while the score mode is on.
  void ShowScoreControls(bool on);

  QLabel* GBR = nullptr;
  std::array<QLabel*, 12> BronUitleg{};
  std::array<QLabel*, 10> RelatieUitleg{};
  QLabel *GevondenBronLab = nullptr, *GevondenRelatieLab = nullptr;
  TKVGrid* ScoreGrid = nullptr;
  QPushButton* SetAsBronBut = nullptr;
  QToolButton* ScoreButton = nullptr;
  std::array<QLineEdit*, 11> SEdit{};  // the weights of the kinds 1..10
  QWidget* ScoreEditsPanel = nullptr;

private:
  void SetAsBronClick();
  QColor TextColour() const;

  Book& book_;
  TImpFormOpties& opties_;
  const TImportContext& ctx_;
  QWidget* form_;
  TBoxLinks boxes_;
  TBronHerkenning herkenning_;  // the last run (its score list among it)
};

}  // namespace kv
