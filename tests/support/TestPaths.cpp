/*
 * Resolves the folders tests read from and write to, and moves whole files as raw bytes. Each
 * folder comes from an environment variable, with a fixed fallback for runs outside the build.
 * Expected goes through DataDir, so KV_TEST_DATA redirects the expected outputs as well.
 */
#include "TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kv::test {

namespace {
// A variable that is set but empty counts as unset and gives the fallback.
std::filesystem::path FromEnv(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::filesystem::path(v) : std::filesystem::path(fallback);
}
}  // namespace

std::filesystem::path DataDir() { return FromEnv("KV_TEST_DATA", "tests/data"); }
std::filesystem::path ShareDir() { return FromEnv("KV_SHARE_DIR", "share/kasvolo"); }

std::filesystem::path ShotPath(const std::string& name) {
  const std::filesystem::path dir = FromEnv("KV_SHOTS", KV_DEFAULT_SHOTS);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir / name;
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kvtest-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so tmpl must be writable and is the real
  // path only afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Expected(const std::string& relative) {
  const std::filesystem::path p = DataDir() / relative;
  if (!std::filesystem::is_regular_file(p)) throw std::runtime_error("expected output missing: " + p.string());
  return ReadFileBytes(p);
}

void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kv::test
