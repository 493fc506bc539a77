#pragma once
#include "ui/platform/QtThing.h"
