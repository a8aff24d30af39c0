// ScriptEditor ("Script Editor"): the steps of one section of a script, with buttons to add,
// edit, delete and reorder them; each step is edited in the command editor. It works on a copy of
// the whole script and on Done merges the section back, so the other sections keep their steps
// and order. Cancel changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/scripts/script_entry.h"
#include "foundation/dialogs/framework/dialog_wnd.h"

class Item;

inline constexpr int kScriptEditorTemplate = 133;
inline constexpr int kScriptEditorSteps = 1091;
inline constexpr int kScriptEditorAdd = 1002;
inline constexpr int kScriptEditorEdit = 1026;
inline constexpr int kScriptEditorDelete = 1093;
inline constexpr int kScriptEditorMoveUp = 1094;
inline constexpr int kScriptEditorMoveDown = 1095;

class ScriptEditor final : public CDialogWnd {
 public:
  // `item` is the item whose script it is (it decides the commands offered); null for page and
  // theme scripts.
  explicit ScriptEditor(Item* item);

  // Edits the section of `event` (the tap section when empty) of `script` over `owner`; on Done
  // the script takes the merged copy and the answer is true. Saving it is the caller's business.
  static bool Edit(ScriptEditor& editor, HWND owner, Script& script, std::u16string event);

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  int SelectedStep() const;
  void UpdateButtons();
  void ShowSteps(int selected);
  // Runs the command editor on the step; true on Done.
  bool EditStep(ScriptEntry& step);
  void AddStep();
  void EditSelected();
  void DeleteSelected();
  void MoveSelected(int step);

  Item* item_;
  Script script_;
  std::u16string event_;
  std::vector<ScriptEntry> steps_;

  HWND list_ = nullptr;
  HWND add_ = nullptr;
  HWND edit_ = nullptr;
  HWND delete_ = nullptr;
  HWND up_ = nullptr;
  HWND down_ = nullptr;
};

// Edits the tap section of the script file at `path` for no item over `owner`: a missing file is
// an empty script. Only Done writes the file; after Cancel it is as it was, or still absent.
bool EditScriptFile(const std::u16string& path, HWND owner);
