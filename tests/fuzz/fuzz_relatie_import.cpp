// libFuzzer target for counterparty files: any bytes as the lines of a comma-separated file,
// imported into an empty book with the plain layout and with the program's own, adding and then
// overwriting. Reading may skip lines; it may never crash, and every counterparty it keeps has a
// name, an id of its own and texts no longer than their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/overviews/KVImportRelaties.h"
#include "engine/platform/KVCp1252.h"

namespace {

void CheckRelatieImportBook(const kv::Book& book) {
  std::set<int> ids;
  for (const kv::KVRelaties& r : book.Relaties) {
    if (r.Naam.empty() || !ids.insert(r.Nummer).second) std::abort();
    const std::pair<const std::string*, std::size_t> fields[] = {
        {&r.Naam, 40},     {&r.Voornaam, 40}, {&r.Adres, 80},   {&r.Postcode, 7},       {&r.Plaats, 50},
        {&r.Postbus, 10},  {&r.Telefoon, 20}, {&r.Fax, 20},     {&r.Mobiel, 20},        {&r.IBAN, 34},
        {&r.Email, 50},    {&r.Website, 80},  {&r.Opmerkingen, 150}, {&r.Contactpersoon, 40}};
    for (const auto& [text, max] : fields)
      if (kv::Utf8Length(*text) > max) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kv::SplitImportLines(bytes);
  for (const kv::TRelColumnMap& map : {kv::DefaultRelColumnMap(), kv::kRelColumnPresets[4].Columns}) {
    kv::Book book;
    kv::ImportRelatieLines(book, lines, map, 0, false);
    kv::ImportRelatieLines(book, lines, map, 0, true);
    CheckRelatieImportBook(book);
  }
  return 0;
}
