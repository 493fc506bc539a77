// Typed text that the book's code page (Windows-1252) cannot hold as it is is kept with the
// nearest letters ("Łódź" as "Lódz"), by the one rule of the book's store (KeptSpans). Every text
// field of the program is watched by one filter of the application's events, installed once at
// start: when the user leaves a field that holds such letters typed there (for another field or
// a button, with Enter, or by closing its window), the field gets the text the book keeps before
// the window reads it, so every list, search and total of the session agrees with the saved
// book; and the user is told, once the click or key that left the field is done, with a short
// excerpt around the first letter kept otherwise. A field tells each such letter once; letters
// the program put in the field are not told. A new field is watched without a word from its
// window.
//
// A field the book keeps with a length (a line's maximum length, a text area's length its window
// gives) takes whatever is typed or pasted; when it is left, it holds the first characters the
// book keeps, as many as the length (counted in what the book keeps, not as typed), and the user
// is told once that the text was cut, in the same box as the letters kept otherwise (only those
// within what is kept). Putting in what the book keeps takes time linear in the text, also in a
// single long line: a text area that gets a run of characters too long to break at a word's end
// (a megabyte of Chinese kept as question marks) breaks its lines anywhere while it holds one.
//
// Not watched is a field whose text is never kept as it is typed: a password (refused whole when
// it holds such a letter), a number field, a read-only field, the fields of the toolkit's own
// dialogs (file names), and a field its window exempts: a search that is only looked for, the
// name of a file made or opened now, a text refused whole with a word of its own, or a text whose
// keeping tells of its own (a report's cells, named when the report is saved).
#pragma once

class QWidget;

namespace kv {

// Installs the watch over every text field of the application (once; again after a new
// application).
void InstallCodePageNotice();

// `field` (a line, a text area or an editable combo box) tells nothing of the letters typed into it.
void ExemptFromCodePageNotice(QWidget* field);

// The book keeps at most `length` characters of the text area `field` (a line's length is its
// maximum length).
void SetCodePageFieldLength(QWidget* field, int length);

// The window of the line `field` tells of its length itself (a key past it refused with a word of
// its own): the line keeps its maximum length while it is worked in.
void KeepOwnFieldLength(QWidget* field);

}  // namespace kv
