#pragma once
#include <string>
#include <engine/mainwindow/KVHigh.h>
