// The skeleton of a record editor: the records one at a time in a grid of labelled fields, the
// list of records with its step buttons on top, "&Nieuw" and "&Verwijderen" on the left and "&OK"
// and "&Annuleren" on the right at the bottom, the controls that only work on a shown record
// enabled and disabled together, and the amount field with its currency button. An editor fills
// the grid with its own fields and ties them to its engine model. The editors of the worksheet's
// buttons (funds, groups, formulas) lay out their own panels between the same rows and share the
// controls of a button's look: sub-page, width, picture.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kv {

class Book;
class Session;
class TBronBox;
class TBronTreeDropDown;
class TNBGroupBut;
class TPictureControls;

class TRecordEditorForm : public TKZStandaardForm {
  Q_OBJECT
public:
  QPushButton* PrevBut = nullptr;
  QPushButton* NextBut = nullptr;
  QPushButton* NieuwBut = nullptr;
  QPushButton* DelBut = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;
  // The currency of the amount field ("EuroFlBut"), where the editor has one.
  QPushButton* EuroFlBut = nullptr;

protected:
  // `name` the window's objectName; `title` its caption, where it has a fixed one.
  TRecordEditorForm(QWidget* owner, int tag, Book& book, Session& session, const char* name,
                    const char* title = nullptr);
  ~TRecordEditorForm() override;

  // A control that works only on a shown record: enabled and disabled with the others.
  QWidget* Tagged(QWidget* control);
  void SetRecordControlsEnabled(bool on);

  // The grid's rows, top to bottom. The step row: the caption and the list `listName` with "<"
  // and ">" (their dark pictures under a dark style).
  void AddStepRow(const char* caption, const char* listName, QComboBox*& list);
  // A caption (a record control) with its field or row of fields (record controls) beside it.
  void AddField(const char* caption, QWidget* field);
  void AddField(const char* caption, QLayout* fields);
  // A field or row under the fields, without a caption of its own.
  void AddRow(QWidget* field);
  void AddRow(QLayout* fields);
  // The rows "VanBron" and "NaarBron": the source boxes "VanBronBox" and "NaarBronBox", each with
  // its tree drop-down after it (NewBronBoxesWithTrees), record controls.
  void AddBronFields(TBronBox*& vanBox, TBronTreeDropDown*& vanTree, TBronBox*& naarBox, TBronTreeDropDown*& naarTree);
  // The amount field `name` (`maxLength` characters) and the currency button after it.
  QHBoxLayout* NewAmountRow(const char* name, int maxLength, QLineEdit*& amount);
  // The currency button switches between euro and guilders: the fields' amounts are converted
  // from the currency shown, and the choice is the session's for every amount field.
  void ConnectCurrencyButton(std::initializer_list<QLineEdit*> fields);
  // The remark field `name` (`maxLength` characters) with its "..." button after it, which edits
  // the remark with its attachments; the field's screen tip shows the remark's lines.
  QHBoxLayout* NewRemarkRow(const char* name, int maxLength, QLineEdit*& remark, QToolButton*& button);
  // The boxes of counterparties and of documents, each with "<Geen>" first.
  void FillRelatieBox(QComboBox* box) const;
  void FillDigiDocBox(QComboBox* box) const;
  // The document box ("DigiDocCB", filled by FillDigiDocBox) with its "Toevoegen" button
  // ("DigiDocBut") after it, both record controls.
  QHBoxLayout* NewDigiDocRow(QComboBox*& box, QPushButton*& add);
  // The grid above the bottom row; the window `width` wide and as high as it needs.
  void FinishRecordLayout(int width);

  // The editors that lay out their own panels. The step row with "<" (`prevName`) before the list
  // and ">" (`nextName`) after it, the captions whatever the style.
  QHBoxLayout* NewStepRowAround(const char* listName, const char* prevName, const char* nextName, QComboBox*& list);
  // The bottom row, for the editor to place; `framed` as NewRecordButtonRow.
  QHBoxLayout* NewButtonRow(bool framed);
  // A record chosen in the list or stepped to runs `chosen`; "&Nieuw", "&Verwijderen" and "&OK"
  // run theirs, "&Annuleren" closes the editor and keeps what was stored.
  void ConnectRecordRows(QComboBox* list, const std::function<void()>& chosen, const std::function<void()>& nieuw,
                         const std::function<void()>& del, const std::function<void()>& ok);
  // Shows the record `naam` in the list (none where it is not there).
  static void SelectListName(QComboBox* list, const std::string& naam);
  // `action` runs once, as soon as the window is shown the first time (an editor opened to delete
  // or to make a record at once).
  void RunOnceShown(std::function<void()> action);

  // The look of a worksheet button. The picture choice ("PicCB", "ChangePicBut", "TransBMPCB",
  // "BMPimportBut") from the program's picture folder, `changed` after each change.
  TPictureControls* NewPictureControls(const std::function<void()>& changed);
  // The button's width "WidthUD": 100 to 600 in steps of 5.
  QSpinBox* NewWidthUpDown();
  // The sub-pages of the current book year that have a name, in `box`; ShowSubPage selects the
  // sub-page `nr` (the first where it has no name), ChosenSubPage gives the one selected (1 when
  // none is).
  void FillSubPageBox(QComboBox* box);
  void ShowSubPage(QComboBox* box, int nr) const;
  int ChosenSubPage(const QComboBox* box) const;
  // The preview button shows the chosen picture's file.
  static void ShowPictureFile(TNBGroupBut* preview, const TPictureControls* pictures);

  void FormShow() override;

  Book& book_;
  Session& session_;
  // While the editor fills its controls their signals change nothing.
  bool filling_ = false;
  QGridLayout* grid_ = nullptr;
  int row_ = 0;

private:
  std::vector<QWidget*> recordControls_;
  std::vector<int> subPages_;  // entry i of the sub-page box shows this sub-page
  std::function<void()> onceShown_;
};

}  // namespace kv
