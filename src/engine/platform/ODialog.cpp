#include "engine/platform/ODialog.h"

namespace kv {

int ShowMessageBox(const std::string& message, const std::string& caption, TMsgDlgType type,
                   TMsgDlgButtons buttons) {
  return DialogHost().MessageDlg(message, caption, type, buttons);
}

bool AskConfirmation(const std::string& message) {
  return ShowMessageBox(message, "Bevestiging", TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

int AskYesNoCancel(const std::string& message) {
  return ShowMessageBox(message, "Bevestiging", TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel);
}

void ShowWarning(const std::string& message) {
  ShowMessageBox(message, "Waarschuwing", TMsgDlgType::mtWarning, mbOK);
}

void ShowError(const std::string& message) { ShowMessageBox(message, "Fout", TMsgDlgType::mtError, mbOK); }

void ShowInformation(const std::string& message) {
  ShowMessageBox(message, "Information", TMsgDlgType::mtInformation, mbOK);
}

void ShowInternalError(const std::string& text, const std::string& detail) {
  ShowError(text + LB + LB + "Interne foutmelding: " + detail);
}

std::string BuildErrorReport(uint8_t kind, const std::string& moduleName, const std::string& routineName,
                             const std::string& errorMessage, const std::string& fileName,
                             const std::string& extraText) {
  static const char* const kKindText[] = {
      "bij het openen van/lezen uit", "bij het openen van/schrijven naar", "in Procedure", "in Functie",
      "bij het verwijderen van",      "bij het hernoemen van",             "bij het Kopieren van"};
  std::string kindText = kind < 7 ? kKindText[kind] : "";
  const bool showsFile = kind == 0 || kind == 1 || kind == 4 || kind == 5 || kind == 6;
  if (showsFile) kindText += std::string(" bestand: ") + fileName + LB;
  std::string extra = extraText.empty() ? std::string() : extraText + LB + LB;
  return "Fout " + kindText + LB + extra + "Functie: " + moduleName + " - " + routineName + LB +
         "Foutmelding: " + errorMessage;
}

void ReportError(uint8_t kind, const std::string& moduleName, const std::string& routineName,
                 const std::string& errorMessage, const std::string& fileName, const std::string& extraText) {
  ShowError(BuildErrorReport(kind, moduleName, routineName, errorMessage, fileName, extraText));
}

void ReportIOError(const std::string& fileName, uint8_t direction, const std::string& errorMessage) {
  ShowError(std::string("IO-Fout tijdens het openen van, of het ") +
            (direction == 1 ? "schrijven naar" : "lezen van") + " het bestand \"" + fileName + "\"!" + LB +
            "Interne Foutmelding: " + errorMessage + ".");
}

bool InputText(const std::string& caption, const std::string& prompt, std::string& text, uint8_t maxLength) {
  return DialogHost().InputText(caption, prompt, text, maxLength);
}

}  // namespace kv
