#include <gtest/gtest.h>

#include "GridViewTestUtil.h"

namespace kv {}  // namespace kv
