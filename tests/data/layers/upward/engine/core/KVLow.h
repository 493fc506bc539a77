#pragma once
#include "engine/mainwindow/KVHigh.h"
