// The transaction list window opened from a main-window command in the window tests.
#pragma once

#include <functional>

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

#include "MainCommandsFixture.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv::test {

// Runs `act` in the next list window the command opens, then closes it.
inline void InList(TKasvoloMainForm& form, const char* command, std::function<void(TKZOverlijstForm&)> act) {
  bool done = false;
  WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
    act(*list);
    done = true;
    list->reject();
  });
  QAction* a = MainAction(&form, command);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled()) << command;
  a->trigger();
  ASSERT_TRUE(RunUntil([&] { return done && !QApplication::activeModalWidget(); }, kPatienceMs));
}

// The list window's action of that name (a failure when it has none).
inline QAction* ListAction(TKZOverlijstForm& list, const char* name) {
  auto* a = list.findChild<QAction*>(name);
  EXPECT_NE(a, nullptr) << name;
  return a;
}

}  // namespace kv::test
