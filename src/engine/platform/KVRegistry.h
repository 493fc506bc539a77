// The per-user settings key "SOFTWARE\Kasvolo", kept as an INI file under the user's config
// folder with the value names the program uses. Names are looked up ignoring case ("Data
// directory" and "Data Directory" are one value); a value keeps the spelling it was last
// written with. Integers and booleans are stored as decimal text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

inline constexpr const char* kRegistryKey = "SOFTWARE\\Kasvolo";

// A value that is missing or holds no number where one is read.
class TRegistryError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TKVRegistry {
public:
  // `fileName`: the INI file that stands for the key.
  explicit TKVRegistry(std::string fileName);

  // $XDG_CONFIG_HOME/Kasvolo/registry.ini, or ~/.config/Kasvolo/registry.ini.
  static std::string DefaultFileName();
  const std::string& FileName() const { return fileName_; }

  // Opens the key without creating it: false when the file does not exist or holds no key.
  // Throws std::system_error when the file exists but cannot be read.
  bool OpenKeyReadOnly();
  // Opens the key for writing; with `canCreate` a missing key is made (it reaches the disk at
  // CloseKey). False when the key is missing and may not be created, or the file cannot be read.
  bool OpenKey(bool canCreate);
  // Writes the file when values were written since the key was opened (temporary file, then
  // renamed over the old one); throws std::system_error when that fails. The key is closed
  // in every case.
  void CloseKey();
  bool IsOpen() const { return open_; }

  bool ValueExists(const std::string& name) const;
  std::vector<std::string> ValueNames() const;
  // "" when the value is missing.
  std::string ReadString(const std::string& name) const;
  // Throws TRegistryError when the value is missing or is no whole number.
  int32_t ReadInteger(const std::string& name) const;
  bool ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

  // Throws TRegistryError when the key is not open for writing.
  void WriteString(const std::string& name, const std::string& value);
  void WriteInteger(const std::string& name, int32_t value);
  void WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }
  bool DeleteValue(const std::string& name);

private:
  struct TValue {
    std::string name;
    std::string value;
  };
  bool Load(bool& keyFound);
  const TValue* Find(const std::string& name) const;
  TValue* Find(const std::string& name);
  void CheckWritable() const;
  std::string Serialise() const;

  std::string fileName_;
  std::vector<TValue> values_;
  std::vector<std::string> leadingLines_;  // lines before the first section, kept in front
  std::vector<std::string> otherLines_;    // sections of other keys, kept as they were
  bool open_ = false;
  bool writable_ = false;
  bool dirty_ = false;
};

}  // namespace kv
