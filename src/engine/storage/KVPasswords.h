// The rules of book and report passwords: the no-password value, the lengths, how a typed
// password is compared with the stored one, the check of a new password, and its strength
// score with the colours of the strength bar.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/KVCp1252Nearest.h"  // FirstCharacterOutsideCodePage

namespace kv {

// A file whose password is this text counts as unprotected.
inline constexpr const char* kGeenWachtwoord = "GEENWACHTWRD";
constexpr int kMinPasswordLength = 5;
constexpr int kMaxScramblerPasswordLength = 16;  // compared without regard to case
constexpr int kMaxAesPasswordLength = 256;       // compared exactly
constexpr int kPasswordFieldLength = 16;         // what the file's password field holds

bool IsNoPassword(const std::string& password);

// The password in capitals, as the scrambler scheme uses and compares it.
std::string PasswordInCapitals(const std::string& password);

// Whether every character of the password has a place in Windows-1252, the code page in which
// the file stores it and from which the key is made.
bool PasswordFitsCodePage(const std::string& password);
// The refusal of a new password that holds `character`, which the code page lacks.
std::string PasswordCharacterRefusal(const std::string& character);

// A typed password against the stored one: exactly for AES files, ignoring case otherwise. A
// typed password with a character outside Windows-1252 matches nothing.
bool SamePassword(const std::string& typed, const std::string& stored, bool aes);

// What goes into the file's password field: the first 16 characters.
std::string PasswordFieldText(const std::string& password);

// Why `password` cannot protect a file as typed with the scheme `aes` names: a character the
// file cannot hold, or more characters than the scheme takes (16 for the scrambler, 256 for
// AES). Empty when it can; a password is never cut to fit.
std::string NewPasswordRefusal(const std::string& password, bool aes);

// The refusal of a password typed at an opening that is longer than any password the file can
// have (`maxLength` characters); empty when it is not. The window keeps what was typed.
std::string TypedPasswordRefusal(const std::string& typed, int maxLength);

// A password typed at an opening, as an earlier version may have kept it: while the scrambler
// was chosen its password windows took the first 16 characters and dropped every key after
// them without a word, also when AES was chosen afterwards, so that a book or report could be
// saved with the first 16 characters of what the user typed. Those 16 characters for a typed
// text longer than 16; empty otherwise. Tried only after the whole text failed, and the user is
// then told to set the password again.
std::string CutPasswordCandidate(const std::string& typed);
// The text that `matches`: the typed password, else, for a file that `mayBeCut` (one an earlier
// version saved, PasswordSavedWhole), its first 16 characters (CutPasswordCandidate); none when
// neither does. The caller tells the user when it is not `typed`.
std::optional<std::string> MatchingPassword(const std::string& typed, bool mayBeCut,
                                            const std::function<bool(const std::string&)>& matches);
// Whether a file was saved by this version, which keeps the whole password: its save stamped
// `stamp` with the moment of that save (`saved`), which an earlier version's save does not.
bool PasswordSavedWhole(double stamp, double saved);

// The word of an opening that took the first 16 characters of the typed password
// (CutPasswordCandidate): which file, what happened, and that the password is to be set again.
std::string CutPasswordOpenedText(const std::string& fileName);

// The new-password check (the dialog's OK button): a warning when the book's name (without
// folder and extension) occurs in the password, the check goes on; "too short", "a character
// the file cannot hold" or "not the same" boxes refuse it, and so does a password longer than
// the scheme takes (TooLong: what was typed is kept, so that the user may choose AES instead).
enum class TNewPasswordCheck { Accepted, Refused, TooLong };
TNewPasswordCheck CheckNewPassword(const std::string& password, const std::string& confirmation, bool aes,
                                   const std::string& bookFileName);

// 0..100: length, variety of capitals, small letters, digits and symbols, less repeats, runs
// of one kind and ascending or descending sequences. Works on characters, not bytes.
int PasswordStrengthScore(const std::string& text);

// The strength bar of `width` columns: columns 1 up to StrengthBarEnd are drawn, each in
// StrengthBarColor (red fading to green, 0x00BBGGRR).
int StrengthBarEnd(int score, int width);
int32_t StrengthBarColor(int x, int width);

}  // namespace kv
