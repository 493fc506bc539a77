#include "ui/platform/CodePageNotice.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// The letters a field told about already and the letters the program put in it before the user
// typed (the characters the book does not keep as they are, each once), whether the user typed
// text into it since it last got the focus, whether its window exempted it, and whether the
// watch follows its edits.
constexpr const char* kCodePageToldProperty = "kvCodePageTold";
constexpr const char* kCodePageHeldProperty = "kvCodePageHeld";
constexpr const char* kCodePageTypingProperty = "kvCodePageTyping";
constexpr const char* kCodePageExemptProperty = "kvCodePageExempt";
constexpr const char* kCodePageHookedProperty = "kvCodePageHooked";
// The length the book keeps of the field's text (a text area's, as its window gives it; a line's
// maximum length, which the watch lifts while the field is worked in), and the way a text area
// broke its lines before it got a run too long to break at a word's end.
constexpr const char* kCodePageLengthProperty = "kvCodePageLength";
constexpr const char* kCodePageWrapProperty = "kvCodePageWrap";
constexpr const char* kCodePageOwnLengthProperty = "kvCodePageOwnLength";

// A line's maximum length when it has none.
constexpr int kNoMaxLength = 32767;

// Above this many characters without a blank a text area breaks its lines anywhere: breaking at
// a word's end or else anywhere takes the toolkit time of the run's square.
constexpr int kLongRun = 2000;

// How many characters a notice quotes on either side of the letter it is about.
constexpr int kExcerptSide = 20;

// One place where the book keeps `typed` otherwise: [Begin, End) of the QString is kept as `Kept`.
struct TSpan16 {
  int Begin = 0;
  int End = 0;
  QString Kept;
  bool Lost = false;
};

// The book's spans of `typed` in QString indexes, walking the UTF-8 once alongside them.
std::vector<TSpan16> CodePageSpans(const QString& typed, const std::string& utf8) {
  std::vector<TSpan16> out;
  const std::vector<TKeptSpan> spans = KeptSpans(utf8);
  out.reserve(spans.size());
  std::size_t byte = 0;
  int unit = 0;
  const auto advanceTo = [&](std::size_t to) {
    while (byte < to) unit += NextCodePoint(utf8, byte) >= 0x10000 ? 2 : 1;
  };
  for (const TKeptSpan& s : spans) {
    advanceTo(s.Begin);
    const int begin = unit;
    advanceTo(s.End);
    out.push_back(TSpan16{begin, std::min<int>(unit, static_cast<int>(typed.size())), QStr(s.Kept), s.Lost});
  }
  return out;
}

// The character at `i` of `text`, a pair of surrogates before `end` read as one.
char32_t CharacterAt(const QString& text, int i, int end) {
  if (text.at(i).isHighSurrogate() && i + 1 < end && text.at(i + 1).isLowSurrogate())
    return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
  return text.at(i).unicode();
}

// The characters the spans lose (each once): a letter the book keeps as another, a mark it leaves off.
QSet<char32_t> LostLetters(const QString& typed, const std::vector<TSpan16>& spans) {
  QSet<char32_t> letters;
  for (const TSpan16& s : spans) {
    if (!s.Lost) continue;
    for (int i = s.Begin; i < s.End; ++i) {
      const char32_t c = CharacterAt(typed, i, s.End);
      letters.insert(c);
      if (c >= 0x10000) ++i;
    }
  }
  return letters;
}

QSet<char32_t> LettersOf(const QVariant& v) {
  QSet<char32_t> out;
  for (const char32_t c : v.toString().toUcs4()) out.insert(c);
  return out;
}

QString TextOf(const QSet<char32_t>& letters) {
  const std::vector<char32_t> v(letters.begin(), letters.end());
  return QString::fromUcs4(v.data(), static_cast<qsizetype>(v.size()));
}

bool IsMark(QChar c) {
  const auto cat = c.category();
  return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}

// What a text field holds: the widget its state is kept on, its text, and whether the user
// typed there (changed it since the program last put a text in it, or typed keys into it since it
// got the focus: a combo box's completion puts what was typed in again as the program's).
struct TCodePageField {
  QWidget* field = nullptr;
  QString text;
  bool typed = false;
  bool multiLine = false;
};

std::optional<TCodePageField> CodePageFieldText(QObject* object) {
  if (!object->isWidgetType()) return std::nullopt;
  auto* widget = static_cast<QWidget*>(object);
  const auto typing = [](const QWidget* w) { return w->property(kCodePageTypingProperty).toBool(); };
  QLineEdit* line = qobject_cast<QLineEdit*>(widget);
  // An editable combo box has the focus and the keys; its line holds the text.
  if (auto* combo = qobject_cast<QComboBox*>(widget)) line = combo->isEditable() ? combo->lineEdit() : nullptr;
  if (line) {
    if (line->echoMode() != QLineEdit::Normal || line->isReadOnly()) return std::nullopt;
    return TCodePageField{line, line->text(), line->isModified() || typing(line), false};
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    if (plain->isReadOnly()) return std::nullopt;
    return TCodePageField{plain, plain->toPlainText(), plain->document()->isModified() || typing(plain), true};
  }
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    if (rich->isReadOnly()) return std::nullopt;
    return TCodePageField{rich, rich->toPlainText(), rich->document()->isModified() || typing(rich), true};
  }
  return std::nullopt;
}

// Whether the text typed into `field` may be kept as text: not a number field, not a field of
// the toolkit's own dialogs, not a field its window exempted (on the field or its combo box).
bool CodePageWatched(QWidget* field) {
  for (QWidget* w = field; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (w->property(kCodePageExemptProperty).toBool() || qobject_cast<QAbstractSpinBox*>(w)) return false;
  }
  const QWidget* window = field->window();
  return !(qobject_cast<const QFileDialog*>(window) || qobject_cast<const QColorDialog*>(window) ||
           qobject_cast<const QFontDialog*>(window) || qobject_cast<const QInputDialog*>(window) ||
           qobject_cast<const QMessageBox*>(window) || window->inherits("QAbstractPrintDialog") ||
           window->inherits("QPageSetupDialog"));
}

// The length the book keeps of `field`'s text; 0 for none.
int CodePageFieldLength(const QWidget* field) {
  if (const int length = field->property(kCodePageLengthProperty).toInt(); length > 0) return length;
  if (auto* line = qobject_cast<const QLineEdit*>(field); line && line->maxLength() < kNoMaxLength)
    return line->maxLength();
  return 0;
}

// While the user works in a line the book keeps with a length, the line takes more: what is cut
// off when the line is left is told, where the toolkit would cut a paste without a word.
void CodePageLiftLength(QLineEdit* line) {
  if (line->maxLength() >= kNoMaxLength || line->property(kCodePageOwnLengthProperty).toBool() ||
      !CodePageWatched(line))
    return;
  line->setProperty(kCodePageLengthProperty, line->maxLength());
  line->setMaxLength(kNoMaxLength);
}

// The line's own maximum length again, once it is left (a text the program puts in later is cut
// to it as before).
void CodePageRestoreLength(QWidget* field) {
  auto* line = qobject_cast<QLineEdit*>(field);
  const int length = field->property(kCodePageLengthProperty).toInt();
  if (line && length > 0 && line->maxLength() >= kNoMaxLength) line->setMaxLength(length);
}

// A line's edits made by the user (typed, pasted with a key, the context menu or the middle
// button) count as typing, also where a combo box's completion puts the text in again after.
void CodePageHook(QWidget* field) {
  auto* line = qobject_cast<QLineEdit*>(field);
  if (!line) return;
  CodePageLiftLength(line);
  if (line->property(kCodePageHookedProperty).toBool()) return;
  line->setProperty(kCodePageHookedProperty, true);
  QObject::connect(line, &QLineEdit::textEdited, line,
                   [line]() { line->setProperty(kCodePageTypingProperty, true); });
}

// The user starts on a field (it gets the focus, or takes its first typed key): the letters the
// program put in it are the program's.
void CodePageNoteHeld(const TCodePageField& f) {
  CodePageHook(f.field);
  if (f.typed) return;
  const std::string utf8 = StdStr(f.text);
  if (FitsCp1252(utf8)) {
    f.field->setProperty(kCodePageHeldProperty, QString());
    return;
  }
  f.field->setProperty(kCodePageHeldProperty, TextOf(LostLetters(f.text, CodePageSpans(f.text, utf8))));
}

// Whether an event brings text into the field it reaches: a key that types, composed text.
bool CodePageBringsText(QEvent* event) {
  if (event->type() == QEvent::InputMethod) return !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty();
  const QString text = static_cast<QKeyEvent*>(event)->text();
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The document and the way of breaking lines of a text area; null for a line.
QTextDocument* CodePageDocument(QWidget* field) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->document();
  if (auto* rich = qobject_cast<QTextEdit*>(field)) return rich->document();
  return nullptr;
}
QTextOption::WrapMode CodePageWrap(QWidget* field) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->wordWrapMode();
  if (auto* rich = qobject_cast<QTextEdit*>(field)) return rich->wordWrapMode();
  return QTextOption::NoWrap;
}
void CodePageSetWrap(QWidget* field, QTextOption::WrapMode mode) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) plain->setWordWrapMode(mode);
  if (auto* rich = qobject_cast<QTextEdit*>(field)) rich->setWordWrapMode(mode);
}

// Counts the longest run of characters without a blank or line break, carried over pieces.
struct TRunCount {
  int run = 0;
  int longest = 0;
  void Add(const QString& piece) { Add(piece, 0, static_cast<int>(piece.size())); }
  void Add(const QString& text, int from, int to) {
    for (int i = from; i < to; ++i) {
      run = text.at(i).isSpace() ? 0 : run + 1;
      longest = std::max(longest, run);
    }
  }
};

// A text area about to hold a run too long to break at a word's end breaks its lines anywhere
// from now on (its own way is kept to come back to); one that holds none any more gets its own
// way back.
void CodePageFitWrap(QWidget* field, int longestRun) {
  const QVariant own = field->property(kCodePageWrapProperty);
  if (longestRun > kLongRun) {
    if (!own.isValid() && CodePageWrap(field) == QTextOption::WrapAtWordBoundaryOrAnywhere) {
      field->setProperty(kCodePageWrapProperty, static_cast<int>(QTextOption::WrapAtWordBoundaryOrAnywhere));
      CodePageSetWrap(field, QTextOption::WrapAnywhere);
    }
  } else if (own.isValid()) {
    field->setProperty(kCodePageWrapProperty, QVariant());
    CodePageSetWrap(field, static_cast<QTextOption::WrapMode>(own.toInt()));
  }
}

// The field's whole text becomes `text`, as an edit of the user's.
void CodePagePutWhole(const TCodePageField& f, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(f.field)) {
    line->selectAll();
    line->insert(text);
    return;
  }
  QTextDocument* doc = CodePageDocument(f.field);
  if (!doc) return;
  TRunCount runs;
  runs.Add(text);
  CodePageFitWrap(f.field, runs.longest);
  QTextCursor c(doc);
  c.beginEditBlock();
  c.select(QTextCursor::Document);
  c.insertText(text);
  c.endEditBlock();
}

// Above this many places a text area gets its changed part in one edit, not place by place.
constexpr std::size_t kSpansOneByOne = 64;

// Puts what the book keeps into the field in place of what was typed, as an edit of the user's
// (its window hears of it as of typing; undo gives the typed text back): a line from its first
// changed place to its last, a text area place by place, so that what lies between keeps its look.
void CodePagePutKept(const TCodePageField& f, const std::vector<TSpan16>& spans) {
  const int first = spans.front().Begin;
  const int last = spans.back().End;
  QString middle;
  int at = first;
  for (const TSpan16& s : spans) {
    middle += f.text.mid(at, s.Begin - at) + s.Kept;
    at = s.End;
  }
  if (auto* line = qobject_cast<QLineEdit*>(f.field)) {
    const int cursor = line->cursorPosition();
    line->setSelection(first, last - first);
    line->insert(middle);
    line->setCursorPosition(std::min(cursor, static_cast<int>(line->text().size())));
    return;
  }
  QTextDocument* doc = CodePageDocument(f.field);
  if (!doc) return;
  // The text as it will be, walked once for its longest run without a blank.
  TRunCount runs;
  int from = 0;
  for (const TSpan16& s : spans) {
    runs.Add(f.text, from, s.Begin);
    runs.Add(s.Kept);
    from = s.End;
  }
  runs.Add(f.text, from, static_cast<int>(f.text.size()));
  CodePageFitWrap(f.field, runs.longest);
  QTextCursor c(doc);
  c.beginEditBlock();
  if (spans.size() > kSpansOneByOne) {
    c.setPosition(first);
    c.setPosition(last, QTextCursor::KeepAnchor);
    c.insertText(middle);
  } else {
    for (auto s = spans.rbegin(); s != spans.rend(); ++s) {
      c.setPosition(s->Begin);
      c.setPosition(s->End, QTextCursor::KeepAnchor);
      c.insertText(s->Kept);
    }
  }
  c.endEditBlock();
}

// The part of `text` a notice quotes about the character at `at`: some words on either side
// within its line, "…" where the text goes on.
QString CodePageExcerpt(const QString& text, int at) {
  const int size = static_cast<int>(text.size());
  at = std::clamp(at, 0, std::max(size - 1, 0));
  int lineBegin = at;
  while (lineBegin > 0 && text.at(lineBegin - 1) != QLatin1Char('\n') && text.at(lineBegin - 1) != QLatin1Char('\r'))
    --lineBegin;
  int lineEnd = at;
  while (lineEnd < size && text.at(lineEnd) != QLatin1Char('\n') && text.at(lineEnd) != QLatin1Char('\r')) ++lineEnd;
  int begin = std::max(lineBegin, at - kExcerptSide);
  int end = std::min(lineEnd, at + 1 + kExcerptSide);
  // Whole words where a blank lies near the cut; never half a character or a mark without its letter.
  if (begin > lineBegin)
    for (int i = begin; i < at && i < begin + kExcerptSide / 2; ++i)
      if (text.at(i).isSpace()) {
        begin = i + 1;
        break;
      }
  if (end < lineEnd)
    for (int i = end - 1; i > at && i > end - 1 - kExcerptSide / 2; --i)
      if (text.at(i).isSpace()) {
        end = i;
        break;
      }
  while (begin > lineBegin && (text.at(begin).isLowSurrogate() || IsMark(text.at(begin)))) --begin;
  while (end < lineEnd && (text.at(end).isLowSurrogate() || IsMark(text.at(end)))) ++end;
  const bool cutBefore = begin > lineBegin, cutAfter = end < lineEnd;
  // Blanks at the ends go, never the character the notice is about (a space the code page lacks).
  while (begin < at && text.at(begin).isSpace()) ++begin;
  while (end > at + 1 && text.at(end - 1).isSpace()) --end;
  QString excerpt = text.mid(begin, end - begin);
  if (cutBefore) excerpt.prepend(QChar(0x2026));
  if (cutAfter) excerpt.append(QChar(0x2026));
  return excerpt;
}

// The last words of `kept`, as a notice quotes where a cut text ends: "…" where it goes on before.
QString CodePageTailExcerpt(const QString& kept) {
  const int size = static_cast<int>(kept.size());
  int begin = std::max(0, size - 2 * kExcerptSide);
  int lineBegin = size;
  while (lineBegin > begin && kept.at(lineBegin - 1) != QLatin1Char('\n') && kept.at(lineBegin - 1) != QLatin1Char('\r'))
    --lineBegin;
  begin = std::max(begin, lineBegin);
  // Whole words where a blank lies near the cut.
  if (begin > lineBegin || begin > 0)
    for (int i = begin; i < size - 1 && i < begin + kExcerptSide / 2; ++i)
      if (kept.at(i).isSpace()) {
        begin = i + 1;
        break;
      }
  QString excerpt = kept.mid(begin);
  if (begin > 0) excerpt.prepend(QChar(0x2026));
  return excerpt;
}

// The word to the user about a text cut to the length of its field, typed or pasted alike.
std::string CutTextMessage(int length, const std::string& end) {
  return "De tekst is langer dan de " + std::to_string(length) +
         " tekens die Kasvolo in dit veld kan bewaren. Bewaard worden de eerste " + std::to_string(length) +
         " tekens, tot en met \"" + end + "\".";
}

// The notices waiting for the step that left their fields to be over. A box shown inside the
// change of focus, or between the press and the release of the button that took it, would take
// that click (the user would have to click again, and a check box would not tick); the window
// the field is in may be closing.
class TCodePageWatch : public QObject {
public:
  using QObject::QObject;

  void Tell(std::string message) {
    pending_.push_back(std::move(message));
    Schedule();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        // Back from a menu or a list that dropped down over the field (a combo box's completion):
        // the same typing goes on.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
        if (const auto f = CodePageFieldText(watched)) {
          f->field->setProperty(kCodePageTypingProperty, false);
          CodePageNoteHeld(*CodePageFieldText(watched));
          // A text area that broke its lines anywhere for a long run gets its own way back once
          // the run is gone.
          if (f->field->property(kCodePageWrapProperty).isValid()) {
            TRunCount runs;
            runs.Add(f->text);
            CodePageFitWrap(f->field, runs.longest);
          }
        }
        break;
      case QEvent::KeyPress:
      case QEvent::InputMethod:
        if (const auto f = CodePageFieldText(watched)) {
          CodePageNoteHeld(*f);
          if (CodePageBringsText(event)) f->field->setProperty(kCodePageTypingProperty, true);
          // Enter in a line ends its editing, also where it closes the window at once.
          const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
          if (key && !f->multiLine && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) Leave(*f);
        }
        break;
      case QEvent::FocusOut:
        // A menu or a completion's list that drops down over the field does not leave it; a
        // combo box's own list does: a choice there puts another text in its place (the window
        // takes what was typed as it drops down).
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason || OwnListDropsDown(watched))
          if (const auto f = CodePageFieldText(watched)) Leave(*f);
        break;
      case QEvent::Hide:
        // The field's window closed while the field still had the focus.
        if (!event->spontaneous())
          if (const auto f = CodePageFieldText(watched)) Leave(*f);
        break;
      case QEvent::MouseButtonPress:
      case QEvent::Shortcut:
        if (const auto f = FieldLeft(watched)) Leave(*f);
        break;
      case QEvent::MouseButtonRelease:
        if (waitingForRelease_ && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
          waitingForRelease_ = false;
          Schedule();
        }
        break;
      default: break;
    }
    return false;
  }

private:
  // The user left the field: what the book keeps is put in it (as much as its length holds), and
  // the user is told what was cut off and which letters typed there the book keeps otherwise
  // (those not told yet, within what is kept).
  void Leave(const TCodePageField& f) {
    struct TRestore {
      QWidget* field;
      ~TRestore() { CodePageRestoreLength(field); }
    } restore{f.field};
    if (!f.typed || !CodePageWatched(f.field)) return;
    // What the field holds now is told or the program's: a text the program puts in it next (the
    // next line of a statement) is not taken for typed.
    const QSet<char32_t> held = LettersOf(f.field->property(kCodePageHeldProperty));
    f.field->setProperty(kCodePageTypingProperty, false);
    f.field->setProperty(kCodePageHeldProperty, QString());
    const int length = CodePageFieldLength(f.field);
    const std::string utf8 = StdStr(f.text);
    const bool ascii = IsAscii(utf8);
    if (ascii && (length <= 0 || f.text.size() <= length)) return;
    const std::vector<TSpan16> spans = ascii ? std::vector<TSpan16>() : CodePageSpans(f.text, utf8);
    // How long the kept text is, and the spans that begin within the length.
    qsizetype keptSize = f.text.size();
    std::size_t within = spans.size();
    for (std::size_t i = 0; i < spans.size(); ++i) {
      if (length > 0 && within == spans.size() && spans[i].Begin + (keptSize - f.text.size()) >= length) within = i;
      keptSize += spans[i].Kept.size() - (spans[i].End - spans[i].Begin);
    }
    const bool cut = length > 0 && keptSize > length;
    if (spans.empty() && !cut) return;
    const std::vector<TSpan16> kept(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(within));
    const QSet<char32_t> lost = LostLetters(f.text, kept);
    QSet<char32_t> told = LettersOf(f.field->property(kCodePageToldProperty));
    int firstFresh = -1;
    for (const TSpan16& s : kept) {
      if (!s.Lost) continue;
      for (int i = s.Begin; i < s.End && firstFresh < 0; ++i) {
        const char32_t c = CharacterAt(f.text, i, s.End);
        if (!told.contains(c) && !held.contains(c)) firstFresh = i;
        if (c >= 0x10000) ++i;
      }
      if (firstFresh >= 0) break;
    }
    std::string example;
    if (firstFresh >= 0) example = StdStr(CodePageExcerpt(f.text, firstFresh));
    std::string message;
    if (cut) {
      QString whole;
      whole.reserve(keptSize);
      int from = 0;
      for (const TSpan16& s : spans) {
        whole += QStringView(f.text).mid(from, s.Begin - from);
        whole += s.Kept;
        from = s.End;
        if (whole.size() > length) break;
      }
      if (whole.size() < length) whole += QStringView(f.text).mid(from);
      whole.truncate(length);
      CodePagePutWhole(f, whole);
      message = CutTextMessage(length, StdStr(CodePageTailExcerpt(whole)));
    } else {
      CodePagePutKept(f, spans);
    }
    f.field->setProperty(kCodePageToldProperty, TextOf(told.unite(lost)));
    if (!example.empty()) {
      if (!message.empty()) message += std::string(LB) + LB;
      message += LettersKeptAsNearestMessage("De tekst", "Bij het opslaan", example);
    }
    if (!message.empty()) Tell(message);
  }

  // The text field that has the focus, when `pressed` (the widget a click or a shortcut reached)
  // is outside it and takes no focus itself: a button that acts without taking the focus (a
  // ribbon's, a tool button, a shortcut's) acts on what the field holds, as a button that takes
  // the focus does after the field was left.
  static std::optional<TCodePageField> FieldLeft(QObject* pressed) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return std::nullopt;
    if (pressed->isWidgetType()) {
      auto* w = static_cast<QWidget*>(pressed);
      if (w == focus || focus->isAncestorOf(w) || w->isAncestorOf(focus) || (w->focusPolicy() & Qt::ClickFocus))
        return std::nullopt;
    }
    return CodePageFieldText(focus);
  }

  // Whether the list that drops down is `watched`'s own, a combo box's list of its items.
  static bool OwnListDropsDown(QObject* watched) {
    auto* combo = qobject_cast<QComboBox*>(watched);
    const QWidget* popup = QApplication::activePopupWidget();
    return combo && popup && combo->view() && combo->view()->window() == popup;
  }

  void Schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this]() { Show(); });
  }

  void Show() {
    scheduled_ = false;
    if (pending_.empty()) return;
    // A button still held: the box waits for its release, and the click it ends.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
      waitingForRelease_ = true;
      return;
    }
    std::vector<std::string> messages;
    messages.swap(pending_);
    for (const std::string& m : messages) ShowInformation(m);
  }

  std::vector<std::string> pending_;
  bool scheduled_ = false;
  bool waitingForRelease_ = false;
};

}  // namespace


void InstallCodePageNotice() {
  static QPointer<TCodePageWatch> watch;
  if (watch || !qApp) return;
  watch = new TCodePageWatch(qApp);
  qApp->installEventFilter(watch);
}

void ExemptFromCodePageNotice(QWidget* field) { field->setProperty(kCodePageExemptProperty, true); }

void SetCodePageFieldLength(QWidget* field, int length) { field->setProperty(kCodePageLengthProperty, length); }

void KeepOwnFieldLength(QWidget* field) { field->setProperty(kCodePageOwnLengthProperty, true); }

}  // namespace kv
