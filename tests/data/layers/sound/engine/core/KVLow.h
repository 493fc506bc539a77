#pragma once
#include "engine/platform/KVBase.h"
