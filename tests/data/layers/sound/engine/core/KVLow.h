#pragma once
#include <vector>
#include "engine/platform/KVBase.h"
