// The "OK" and "Annuleren" buttons at the right end of a dialog's button row, as most of the
// program's small dialogs have them. What the buttons do stays the window's own.
#pragma once

#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace kv {

class TKZStandaardForm;

// The object names and captions of the two buttons (the captions keep their accelerators).
struct TOkCancelNames {
  const char* ok = "OKBut";
  const char* okCaption = "&OK";
  const char* cancel = "CancelBut";
  const char* cancelCaption = "&Annuleren";
};

// Makes both buttons in `parent` and puts them at the right of `row`, after a stretch.
void AddOkCancelButtons(QWidget* parent, QHBoxLayout* row, QPushButton*& ok, QPushButton*& cancel,
                        const TOkCancelNames& names = {});

// The same two buttons for a dialog that only closes on them: the OK button is the default and
// accepts `dialog`, "Annuleren" rejects it.
void AddAcceptRejectButtons(QDialog* dialog, QHBoxLayout* row, QPushButton*& ok, QPushButton*& cancel,
                            const TOkCancelNames& names = {});

// A lone "&OK" (OKBut) at the right of `row`, made in `parent`, that accepts `dialog`.
void AddOkButton(QDialog* dialog, QWidget* parent, QHBoxLayout* row);

// `buttons` at the right end of `form`'s bottom bar, in this order, after a stretch.
void AddBottomButtons(TKZStandaardForm& form, std::initializer_list<QPushButton*> buttons);

// The two buttons made in `form`'s bottom bar and put at its right end; the OK button is the default.
void AddBottomOkCancel(TKZStandaardForm& form, QPushButton*& ok, QPushButton*& cancel,
                       const TOkCancelNames& names = {});

}  // namespace kv
