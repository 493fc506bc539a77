// The skeleton of a record editor: the records one at a time in a grid of labelled fields, the
// list of records with its step buttons on top, "&Nieuw" and "&Verwijderen" on the left and "&OK"
// and "&Annuleren" on the right at the bottom, the controls that only work on a shown record
// enabled and disabled together, and the amount field with its currency button. An editor fills
// the grid with its own fields and ties them to its engine model.
#pragma once

#include <initializer_list>
#include <vector>

#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv {

class Book;
class Session;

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
  // The grid above the bottom row; the window `width` wide and as high as it needs.
  void FinishRecordLayout(int width);

  Book& book_;
  Session& session_;
  // While the editor fills its controls their signals change nothing.
  bool filling_ = false;
  QGridLayout* grid_ = nullptr;
  int row_ = 0;

private:
  std::vector<QWidget*> recordControls_;
};

}  // namespace kv
