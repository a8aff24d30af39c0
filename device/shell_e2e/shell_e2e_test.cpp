// The shell on a headless device as a person meets it in a program's form: the soft keys, the
// popup of the right one, the hold gesture, the input panel, a notification's bubble, and
// shortcuts started through the shell.
#include "aygshell.h"
#include "shell/sip/keyboard_layout.h"
#include "shell_e2e_fixture.h"
#include "shell_probe_ids.h"
#include "shlobj.h"

namespace shell_e2e {
namespace {

constexpr COLORREF kBarColour = RGB(0x31, 0x4A, 0x7B);
constexpr COLORREF kFormColour = RGB(0x00, 0xC0, 0x40);
// kBand is 26 * 192 / 96 = 52, so this key spans x 0 to 240 and y 588 to 640, right and bottom
// excluded.
constexpr RECT kLeftKey = {0, kHeight - kBand, kWidth / 2, kHeight};
constexpr RECT kRightKey = {kWidth / 2, kHeight - kBand, kWidth, kHeight};

int Area(const RECT& rect) { return (rect.right - rect.left) * (rect.bottom - rect.top); }

// The label's pixels: what of the key is not the bar.
int LabelPixels(const e2e::Image& image, const RECT& key) { return Area(key) - PixelsNear(image, key, kBarColour); }

// Row by row, so the results for one rectangle in two screenshots can be compared directly.
std::vector<COLORREF> Pixels(const e2e::Image& image, const RECT& rect) {
  std::vector<COLORREF> pixels;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) pixels.push_back(image.At(x, y));
  return pixels;
}

POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

class ShellFormTest : public ShellDeviceTest {
 protected:
  void SetUp() override {
    ShellDeviceTest::SetUp();
    // Taken before the probe starts, so the ready line of an earlier test's form cannot be
    // mistaken for this one's.
    const auto mark = device().LogMark();
    ASSERT_EQ(device().Run(kProbe, {"form"}).code, 0);
    // The probe writes "form without its bar" when its setup fails, which this prefix does not
    // match, so that case fails here too.
    const auto ready = LoggedAfter("shellprobe: form ready field ", mark);
    ASSERT_TRUE(ready) << "the probe's form did not come up";
    const auto field = ParseRect(*ready);
    ASSERT_TRUE(field);
    field_ = *field;
    ASSERT_TRUE(
        e2e::WaitFor([&] { return FindWindowListed(device(), "Dialog", shell_probe::kFormTitle).has_value(); }));
    form_ = FindWindowListed(device(), "Dialog", shell_probe::kFormTitle)->hwnd;
    // In front and painted: the form's colour fills the screen's middle.
    ASSERT_TRUE(device().ScreenShows(
        [](const e2e::Image& image) { return e2e::Near(image.At(kWidth - 4, kHeight / 2), kFormColour); }));
  }
  // Waiting for the form to go matters because the device is shared: the next test looks its own
  // form up by the same class and title.
  void TearDown() override {
    e2e::Cectl({"post", form_, "WM_CLOSE"});
    EXPECT_TRUE(WaitGone("Dialog", shell_probe::kFormTitle));
  }

  // The message travels as decimal text: 0x8001 is sent as "32769".
  bool Post(unsigned message) { return e2e::Cectl({"post", form_, std::to_string(message), "0", "0"}).code == 0; }

  std::string form_;
  RECT field_{};
};

TEST_F(ShellFormTest, SoftKeyLabelsShowAndSetButtonInfoChangesTheLeftOne) {
  const e2e::Image before = device().Screenshot();
  ASSERT_FALSE(before.Empty());
  EXPECT_GT(LabelPixels(before, kLeftKey), 0);
  EXPECT_GT(LabelPixels(before, kRightKey), 0);
  // A quarter of the key is 240 * 52 / 4 = 3120 pixels. Were the bar missing or of another colour,
  // nearly the whole key would count as label.
  EXPECT_LT(LabelPixels(before, kLeftKey), Area(kLeftKey) / 4) << "the bar is not drawn under the label";

  const auto mark = device().LogMark();
  ASSERT_TRUE(Post(shell_probe::kRenameLeftKey));
  ASSERT_TRUE(device().LogHasAfter("shellprobe: left key renamed", mark));
  // "Finished" is longer than "Done": more of the key is label, and the right key is as it was.
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& after) {
    return LabelPixels(after, kLeftKey) > LabelPixels(before, kLeftKey) &&
           Pixels(after, kRightKey) == Pixels(before, kRightKey);
  }));
}

TEST_F(ShellFormTest, F1AndATapOnTheRightSoftKeyDeliverTheirCommandsAndTheTapOpensThePopupUpward) {
  auto mark = device().LogMark();
  ASSERT_TRUE(device().Key("f1"));
  EXPECT_TRUE(device().LogHasAfter("shellprobe: command " + std::to_string(IDM_DONE), mark));

  // A fresh mark keeps the output of the F1 step out of the checks that follow.
  mark = device().LogMark();
  // The middle of the right key: x is 480 * 3 / 4 = 360 and y is 640 - 26 = 614.
  ASSERT_TRUE(device().Tap(kWidth * 3 / 4, kHeight - kBand / 2));
  ASSERT_TRUE(device().WaitWindow("ce_MenuPopup", 10000));
  const auto popup = FindWindowListed(device(), "ce_MenuPopup");
  ASSERT_TRUE(popup);
  // The popup has to end at or above the menu bar and lie flush with the screen's right edge.
  EXPECT_LE(popup->rect.bottom, kHeight - kBand);
  EXPECT_EQ(popup->rect.right, kWidth);
  // Its first item is in its upper half, the second in its lower.
  const int first_item_y = popup->rect.top + (popup->rect.bottom - popup->rect.top) / 4;
  ASSERT_TRUE(device().Tap((popup->rect.left + popup->rect.right) / 2, first_item_y));
  EXPECT_TRUE(device().LogHasAfter("shellprobe: command " + std::to_string(IDM_FIRST), mark));
  EXPECT_TRUE(WaitGone("ce_MenuPopup"));
  // Searched only after the popup has gone, from the mark set before it opened, so a second
  // command sent along with the first would be found.
  EXPECT_EQ(e2e::DeviceLog().find("shellprobe: command " + std::to_string(IDM_SECOND), mark), std::string::npos);
}

TEST_F(ShellFormTest, HoldOf600MsIsTheContextMenuGestureAndATapOf100MsIsNot) {
  // The form's background below its controls.
  const int x = kWidth / 2;
  const int y = kHeight / 2;
  auto mark = device().LogMark();
  ASSERT_TRUE(device().Hold(x, y, 100));
  const auto tap = LoggedAfter("shellprobe: gesture ", mark);
  ASSERT_TRUE(tap);
  EXPECT_EQ(*tap, "0");

  mark = device().LogMark();
  ASSERT_TRUE(device().Hold(x, y, 600));
  const auto hold = LoggedAfter("shellprobe: gesture ", mark);
  ASSERT_TRUE(hold);
  // 1000 is GN_CONTEXTMENU, which SHRecognizeGesture returns under SHRG_RETURNCMD when the pen is
  // held; the probe logs that result as it is.
  EXPECT_EQ(*hold, "1000");
}

TEST_F(ShellFormTest, InputPanelComesUpForTheEditTypesIntoItAndTheFormFitsAboveIt) {
  auto mark = device().LogMark();
  const POINT field = Centre(field_);
  // The tap gives the edit the focus. The panel's arrival reaches the probe as WM_SETTINGCHANGE,
  // upon which it resizes its form and logs both rectangles.
  ASSERT_TRUE(device().Tap(field.x, field.y));
  const auto fitted = LoggedAfter("shellprobe: panel up ", mark);
  ASSERT_TRUE(fitted) << "the panel did not come up for the edit";
  const auto form_at = fitted->find(" form ");
  ASSERT_NE(form_at, std::string::npos);
  // The rest of the line reads "L,T,R,B form L,T,R,B"; it is cut at " form ", whose 6 characters
  // are skipped for the second rectangle.
  const auto panel = ParseRect(fitted->substr(0, form_at));
  const auto form = ParseRect(fitted->substr(form_at + 6));
  ASSERT_TRUE(panel && form);
  EXPECT_EQ(panel->bottom, kHeight - kBand);
  // Bottom edges are exclusive, so equal values mean that the form and the panel touch without a
  // gap or an overlap.
  EXPECT_EQ(form->bottom, panel->top);
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& image) {
    // Checks the same on the screen: near the right edge, the row just above the panel has the
    // form's colour and the row just below its top does not.
    return e2e::Near(image.At(kWidth - 2, panel->top - 1), kFormColour) &&
           !e2e::Near(image.At(kWidth - 2, panel->top + 1), kFormColour);
  }));

  mark = device().LogMark();
  const int width = panel->right - panel->left;
  const int height = panel->bottom - panel->top;
  for (char16_t c : std::u16string_view(u"hix\b")) {
    for (const auto& key : ce::shell::KeyboardKeys()) {
      if (key.character != c) continue;
      // Key rectangles are relative to the panel and scaled to its size, so the panel's corner is
      // added to get a screen position.
      const RECT rect = ce::shell::KeyRect(key, width, height);
      ASSERT_TRUE(device().Tap(panel->left + (rect.left + rect.right) / 2, panel->top + (rect.top + rect.bottom) / 2));
    }
  }
  // The newline pins the whole text, since "text hi" is also the beginning of "text hix".
  EXPECT_TRUE(device().LogHasAfter("shellprobe: text hix\n", mark));
  EXPECT_TRUE(device().LogHasAfter("shellprobe: text hi\n", mark));

  // The button takes the focus from the edit: the panel goes and the form has its room back.
  mark = device().LogMark();
  ASSERT_TRUE(device().Key("tab"));
  const auto back = LoggedAfter("shellprobe: panel down ", mark);
  ASSERT_TRUE(back);
  const auto full = ParseRect(back->substr(back->find(" form ") + 6));
  ASSERT_TRUE(full);
  // 640 - 52 = 588, the top of the menu bar, where the form ended before the panel came.
  EXPECT_EQ(full->bottom, kHeight - kBand);
}

TEST_F(ShellFormTest, NotificationShowsItsBubbleAndTheSinkGetsTheTap) {
  const auto mark = device().LogMark();
  ASSERT_TRUE(Post(shell_probe::kNotify));
  ASSERT_TRUE(device().WaitWindow("NotificationBubble", 10000));
  const auto bubble = FindWindowListed(device(), "NotificationBubble");
  ASSERT_TRUE(bubble);
  EXPECT_LE(bubble->rect.bottom, kHeight - kBand) << "above the menu bar";
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& image) {
    // Two points, the centre and one just inside the left edge, must differ from the form's green,
    // so a bubble that is listed but not painted does not pass.
    const POINT middle = Centre(bubble->rect);
    return !e2e::Near(image.At(middle.x, middle.y), kFormColour) &&
           !e2e::Near(image.At(bubble->rect.left + 2, middle.y), kFormColour);
  }));
  EXPECT_TRUE(device().LogHasAfter("shellprobe: notification added 0", mark));

  ASSERT_TRUE(device().Tap(bubble->rect.left + 10, Centre(bubble->rect).y));
  // The code is an unsigned value counted down from zero; casting it to int, as the probe does,
  // gives the same negative number in both texts.
  const std::string activated = std::to_string(static_cast<int>(SHNN_ACTIVATE));
  const auto heard = LoggedAfter("shellprobe: notification " + activated + " ", mark);
  ASSERT_TRUE(heard) << "the sink heard no tap";
  // With the shared ids this is "id 7 cookie 4242", which shows that the probe's own values came
  // back with the tap.
  EXPECT_EQ(*heard, "id " + std::to_string(shell_probe::kNotificationId) + " cookie " +
                        std::to_string(shell_probe::kNotificationCookie));
}

class ShortcutTest : public ShellDeviceTest {
 protected:
  void TearDown() override { CloseStandIns(); }
};

TEST_F(ShortcutTest, ShortcutStartsItsTargetWithItsArguments) {
  WCHAR shortcut[] = u"\\Windows\\Start Menu\\Programs\\Temp Folder.lnk";
  // The program is quoted and its arguments follow outside the quotes; the checks below expect
  // just those arguments to arrive.
  WCHAR target[] = u"\"\\Windows\\fexplore.exe\" \\Temp /select";
  DeleteFile(shortcut);
  ASSERT_TRUE(SHCreateShortcut(shortcut, target));
  const auto mark = device().LogMark();
  ASSERT_EQ(device().Run(kProbe, {"execute", "\\Windows\\Start Menu\\Programs\\Temp Folder.lnk"}).code, 0);
  // ShellExecuteEx reports success with an hInstApp above 32, here 33, which the probe appends to
  // its line.
  EXPECT_TRUE(
      device().LogHasAfter("shellprobe: executed \\Windows\\Start Menu\\Programs\\Temp Folder.lnk started 33", mark));
  EXPECT_TRUE(device().LogHasAfter("fexplore.exe: started \\Temp /select", mark));
  ASSERT_TRUE(e2e::WaitFor(
      [&] { return FindWindowListed(device(), "StandIn", "fexplore.exe \\Temp /select").has_value(); }));
  EXPECT_TRUE(device().ScreenShows(
      [](const e2e::Image& image) { return ShowsStandInLine(image, u"\\Temp /select", kDpi); }));
  ASSERT_TRUE(device().Key("f1"));
  EXPECT_TRUE(WaitGone("StandIn"));
}

}  // namespace
}  // namespace shell_e2e
