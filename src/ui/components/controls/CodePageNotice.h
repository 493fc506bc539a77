// Typed text that the book's code page (Windows-1252) cannot hold as it is is stored with the
// nearest letters ("Łódź" as "Lodz"). A field that takes text for the book is watched: when the
// user leaves it (or presses Enter) holding such text typed there, the user is told once, in the
// window where it was typed, as the import tells it for a statement file. A field tells each such
// letter once; text the program put in the field is not told.
#pragma once

class QLineEdit;
class QPlainTextEdit;

namespace kv {

void WatchCodePage(QLineEdit* field);
void WatchCodePage(QPlainTextEdit* field);

}  // namespace kv
