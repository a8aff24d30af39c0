#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace author_ui;

const std::string kDesktop = kTheme + "Page_Desktop\\";
const std::string kButtonScript = kDesktop + "0.script";
constexpr int kWidth = 480;
constexpr int kHeight = 640;

// The script editor's buttons down its right edge, at 96 DPI: their centres, and the left border
// that shows black while a button is enabled and grey while it is not.
constexpr int kButtonsX = 440;
constexpr int kButtonBorderX = 403;
constexpr int kAdd = 38;
constexpr int kEdit = 64;
constexpr int kDelete = 90;
constexpr int kMoveUp = 116;
constexpr int kMoveDown = 142;

// The button dialog's row.
constexpr int kTapScriptRow = 2;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string FileText(const std::string& device_path) {
  const Bytes bytes = FileBytes(device_path);
  return std::string(bytes.begin(), bytes.end());
}

class ScriptEditingEndToEnd : public ::testing::Test {
 protected:
  void Start() {
    ASSERT_TRUE(device.started()) << device.failure();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", 1));
    PutFile(kDesktop + "page.dat", PageFile({}));
    PutFile(kTheme + "Page_Beta\\page.dat", PageFile({.wallpaperColour = 0xFF0000}));
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    // Holds reach the desktop once the page shows (its black wallpaper).
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(blank), RGB(0, 0, 0)); }));
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  void TapSoftKey(bool left) { author_ui::TapSoftKey(device, left, kWidth, kHeight); }
  bool DialogOpen(const std::string& title) { return author_ui::DialogOpen(device, title); }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) ASSERT_TRUE(device.Key(key));
  }

  // Focuses the command editor's command list and picks the entry `fromEnd` places above its last.
  void PickCommandFromTheEnd(int fromEnd) {
    ASSERT_NO_FATAL_FAILURE(Keys({"tab"}));
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(device.Key("pagedown"));
    for (int i = 0; i < fromEnd; ++i) ASSERT_TRUE(device.Key("up"));
  }

  // Opens the item's dialog (titled `title`) from its menu, then the script editor from its row.
  void OpenScriptRow(POINT item, const std::string& title, int row) {
    if (!DialogOpen(title)) {
      ASSERT_NO_FATAL_FAILURE(Choose(device, item, kItemMenu, kPropertiesEntry));
      ASSERT_TRUE(WaitFor([&] { return DialogOpen(title); }));
    }
    ASSERT_TRUE(device.Tap(kRowsX, RowY(row)));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen("Script Editor"); }));
  }
  // Presses one of the script editor's buttons; Add and Edit wait for the command editor.
  void Press(int button) {
    ASSERT_TRUE(device.Tap(kButtonsX, button));
    if (button == kAdd || button == kEdit) {
      ASSERT_TRUE(WaitFor([&] { return DialogOpen("Command"); }));
    }
  }
  // Done in the dialog in front, waiting for it to close.
  void Done(const std::string& title) {
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(title); }));
  }
  // Which of the script editor's buttons show enabled, as the person sees them.
  std::string EnabledButtons() {
    std::string shown;
    device.ScreenShows([&](const Image& shot) {
      shown.clear();
      for (const auto& [name, y] : {std::pair{"Edit", kEdit}, {"Delete", kDelete}, {"Up", kMoveUp}, {"Down", kMoveDown}})
        if (Near(shot.At(kButtonBorderX, y), RGB(0, 0, 0))) shown += std::string(shown.empty() ? "" : " ") + name;
      return shown == expectedButtons;
    }, std::chrono::seconds(5));
    return shown;
  }
  bool ButtonsShow(const std::string& expected) {
    expectedButtons = expected;
    return EnabledButtons() == expected;
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell{.code = 1, .output = {}};
  std::string expectedButtons;
  const POINT blank{400, 560};
};

TEST_F(ScriptEditingEndToEnd, AButtonsTapScriptIsMadeInTheEditorsKeepsItsOtherSectionsAndRunsOutOfAuthorMode) {
  PutFile("\\redbtn", SolidBitmap(RGB(255, 0, 0)));
  PutFile(kDesktop + "0.item", ButtonFile(40, 60, "\\redbtn"));
  PutScript(kButtonScript, "Event:OnShow\r\nRefresh\r\n");
  ASSERT_NO_FATAL_FAILURE(Start());
  const POINT button{56, 60 + kTaskBar + 16};

  // Script (OnTap) > Add > "ZEP - Switch to page" (fourth from the end of the sorted list), the
  // page typed into the name list and "Crossfade" picked; Done through all three dialogs.
  ASSERT_NO_FATAL_FAILURE(OpenScriptRow(button, "Button", kTapScriptRow));
  EXPECT_TRUE(ButtonsShow(""));
  ASSERT_NO_FATAL_FAILURE(Press(kAdd));
  ASSERT_NO_FATAL_FAILURE(PickCommandFromTheEnd(3));
  ASSERT_NO_FATAL_FAILURE(Keys({"tab", "b", "e", "t", "a", "tab", "down", "down", "down"}));
  ASSERT_NO_FATAL_FAILURE(Done("Command"));
  EXPECT_TRUE(ButtonsShow("")) << EnabledButtons();
  ASSERT_NO_FATAL_FAILURE(Done("Script Editor"));
  ASSERT_NO_FATAL_FAILURE(Done("Button"));
  const std::string tapped = "Page:beta,3\r\nEvent:OnShow\r\nRefresh\r\n";
  ASSERT_TRUE(WaitFor([&] { return FileBytes(kButtonScript) == Text(tapped); }))
      << FileText(kButtonScript);

  // Out of author mode a tap on the button switches to the page.
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kAuthorMenu, 9));
  ASSERT_TRUE(device.Tap(button));
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(kSettingsKey, "LastPage").value_or("") == "REG_SZ Beta"; }));
}

}  // namespace
