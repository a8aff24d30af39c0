// PluginsDlg ("Manage Plugins"): which Today plugins a page shows, in which order and with which
// text colour. It lists every Today item the host can load, checks the page's, and after OK holds
// the checked names in list order with one colour each (-1 follows the Today theme's colour).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/serializer.h"
#include "foundation/dialogs/framework/dialog_wnd.h"

inline constexpr int kPluginsDlgTemplate = 107;
inline constexpr int kPluginsDlgList = 1008;
inline constexpr int kPluginsDlgTextColor = 1031;
inline constexpr WORD kPluginsDlgDone = 40001;
inline constexpr WORD kPluginsDlgCancel = 40002;

// One row of the list: a Today item the host can load, whether the page shows it, its colour.
struct PluginRow {
  std::u16string name;
  bool checked;
  std::int32_t colour;
};
// The rows for the hostable items (in their order) with the page's names checked, each name
// matched exactly and given its colour; names without a row are left out.
std::vector<PluginRow> PluginRows(const StringList& hostable, const StringList& names,
                                  const std::vector<std::int32_t>& colours);

class PluginsDlg final : public CDialogWnd {
 public:
  PluginsDlg();

  // Given in and taken back; one colour per name.
  StringList names;
  std::vector<std::int32_t> colours;

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  void ChooseTextColor();

  HWND list_ = nullptr;
  HWND textColor_ = nullptr;
};

// Runs the dialog over the main window for the page's list; on OK the list is replaced, applied to
// the hosted plugins and their placements saved. True on OK.
bool ManagePagePlugins(StringList& pageNames);
