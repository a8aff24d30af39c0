// The small context one script run shares with its commands: the item whose script runs and the
// launch animation's settings. Every run sets it afresh; nothing clears it when a run ends.
#pragma once

#include <windows.h>

class Item;

inline constexpr COLORREF kDefaultLaunchColor = 0xFFFFFF;

struct ScriptRunContext {
  Item* sourceItem = nullptr;
  bool launchAnimationEnabled = false;
  COLORREF launchColor = 0;
};

// The one context of the process; runs happen on the UI thread only, so it takes no lock.
ScriptRunContext& GetScriptRunContext();
