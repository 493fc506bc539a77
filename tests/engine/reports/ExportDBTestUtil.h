// Reading what the database export writes: a table's lines and fields, a table's column by its
// header name, and the entries of an archive in their order.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/KVCp1252.h"
#include "engine/reports/KVExportDBTables.h"

namespace kv::test {

// The lines of a table's text, which ends every line with CR LF; an empty text has none.
inline std::vector<std::string> DBTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a line without CR LF: " << text.substr(start, 60);
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The fields of a line, empty ones included.
inline std::vector<std::string> DBLineFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

// A table read back: its header's names and its rows' fields, in UTF-8.
struct TDBReadTable {
  std::vector<std::string> Header;
  std::vector<std::vector<std::string>> Rows;

  // The field of row `row` under the header name `column` (its first occurrence).
  std::string At(std::size_t row, const std::string& column) const {
    for (std::size_t c = 0; c < Header.size(); ++c)
      if (Header[c] == column) {
        if (row >= Rows.size() || c >= Rows[row].size()) {
          ADD_FAILURE() << "no field " << column << " in row " << row;
          return "<none>";
        }
        return Rows[row][c];
      }
    ADD_FAILURE() << "no column " << column;
    return "<none>";
  }
};

inline TDBReadTable ReadDBTable(const std::string& bytes, bool hasHeader = true) {
  TDBReadTable t;
  std::vector<std::string> lines = DBTextLines(Cp1252ToUtf8(bytes));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k == 0 && hasHeader) t.Header = DBLineFields(lines[k]);
    else t.Rows.push_back(DBLineFields(lines[k]));
  }
  return t;
}

struct TDBZipEntry {
  std::string Name;
  std::string Data;
  int32_t Method = -1;
};

// Every entry of the archive in its order, read and checked by libzip (the CRC included).
inline std::vector<TDBZipEntry> ReadDBZip(const std::filesystem::path& path) {
  std::vector<TDBZipEntry> entries;
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (z == nullptr) {
    ADD_FAILURE() << "cannot open " << path << " (libzip error " << code << ")";
    return entries;
  }
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    TDBZipEntry e;
    e.Name = st.name;
    e.Method = st.comp_method;
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (f == nullptr) {
      ADD_FAILURE() << "cannot read " << e.Name;
      continue;
    }
    char buf[65536];
    for (zip_int64_t got; (got = zip_fread(f, buf, sizeof buf)) > 0;) e.Data.append(buf, static_cast<std::size_t>(got));
    EXPECT_EQ(zip_fclose(f), 0) << e.Name;  // a wrong CRC shows here
    entries.push_back(std::move(e));
  }
  zip_close(z);
  return entries;
}

// A table's bytes in short: their number and their FNV-1a 64 hash, "<size>:<hash>".
inline std::string DBDigest(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::to_string(bytes.size()) + ":" + hex;
}

// Compares the digests of the tables, in the catalogue's order, with the pinned ones; on a
// difference prints every digest as the list to pin, so a deliberate change of the output can
// be pinned anew.
// The digest of every table of the catalogue, as the book writes it with these settings.
inline std::vector<std::string> DBTableDigests(const Book& book, const TFormatSettings& fs) {
  std::vector<std::string> digests;
  for (const TDBTable& t : DBTableCatalogue()) digests.push_back(DBDigest(DBTableText(t, book, fs)));
  return digests;
}

inline void ExpectDBDigests(const std::vector<std::string>& actual, const std::vector<std::string>& pinned,
                            const std::string& what) {
  EXPECT_EQ(actual, pinned) << what << ": the bytes of the export changed; they are now:\n" << [&actual] {
    std::string list;
    for (const std::string& d : actual) list += "      \"" + d + "\",\n";
    return list;
  }();
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> DBFolderFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kv::test
