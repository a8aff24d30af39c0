/*
 * Checks that a theme reload arriving while a dialog or menu is open closes it and then runs
 * exactly once. A fixture starts the desktop over a page with one red button, and each test opens
 * something through the author UI helpers before triggering the reload, by a posted message or by
 * turning the screen. The outcome is read from the visible windows, the log and the pixel at the
 * button. Log checks depend on a mark taken after the dialog or menu is open and before the
 * trigger, so that earlier lines don't count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace author_ui;

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr std::size_t kAuthorMenuSettings = 10;
constexpr std::size_t kItemMenuDelete = 8;
constexpr int kGeneralRow = 0;
const std::string kDesktop = kTheme + "Page_Desktop\\";
const std::string kReloadLine = "Reloading the theme";

// Counts matches that don't overlap, since each search resumes past the whole of the last match:
// "aa" is found once in "aaa". The part must not be empty, or the search would never advance.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Author mode on a page with one red button; a person opens a dialog or a menu of the desktop,
// and the theme manager asks for a reload meanwhile.
class ReloadEndToEnd : public ::testing::Test {
 protected:
  // The theme files go in before the desktop starts, so that its first load finds them. Waiting
  // for the red pixel, not just the window, ensures the page is drawn before a test taps or holds
  // on it.
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", 1));
    PutFile("\\redbtn", SolidBitmap(kRed));
    PutFile(kDesktop + "0.item", ButtonFile(40, 60, "\\redbtn"));
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(button), kRed); }));
  }
  void TearDown() override { device.Close(shell, "MorvixDesktopWindow"); }

  bool NothingOpen() { return Visible(device, "Dialog").empty() && Visible(device, "ce_MenuPopup").empty(); }

  // Posts the reload and waits for it: the dialogs and menus gone, the reload logged and the
  // page with its button drawn again. The reload ran exactly once.
  void ReloadClosesAll(std::size_t mark) {
    ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", kReloadMessage}).code, 0);
    EXPECT_TRUE(WaitFor([&] { return NothingOpen(); })) << device.Windows();
    // The log is waited for before the pixel is checked: a red button alone could still be the
    // picture drawn before the reload.
    ASSERT_TRUE(WaitFor([&] { return device.LogHasAfter(kReloadLine, mark); })) << DeviceLog().substr(mark);
    ASSERT_FALSE(Visible(device, "MorvixDesktopWindow").empty()) << DeviceLog().substr(mark);
    EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(button), kRed); }));
    EXPECT_EQ(Count(DeviceLog().substr(mark), kReloadLine), 1u) << DeviceLog().substr(mark);
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
  const std::string kReloadMessage = "ZEP_ReloadConfig";
  // A screen point 16 pixels inside the button's left and top edges: the item is placed at 40, 60,
  // so x is 40 + 16 = 56, and y also adds the task bar's height because item places count from
  // below it.
  const POINT button{56, 60 + kTaskBar + 16};
  const POINT blank{400, 560};
};

// The function returns nothing because the ASSERT macros inside it need a void return; they leave
// only that function, so the loop checks for fatal failures after calling it.
struct OpenCase {
  const char* name;
  std::function<void()> open;
};

// All cases run in turn on one desktop, so each relies on the one before having left nothing open
// and the button drawn.
TEST_F(ReloadEndToEnd, AReloadWhileADialogOrMenuIsOpenClosesThemAndReloadsOnceAfterwards) {
  const auto holdForMenu = [this](POINT at) {
    ASSERT_NO_FATAL_FAILURE(HoldForMenu(device, at));
    ASSERT_TRUE(WaitFor([&] { return Visible(device, "ce_MenuPopup").size() == 1; }));
  };
  const OpenCase cases[] = {
      {"the button's properties dialog",
       [this] {
         ASSERT_NO_FATAL_FAILURE(Choose(device, button, kItemMenu, kPropertiesEntry));
         ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Button"); }));
       }},
      {"the item menu", [&] { holdForMenu(button); }},
      {"the page menu", [&] { holdForMenu(blank); }},
      {"a settings page over the settings",
       [this] {
         ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kAuthorMenu, kAuthorMenuSettings));
         ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));
         ASSERT_TRUE(device.Tap(kRowsX, RowY(kGeneralRow)));
         // Both dialogs must be up before the reload is posted, or the case would cover the
         // settings dialog alone.
         ASSERT_TRUE(WaitFor([&] { return Visible(device, "Dialog").size() == 2; }));
       }},
      {"the question before a delete",
       [this] {
         ASSERT_NO_FATAL_FAILURE(Choose(device, button, kItemMenu, kItemMenuDelete));
         ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Confirmation"); }));
       }},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(c.open());
    ASSERT_NO_FATAL_FAILURE(ReloadClosesAll(device.LogMark()));
  }
  // The question was answered as cancelled: the button is still there.
  EXPECT_TRUE(fs::exists(HostPath(kDesktop + "0.item")));
}

// The screen turning reloads the theme too (the landscape one): with the button's dialog open it
// waits the same way. Turned back, the portrait page shows its button again.
TEST_F(ReloadEndToEnd, TheScreenTurningWhileADialogIsOpenClosesItAndReloadsOnce) {
  ASSERT_NO_FATAL_FAILURE(Choose(device, button, kItemMenu, kPropertiesEntry));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Button"); }));
  std::size_t mark = device.LogMark();
  ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
  EXPECT_TRUE(WaitFor([&] { return NothingOpen(); })) << device.Windows();
  ASSERT_TRUE(WaitFor([&] { return device.LogHasAfter(kReloadLine, mark); })) << DeviceLog().substr(mark);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return shot.width > shot.height; }));
  ASSERT_FALSE(Visible(device, "MorvixDesktopWindow").empty());
  EXPECT_EQ(Count(DeviceLog().substr(mark), kReloadLine), 1u) << DeviceLog().substr(mark);

  // A fresh mark leaves out the reload of the first turn, so the count of one below belongs to the
  // turn back alone.
  mark = device.LogMark();
  ASSERT_EQ(Cectl({"rotate", "0"}).code, 0);
  // Shape and colour are tested on the same shot, so a landscape picture that happens to be red at
  // that point can't pass.
  EXPECT_TRUE(
      device.ScreenShows([&](const Image& shot) { return shot.width < shot.height && Near(shot.At(button), kRed); }));
  EXPECT_EQ(Count(DeviceLog().substr(mark), kReloadLine), 1u) << DeviceLog().substr(mark);
}

}  // namespace
