#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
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

// The script editor's step list: the centre of a step's row.
constexpr int kStepsX = 150;
constexpr int kStepsTop = 28;
constexpr int kStepHeight = 17;
constexpr int StepY(int step) { return kStepsTop + kStepHeight * step + kStepHeight / 2; }

// The button dialog's rows.
constexpr int kTapScriptRow = 2;
constexpr int kHoldScriptRow = 3;
// The clock's and the calendar's "Script" rows.
constexpr int kClockScriptRow = 3;
constexpr int kCalendarScriptRow = 12;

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
  void TapStep(int step) { ASSERT_TRUE(device.Tap(kStepsX, StepY(step))); }
  // Answers the question in front with its first button (Yes) or its second (No).
  void Answer(const std::string& title, bool yes) {
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(title); }));
    if (!yes) {
      ASSERT_TRUE(device.Key("tab"));
    }
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(title); }));
  }
  // Cancel in the dialog in front, waiting for it to close.
  void Cancel(const std::string& title) {
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(false));
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(title); }));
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
  // Beta's button takes the desktop back without animation; each page plays its sound once it is
  // in place, which tells the test a change is over.
  PutFile(kTheme + "Page_Beta\\0.item", ButtonFile(40, 60, "\\redbtn"));
  PutScript(kTheme + "Page_Beta\\0.script", "Page:Desktop,2\r\n");
  PutScript(kTheme + "Page_Beta\\EnterPage.script", "PlaySound:[Path2]\\beta.wav\r\n");
  PutScript(kDesktop + "EnterPage.script", "PlaySound:[Path2]\\desktop.wav\r\n");
  PutFile(kTheme + "beta.wav", SilentWave());
  PutFile(kTheme + "desktop.wav", SilentWave());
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

  // Out of author mode a tap on the button switches to the page, with the crossfade: many more
  // frames than Beta's change back without animation.
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kAuthorMenu, 9));
  const auto framesOfTapTo = [&](const std::string& sound) {
    const std::size_t mark = device.LogMark();
    const std::uint64_t before = device.Frames();
    EXPECT_TRUE(device.Tap(button));
    EXPECT_TRUE(device.LogHasAfter("play " + kTheme + sound, mark));
    return device.Frames() - before;
  };
  const std::uint64_t crossfade = framesOfTapTo("beta.wav");
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(kSettingsKey, "LastPage").value_or("") == "REG_SZ Beta"; }));
  const std::uint64_t plain = framesOfTapTo("desktop.wav");
  EXPECT_EQ(LastPage(device), "REG_SZ Desktop");
  EXPECT_GE(crossfade, plain + 10) << crossfade << " frames against " << plain << " without animation";
}

TEST_F(ScriptEditingEndToEnd, EveryCommandsStepComesBackFromTheCommandEditorAsItWasAndTheButtonsActAsShown) {
  PutFile("\\redbtn", SolidBitmap(RGB(255, 0, 0)));
  PutFile(kDesktop + "0.item", ButtonFile(40, 60, "\\redbtn"));
  // One step of each kind of parameter; the button reloads itself by the key its page knows it by.
  const std::vector<std::string> steps = {
      "Page:Beta,5",
      "PageBack:3",
      "ShowDock:Dock1,6,5",
      "ToggleDock:Dock1,2,10",
      "Launch:\\Windows\\calc.exe",
      "LaunchColor:255",
      "Prev:Beta|Gone|Desktop",
      "Delay:250",
      "GridContactImage:Grid1,Img1",
      "CalNext:Cal1",
      "ReloadItem:" + kDesktop + "0.item",
      "TaskList",
  };
  std::string script;
  for (const std::string& step : steps) script += step + "\r\n";
  const std::string otherSections = "Event:OnShow\r\nRefresh\r\n";
  PutScript(kButtonScript, script + otherSections);
  ASSERT_NO_FATAL_FAILURE(Start());
  const POINT button{56, 60 + kTaskBar + 16};
  ASSERT_NO_FATAL_FAILURE(OpenScriptRow(button, "Button", kTapScriptRow));
  EXPECT_TRUE(ButtonsShow("")) << EnabledButtons();

  // Each step through Edit and Done unchanged: the controls show what the step holds, and Done
  // writes it back the same (a page that is gone drops out of "Prev:"'s list).
  const int last = static_cast<int>(steps.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    ASSERT_NO_FATAL_FAILURE(TapStep(i));
    const char* enabled = i == 0 ? "Edit Delete Down" : i == last ? "Edit Delete Up" : "Edit Delete Up Down";
    EXPECT_TRUE(ButtonsShow(enabled)) << i << ": " << EnabledButtons();
    ASSERT_NO_FATAL_FAILURE(Press(kEdit));
    ASSERT_NO_FATAL_FAILURE(Done("Command"));
    // After Edit no step is selected.
    EXPECT_TRUE(ButtonsShow("")) << i << ": " << EnabledButtons();
  }

  // Delete asks; No keeps the step, Yes removes it.
  ASSERT_NO_FATAL_FAILURE(TapStep(0));
  ASSERT_NO_FATAL_FAILURE(Press(kDelete));
  ASSERT_NO_FATAL_FAILURE(Answer("Confirm Delete", false));
  ASSERT_NO_FATAL_FAILURE(TapStep(last));
  ASSERT_NO_FATAL_FAILURE(Press(kDelete));
  ASSERT_NO_FATAL_FAILURE(Answer("Confirm Delete", true));
  EXPECT_TRUE(ButtonsShow("")) << EnabledButtons();

  // Move Down takes the first step one place down, where it stays selected.
  ASSERT_NO_FATAL_FAILURE(TapStep(0));
  ASSERT_NO_FATAL_FAILURE(Press(kMoveDown));
  EXPECT_TRUE(ButtonsShow("Edit Delete Up Down")) << EnabledButtons();
  ASSERT_NO_FATAL_FAILURE(Press(kMoveDown));
  ASSERT_NO_FATAL_FAILURE(Press(kMoveUp));
  EXPECT_TRUE(ButtonsShow("Edit Delete Up Down")) << EnabledButtons();

  ASSERT_NO_FATAL_FAILURE(Done("Script Editor"));
  ASSERT_NO_FATAL_FAILURE(Done("Button"));
  std::vector<std::string> expected = steps;
  expected[6] = "Prev:Beta|Desktop";
  expected.pop_back();
  std::swap(expected[0], expected[1]);
  std::string written;
  for (const std::string& step : expected) written += step + "\r\n";
  EXPECT_TRUE(WaitFor([&] { return FileBytes(kButtonScript) == Text(written + otherSections); }))
      << FileText(kButtonScript);
}

TEST_F(ScriptEditingEndToEnd, TheHoldSectionIsAddedAfterTheOthersAndCancelLeavesTheFileAsItWas) {
  PutFile("\\redbtn", SolidBitmap(RGB(255, 0, 0)));
  PutFile(kDesktop + "0.item", ButtonFile(40, 60, "\\redbtn"));
  const std::string original = "Page:Beta,5\r\nEvent:OnShow\r\nRefresh\r\nNoAnimate\r\n";
  PutScript(kButtonScript, original);
  ASSERT_NO_FATAL_FAILURE(Start());
  const POINT button{56, 60 + kTaskBar + 16};

  // Cancel in the command editor, then in the script editor: the file keeps its bytes.
  ASSERT_NO_FATAL_FAILURE(OpenScriptRow(button, "Button", kHoldScriptRow));
  ASSERT_NO_FATAL_FAILURE(Press(kAdd));
  ASSERT_NO_FATAL_FAILURE(Cancel("Command"));
  ASSERT_NO_FATAL_FAILURE(Press(kAdd));
  ASSERT_NO_FATAL_FAILURE(Done("Command"));
  ASSERT_NO_FATAL_FAILURE(Cancel("Script Editor"));
  ASSERT_NO_FATAL_FAILURE(Done("Button"));
  EXPECT_EQ(FileBytes(kButtonScript), Text(original));

  // "Script (OnHold)" with a step added: the tap and "OnShow" sections stay as they were, the new
  // section follows them.
  ASSERT_NO_FATAL_FAILURE(OpenScriptRow(button, "Button", kHoldScriptRow));
  ASSERT_NO_FATAL_FAILURE(Press(kAdd));
  ASSERT_NO_FATAL_FAILURE(PickCommandFromTheEnd(1));
  ASSERT_NO_FATAL_FAILURE(Done("Command"));
  ASSERT_NO_FATAL_FAILURE(Done("Script Editor"));
  ASSERT_NO_FATAL_FAILURE(Done("Button"));
  EXPECT_TRUE(WaitFor([&] { return FileBytes(kButtonScript) == Text(original + "Event:OnHold\r\nAuthorOn\r\n"); }))
      << FileText(kButtonScript);
}

TEST_F(ScriptEditingEndToEnd, ThePagesEnterScriptMadeInTheEditorRunsWhenThePageIsEntered) {
  // Desktop and Beta switch to each other on a tap of their buttons.
  PutFile("\\redbtn", SolidBitmap(RGB(255, 0, 0)));
  PutFile(kDesktop + "0.item", ButtonFile(40, 60, "\\redbtn"));
  PutScript(kButtonScript, "Page:Beta,0\r\n");
  PutFile(kTheme + "Page_Beta\\0.item", ButtonFile(40, 60, "\\redbtn"));
  PutScript(kTheme + "Page_Beta\\0.script", "Page:Desktop,0\r\n");
  ASSERT_NO_FATAL_FAILURE(Start());
  const POINT button{56, 60 + kTaskBar + 16};
  const std::string path = kDesktop + "EnterPage.script";

  // In author mode, Scripts > Enter Page: "ZEP - Turn author mode on", the page scripts' second
  // command from the end, Done in both editors.
  ASSERT_EQ(AuthorModeStored(), 1);
  ASSERT_NO_FATAL_FAILURE(ChoosePath(device, blank, {{kAuthorMenu, 7}, {"rrrrrrrr", 6}}));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen("Script Editor"); }));
  ASSERT_NO_FATAL_FAILURE(Press(kAdd));
  ASSERT_NO_FATAL_FAILURE(PickCommandFromTheEnd(1));
  ASSERT_NO_FATAL_FAILURE(Done("Command"));
  ASSERT_NO_FATAL_FAILURE(Done("Script Editor"));
  ASSERT_TRUE(WaitFor([&] { return FileBytes(path) == Text("AuthorOn\r\n"); })) << FileText(path);

  // Out of author mode, to Beta and back: entering the desktop page turns author mode on again.
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kAuthorMenu, 9));
  ASSERT_TRUE(WaitFor([&] { return AuthorModeStored() == 0; }));
  ASSERT_TRUE(device.Tap(button));
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Beta"; }));
  EXPECT_EQ(AuthorModeStored(), 0);
  ASSERT_TRUE(device.Tap(button));
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Desktop"; }));
  EXPECT_TRUE(WaitFor([&] { return AuthorModeStored() == 1; }));
}

TEST_F(ScriptEditingEndToEnd, TheClockAndTheCalendarEditTheirScriptsAndOnlyTheCalendarIsOfferedItsCommand) {
  PutFile(kDesktop + "0.item", ClockItem({.left = 20, .top = 300, .kind = 1, .zone = -1, .face = ""}));
  PutFile(kDesktop + "1.item", CalendarItem({.left = 220, .top = 300, .background = ""}));
  ASSERT_NO_FATAL_FAILURE(Start());

  // The ninth command of the sorted list: for a clock "Display all running windows"; a calendar is
  // also offered "Calendar - Open tapped date in agenda", which comes before it.
  const struct {
    POINT at;
    std::string title;
    int row;
    std::string script;
    std::string written;
  } items[] = {
      {{28, 300 + kTaskBar + 8}, "Clock", kClockScriptRow, kDesktop + "0.script", "TaskList\r\n"},
      {{240, 300 + kTaskBar + 20}, "Calendar", kCalendarScriptRow, kDesktop + "1.script", "CalOpen:\r\n"},
  };
  for (const auto& item : items) {
    ASSERT_NO_FATAL_FAILURE(OpenScriptRow(item.at, item.title, item.row)) << item.title;
    ASSERT_NO_FATAL_FAILURE(Press(kAdd));
    ASSERT_NO_FATAL_FAILURE(Keys({"tab", "down", "down", "down", "down", "down", "down", "down", "down"}));
    ASSERT_NO_FATAL_FAILURE(Done("Command"));
    ASSERT_NO_FATAL_FAILURE(Done("Script Editor"));
    ASSERT_NO_FATAL_FAILURE(Done(item.title));
    EXPECT_TRUE(WaitFor([&] { return FileBytes(item.script) == Text(item.written); }))
        << item.title << ": " << FileText(item.script);
  }
}

}  // namespace
