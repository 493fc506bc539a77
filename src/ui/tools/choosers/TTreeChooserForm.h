// The frame of the choosers that tick entries in a tree of the book year (the sources, the
// groups): two caption lines, the box for the entries of all book years with the button that
// clears the ticks beside it, the tree, a line on the keys and OK / Annuleren below. The
// chooser makes its tree through MakeChooser and keeps what its buttons do.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAlgFunkties.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

// What a tree chooser asks and starts from.
struct TTreeChooserStart {
  std::string Line1;
  std::string Line2;
  TSelectedArray Selection{0};
  int Count = 0;
  // One entry may be chosen.
  bool Single = false;
  // The tree shows only the entries of the current book year, without the box for all years.
  bool HideAllYears = false;
};

// The object names and texts of a chooser's parts.
struct TTreeChooserParts {
  const char* line1 = "";
  const char* clear = "";
  const char* allYears = "";
  QString allYearsCaption = {};
  QString allYearsTip = {};  // empty: none
  const char* tree = "";
  QString keys = {};
  const char* ok = "";
  const char* cancel = "";
};

class TTreeChooserForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The selection it was made with; after OK the ticked entries.
  TSelectedArray Selection{0};
  int Count = 0;

  QLabel* line2 = nullptr;
  QLabel* KeyHelp = nullptr;

protected:
  TTreeChooserForm(Book& book, const Session& session, const TTreeChooserStart& start, int formNumber, QWidget* parent);

  // Makes the parts in their tab order around the tree of type Tree and lays them out; the OK
  // button is the default.
  template <class Tree>
  Tree* MakeChooser(const TTreeChooserStart& start, const TTreeChooserParts& parts, QLabel*& line1, QPushButton*& clear,
                    QCheckBox*& allYears, QPushButton*& ok, QPushButton*& cancel) {
    MakeTop(start, parts, line1, clear, allYears);
    Tree* tree = Named<Tree>(this, parts.tree);
    LayOut(parts, line1, clear, allYears, tree, ok, cancel);
    return tree;
  }

  // Fills `tree` with the entries of the current book year, or of all years.
  template <class Tree>
  void FillChooserTree(Tree* tree, bool allYears) {
    auto& settings = tree->Settings();
    settings.ShowAllYears = allYears;
    settings.DisplayYear = session_.CurBoekjaar;
    tree->FillTree(book_);
  }

  Book& book_;
  const Session& session_;

private:
  void MakeTop(const TTreeChooserStart& start, const TTreeChooserParts& parts, QLabel*& line1, QPushButton*& clear,
               QCheckBox*& allYears);
  void LayOut(const TTreeChooserParts& parts, QLabel* line1, QPushButton* clear, QCheckBox* allYears, QWidget* tree,
              QPushButton*& ok, QPushButton*& cancel);
};

}  // namespace kv
