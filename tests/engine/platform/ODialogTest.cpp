/*
 * Fixes the exact texts, captions, buttons and results of the error reports and message boxes. The
 * calls run against a ScriptedDialogHost, which records each box in order and returns the queued
 * answers, so no window is needed. The last test has no host at all and checks what a question
 * answers then.
 */
#include "engine/platform/ODialog.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "ScriptedDialogHost.h"

namespace kv {

// The kind is named at every call: a bare number is no kind.
static_assert(!std::is_convertible_v<int, TErrorKind>);

TEST(ReportError, ProcedureKindGivesThreeLines) {
  ScriptedDialogHost host;
  ReportError(ekProcedure, "M", "R", "boom", "", "");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Fout in Procedure\rFunctie: M - R\rFoutmelding: boom");
  EXPECT_EQ(host.LastBox().caption, "Fout");
  EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtError);
  EXPECT_EQ(host.LastBox().buttons, static_cast<TMsgDlgButtons>(mbOK));
}

TEST(ReportError, TextPerKind) {
  struct Case { TErrorKind kind; const char* file; const char* extra; const char* expected; };
  // Read, write, delete, rename and copy name the file, followed by an empty line; function and
  // procedure leave it out even when one is passed. Extra text gets a line of its own plus an
  // empty one. Numbers without a kind, 7 and 200, still give a report, starting with just "Fout ".
  const Case cases[] = {
      {ekWrite, "F", "X", "Fout bij het openen van/schrijven naar bestand: F\r\rX\r\rFunctie: M - R\rFoutmelding: e"},
      {ekRead, "", "", "Fout bij het openen van/lezen uit bestand: \r\rFunctie: M - R\rFoutmelding: e"},
      {ekFunction, "F", "", "Fout in Functie\rFunctie: M - R\rFoutmelding: e"},  // no file for these two
      {ekDelete, "a.txt", "", "Fout bij het verwijderen van bestand: a.txt\r\rFunctie: M - R\rFoutmelding: e"},
      {ekRename, "a", "", "Fout bij het hernoemen van bestand: a\r\rFunctie: M - R\rFoutmelding: e"},
      {ekCopy, "a naar b", "", "Fout bij het Kopieren van bestand: a naar b\r\rFunctie: M - R\rFoutmelding: e"},
      {TErrorKind{7}, "F", "", "Fout \rFunctie: M - R\rFoutmelding: e"},
      {TErrorKind{200}, "", "X", "Fout \rX\r\rFunctie: M - R\rFoutmelding: e"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildErrorReport(c.kind, "M", "R", "e", c.file, c.extra), c.expected) << int(c.kind);
}

TEST(ReportIOError, ReadingAndWriting) {
  ScriptedDialogHost host;
  // The second argument picks the wording: 1 speaks of writing, 0 of reading.
  ReportIOError("x.kvd", 1, "schijf vol");
  ReportIOError("x.kvd", 0, "weg");
  EXPECT_EQ(host.Messages()[0],
            "IO-Fout tijdens het openen van, of het schrijven naar het bestand \"x.kvd\"!\rInterne Foutmelding: schijf vol.");
  EXPECT_EQ(host.Messages()[1],
            "IO-Fout tijdens het openen van, of het lezen van het bestand \"x.kvd\"!\rInterne Foutmelding: weg.");
}

TEST(MessageBoxes, CaptionsTypesButtonsAndResults) {
  ScriptedDialogHost host;
  // Three answers for the three questions, used in this order; the four boxes after them take
  // none.
  host.Answer(mrYes);
  host.Answer(mrNo);
  host.Answer(mrCancel);
  EXPECT_TRUE(AskConfirmation("a?"));
  EXPECT_FALSE(AskConfirmation("b?"));
  EXPECT_EQ(AskYesNoCancel("c?"), mrCancel);
  ShowWarning("w");
  ShowError("e");
  ShowInformation("i");
  ShowInternalError("stap mislukt", "detail");
  const auto& b = host.Boxes();
  // Stops the test here if a box is missing, since the lines below index up to b[6].
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(b[0].caption, "Bevestiging");
  EXPECT_EQ(b[0].type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(b[0].buttons, static_cast<TMsgDlgButtons>(mbYes | mbNo));
  EXPECT_EQ(b[2].buttons, static_cast<TMsgDlgButtons>(mbYes | mbNo | mbCancel));
  EXPECT_EQ(b[3].caption, "Waarschuwing");
  EXPECT_EQ(b[4].caption, "Fout");
  EXPECT_EQ(b[5].caption, "Informatie");
  EXPECT_EQ(b[6].message, "stap mislukt\r\rInterne foutmelding: detail");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST(InputText, CancelledStillHandsBackTheText) {
  ScriptedDialogHost host;
  host.AnswerInput("nieuwe naam", false);
  std::string text = "oud";
  EXPECT_FALSE(InputText("Naam", "Geef een naam", text, 40));
  // The text is overwritten even though the result is false, so a caller that must keep the old
  // value has to test the result first.
  EXPECT_EQ(text, "nieuwe naam");
}

TEST(DialogHost, WithoutAHostQuestionsGetTheCarefulAnswer) {
  // With nobody to ask, the answer is the one that does not go ahead: cancel here, no for a
  // confirmation.
  EXPECT_EQ(AskYesNoCancel("?"), mrCancel);
  EXPECT_FALSE(AskConfirmation("?"));
}

}  // namespace kv
