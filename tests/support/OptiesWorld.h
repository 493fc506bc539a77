// Everything the options window works on, made once for its engine and window tests: a book
// with the built-in settings applied, the session, the book's tables, the program's folders,
// start-up switches, recent books, ribbon settings and own values, tied into one context.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/mainwindow/KVOptiesForm.h"

namespace kv::test {

struct OptiesWorld {
  explicit OptiesWorld(TDateTime now) : clock(now) {
    SetDefaultOptions(book.Opties);
    SetKVSettings(book.Opties, run, session, 96);
  }

  TFixedClock clock;
  Book book;
  Session session{clock};
  TBookTables& tables = book.Tables;
  TKVRunSettings run;
  TKVFolders folders;
  TStartupSettings startup;
  TRecentFiles recent;
  TRibSettingsArray ribbons;
  TOptiesProgramValues program;
  TOptiesContext ctx{book, session, tables, run, folders, startup, recent, ribbons, program};
};

}  // namespace kv::test
