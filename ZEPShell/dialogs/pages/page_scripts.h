// PageScripts ("Gestures"): whether a finger slides between pages, and the scripts of the four
// slide gestures, which run only while it does not. It works on its own copies; the caller takes
// them back after OK.
#pragma once

#include "engine/scripts/script_entry.h"
#include "foundation/dialogs/list/list_dialog.h"

// The steps of "g_up.script", "g_down.script", "g_right.script" and "g_left.script".
struct GestureScripts {
  Script up;
  Script down;
  Script right;
  Script left;

  bool operator==(const GestureScripts&) const = default;
};

enum PageScriptsRow : int {
  kPageScriptsSlide = 100,
  kPageScriptsLeft = 200,
  kPageScriptsRight = 300,
  kPageScriptsUp = 400,
  kPageScriptsDown = 500,
};

class PageScripts final : public LDialog {
 public:
  PageScripts(bool slide, GestureScripts scripts);

  bool slide;
  GestureScripts scripts;

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  // The script rows are greyed while the slide row is checked.
  void EnableScriptRows();
  Script* ScriptOfRow(int row);
};
