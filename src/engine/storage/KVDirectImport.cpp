/*
 * Fills the direct-import settings window and stores what its OK hands back. Names and slots of
 * bank formats are matched through the session's list, while the values themselves live in the
 * start-up and main-form settings passed in by reference. Both reading and applying end in the
 * same snapshot of those settings, so the caller gets what was really kept, after any refusal.
 */
#include "engine/storage/KVDirectImport.h"

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

std::vector<std::string> DirectImpBankNames(const Session& session) {
  std::vector<std::string> names;
  const int count = session.BankFormats.Count();
  // One pass over the slots per position: a format whose Volgorde is below 1 or above the count is
  // not listed, though a search by name still finds it.
  for (int pos = 1; pos <= count; ++pos)
    for (int slot = 1; slot <= count; ++slot) {
      const WBankFormat& f = session.BankFormats[slot];
      if (f.Volgorde == pos && !f.Weergavenaam.empty()) names.push_back(f.Weergavenaam);
    }
  return names;
}

int DirectImpBankByName(const Session& session, const std::string& name) {
  int found = 0;
  for (int slot = 1; slot <= session.BankFormats.Count(); ++slot)
    if (!name.empty() && session.BankFormats[slot].Weergavenaam == name) found = slot;
  return found;
}

namespace {

// What the window shows: the values as the settings hold them now.
TDirectImpValues DirectImpValuesOf(const TStartupSettings& startup, const TMainFormSettings& window) {
  TDirectImpValues v;
  v.StdBank = startup.DIStandardBankNew;
  v.RegisterExt = window.DIRegisterExt;
  v.Ext = window.DIExtension;
  v.UseDefaultKVD = startup.DIUseDefaultKVD;
  v.StdKVD = startup.DIStandardKVD;
  return v;
}

}  // namespace

TDirectImpValues ReadDirectImpValues(TStartupSettings& startup, const TMainFormSettings& window, const TOpties& opties) {
  // Must run before the snapshot, which copies DIStandardBankNew out of `startup`.
  ConvertDIStandardBank(startup, opties);
  return DirectImpValuesOf(startup, window);
}

TDirectImpValues ApplyDirectImpSettings(const Session& session, TStartupSettings& startup, TMainFormSettings& window,
                                        const std::string& comboText, bool registerExt, const std::string& extText,
                                        bool useDefaultKVD, const std::string& kvdName,
                                        const TRegisterExtension& registerExtension) {
  // Text that matches no format leaves the stored slot as it was.
  if (const int slot = DirectImpBankByName(session, comboText); slot > 0) startup.DIStandardBankNew = slot;

  // Kept before the overwrite below, for the test whether anything changed.
  const std::string oldExt = window.DIExtension;
  const bool oldRegister = window.DIRegisterExt;
  // Every dot goes, not just a leading one, and six bytes remain at most: ".CSV" becomes "csv",
  // "tar.gz" becomes "targz".
  std::string ext;
  for (char c : extText)
    if (c != '.') ext += c;
  ext = LowerCase(ext);
  if (ext.size() > 6) ext.resize(6);
  window.DIRegisterExt = registerExt;
  window.DIExtension = ext;
  // Compared after the clean-up, so ".EXE" is refused too; switching the box off also skips the
  // registration below.
  if (ext == "exe" || ext == "com" || ext == "dll" || ext == "bat") {
    ShowWarning(
        "U probeert de extensie .exe, .com, .dll of .bat aan Kasvolo te koppelen! Dit kan zeer ernstige gevolgen "
        "hebben voor windows. Daarom is dit niet toegestaan!");
    window.DIExtension.clear();
    window.DIRegisterExt = false;
  }
  if ((window.DIExtension != oldExt || window.DIRegisterExt != oldRegister) && window.DIRegisterExt) {
    if (window.DIExtension.size() < 2) {
      ShowWarning("U probeert de extensie \"" + window.DIExtension +
                  "\" aan Kasvolo te koppelen. Echter, alleen extensies van meer dan 1 teken kunnen aan Kasvolo "
                  "gekoppeld worden!");
      // Only the box goes off; the short extension stays stored.
      window.DIRegisterExt = false;
    } else if (registerExtension && !registerExtension(window.DIExtension)) {
      // The tie was not made (the user was told why): the next OK tries again.
      window.DIRegisterExt = false;
    }
  }

  startup.DIUseDefaultKVD = useDefaultKVD;
  startup.DIStandardKVD = kvdName;
  if (useDefaultKVD && kvdName.empty()) {
    ShowWarning("Geen volledige bestandsnaam opgegeven voor de standaard boekhouding voor de functie \"Direct "
                "importeren! Functie wordt uitgeschakeld.");
    // The empty name stays stored; only the use of it is switched off.
    startup.DIUseDefaultKVD = false;
  }
  return DirectImpValuesOf(startup, window);
}

}  // namespace kv
