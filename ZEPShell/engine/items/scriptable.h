// Scriptable: the script of a widget that has one (all but the speed dial and the shortcut).
#pragma once

#include "engine/scripts/script_entry.h"

class Scriptable {
 public:
  Script script;
};
