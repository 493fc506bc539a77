#pragma once
#include "engine/core/KVLow.h"
