/*
 * Turns each kind of message into a call on the dialog host. The warning, error, information and
 * question routines choose a caption, box type and button set, and all go through ShowMessageBox.
 * Failure reports are first composed into one string and then take the ShowError path, so they
 * share its caption and single OK button. Text input goes to the host directly.
 */
#include "engine/platform/ODialog.h"

namespace kv {

int ShowMessageBox(const std::string& message, const std::string& caption, TMsgDlgType type,
                   TMsgDlgButtons buttons) {
  return DialogHost().MessageDlg(message, caption, type, buttons);
}

namespace {
TMsgDlgButtons DefaultFlag(TDefaultAnswer byDefault) {
  // The result is OR-ed into a button set; 0 adds no bit, so for Ja the default button is left to
  // the host.
  return byDefault == TDefaultAnswer::Nee ? static_cast<TMsgDlgButtons>(mbDefaultNo) : 0u;
}
}  // namespace

bool AskConfirmation(const std::string& message, TDefaultAnswer byDefault) {
  // Only mrYes counts as consent; any other result gives false.
  return ShowMessageBox(message, "Bevestiging", TMsgDlgType::mtConfirmation, mbYes | mbNo | DefaultFlag(byDefault)) ==
         mrYes;
}

int AskYesNoCancel(const std::string& message, TDefaultAnswer byDefault) {
  // The host's result is returned unchanged, so a caller can tell No from Cancel.
  return ShowMessageBox(message, "Bevestiging", TMsgDlgType::mtConfirmation,
                        mbYes | mbNo | mbCancel | DefaultFlag(byDefault));
}

void ShowWarning(const std::string& message) {
  ShowMessageBox(message, "Waarschuwing", TMsgDlgType::mtWarning, mbOK);
}

void ShowError(const std::string& message) { ShowMessageBox(message, "Fout", TMsgDlgType::mtError, mbOK); }

void ShowInformation(const std::string& message) {
  ShowMessageBox(message, "Informatie", TMsgDlgType::mtInformation, mbOK);
}

void ShowInternalError(const std::string& text, const std::string& detail) {
  ShowError(text + LB + LB + "Interne foutmelding: " + detail);
}

std::string BuildErrorReport(TErrorKind kind, const std::string& moduleName, const std::string& routineName,
                             const std::string& errorMessage, const std::string& fileName,
                             const std::string& extraText) {
  // Indexed by the numeric value of TErrorKind: the order must follow the enum, and the bound of 7
  // below must match the number of texts.
  static const char* const kKindText[] = {
      "bij het openen van/lezen uit", "bij het openen van/schrijven naar", "in Procedure", "in Functie",
      "bij het verwijderen van",      "bij het hernoemen van",             "bij het Kopieren van"};
  const auto k = static_cast<uint8_t>(kind);  // a value past ekCopy gives no kind text
  std::string kindText = k < 7 ? kKindText[k] : "";
  const bool showsFile = kind == ekRead || kind == ekWrite || kind == ekDelete || kind == ekRename || kind == ekCopy;
  // This break plus the one after kindText leaves a blank line: ekWrite with "a.txt" gives "Fout
  // bij het openen van/schrijven naar bestand: a.txt", an empty line, then "Functie: ...".
  if (showsFile) kindText += std::string(" bestand: ") + fileName + LB;
  // Extra text brings its own blank line; when empty it adds nothing.
  std::string extra = extraText.empty() ? std::string() : extraText + LB + LB;
  return "Fout " + kindText + LB + extra + "Functie: " + moduleName + " - " + routineName + LB +
         "Foutmelding: " + errorMessage;
}

void ReportError(TErrorKind kind, const std::string& moduleName, const std::string& routineName,
                 const std::string& errorMessage, const std::string& fileName, const std::string& extraText) {
  ShowError(BuildErrorReport(kind, moduleName, routineName, errorMessage, fileName, extraText));
}

void ReportIOError(const std::string& fileName, uint8_t direction, const std::string& errorMessage) {
  // The std::string at the front makes each + a string concatenation; two literals cannot be
  // added.
  ShowError(std::string("IO-Fout tijdens het openen van, of het ") +
            (direction == 1 ? "schrijven naar" : "lezen van") + " het bestand \"" + fileName + "\"!" + LB +
            "Interne Foutmelding: " + errorMessage + ".");
}

bool InputText(const std::string& caption, const std::string& prompt, std::string& text, uint8_t maxLength,
               TInputUse use) {
  // Both calls take the same arguments; `use` only selects which host routine handles the answer.
  if (use == TInputUse::NotKept) return DialogHost().InputTextNotKept(caption, prompt, text, maxLength);
  return DialogHost().InputText(caption, prompt, text, maxLength);
}

}  // namespace kv
