// ScriptCmd ("Command"): edits one script step. The user picks a command from the commands
// offered for the item and fills in its parameter in the widgets that command shows; Done
// encodes them into the step's argument. The lists it offers are taken when it is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scripts/editor/command_parameters.h"
#include "engine/serial/serializer.h"
#include "foundation/dialogs/framework/dialog_wnd.h"

class Item;

inline constexpr int kScriptCmdTemplate = 134;
inline constexpr int kScriptCmdCommandList = 1004;
inline constexpr int kScriptCmdLabel = 1096;
inline constexpr int kScriptCmdNameList = 1052;
inline constexpr int kScriptCmdText = 1001;
inline constexpr int kScriptCmdBrowse = 1002;
inline constexpr int kScriptCmdPageList = 1098;
inline constexpr int kScriptCmdMoveUp = 1094;
inline constexpr int kScriptCmdMoveDown = 1095;
inline constexpr int kScriptCmdAnimationLabel = 1114;
inline constexpr int kScriptCmdAnimationList = 1097;
inline constexpr int kScriptCmdEffectList = 1089;
inline constexpr int kScriptCmdColor = 1031;
inline constexpr int kScriptCmdSpeedLabel = 1140;
inline constexpr int kScriptCmdSpeedList = 1128;
inline constexpr int kScriptCmdImageList = 1145;

class ScriptCmd final : public CDialogWnd {
 public:
  // `item` is the item whose script is edited, null for page and theme scripts. Takes the pages
  // and the current page's items from the page manager when one runs, and the other names from
  // the program's name lists.
  explicit ScriptCmd(Item* item);

  // In: the step (0 and empty for a new one). Out after Done: the chosen command and its argument;
  // with no command chosen (one this item is not offered) the step stays as it was.
  std::int32_t commandId = 0;
  std::u16string argument;

  // What the lists offer.
  std::int32_t itemType = -1;
  StringList pageNames;
  StringList dockNames;
  StringList gridNames;
  StringList imageNames;
  StringList calendarNames;
  StringList agendaNames;
  std::vector<ItemChoice> items;
  int dpiX = 96;

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  std::int32_t SelectedCommand() const;
  void UpdateParameterWidgets();
  void ShowValues(const CommandParameters& values);
  CommandParameters ReadValues() const;
  void FillPageList(const std::vector<PageRow>& rows);
  std::vector<PageRow> ReadPageList() const;
  void MovePageRow(int step);
  void FitColumn();
  void Browse();

  HWND commands_ = nullptr;
  HWND label_ = nullptr;
  HWND names_ = nullptr;
  HWND text_ = nullptr;
  HWND browse_ = nullptr;
  HWND pages_ = nullptr;
  HWND up_ = nullptr;
  HWND down_ = nullptr;
  HWND animationLabel_ = nullptr;
  HWND animations_ = nullptr;
  HWND effects_ = nullptr;
  HWND color_ = nullptr;
  HWND speedLabel_ = nullptr;
  HWND speeds_ = nullptr;
  HWND images_ = nullptr;
  COLORREF launchColor_ = 0xFFFFFF;
};
