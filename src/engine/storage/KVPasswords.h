// The rules of book and report passwords: the no-password value, the lengths, how a typed
// password is compared with the stored one, the check of a new password, and its strength
// score with the colours of the strength bar.
#pragma once

#include <cstdint>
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

// The new-password check (the dialog's OK button): a warning when the book's name (without
// folder and extension) occurs in the password, the check goes on; "too short", "a character
// the file cannot hold" or "not the same" boxes refuse it. True when the password is accepted.
bool CheckNewPassword(const std::string& password, const std::string& confirmation, bool aes,
                      const std::string& bookFileName);

// 0..100: length, variety of capitals, small letters, digits and symbols, less repeats, runs
// of one kind and ascending or descending sequences. Works on characters, not bytes.
int PasswordStrengthScore(const std::string& text);

// The strength bar of `width` columns: columns 1 up to StrengthBarEnd are drawn, each in
// StrengthBarColor (red fading to green, 0x00BBGGRR).
int StrengthBarEnd(int score, int width);
int32_t StrengthBarColor(int x, int width);

}  // namespace kv
