/*
 * Runs page commands against a theme of four small pages and checks which page is current
 * afterwards. Each test creates its PageManager after SetUp has made the page folders, then sends
 * script lines through RunText, which parses a line and runs it at once on the bound UI thread.
 * Entering a page runs its EnterPage.script, and the fixture's ranScripts shows which of these
 * ran. The last test replaces the fixture's script hook with the real runner to check nested runs.
 */
#include <gtest/gtest.h>

#include "engine/events/ui_thread_work.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/scripts/execution/script_run_context.h"
#include "engine/scripts/execution/script_runner.h"
#include "engine/scripts/script_file.h"

namespace {

// Pages A, B, C, D in creation order; entering a page records its name.
class PageCommandsTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    BindUiThread();
    for (const std::string name : {"A", "B", "C", "D"}) {
      MakeFolder(u"Page_" + Wide(name));
      // The file's single step serves as a marker: for page C it is "Page:enter C", which shows up
      // in ranScripts as "enter C".
      PutFile(themeFolder + u"Page_" + Wide(name) + u"\\EnterPage.script", ScriptLine("Page:enter " + name));
    }
  }

  // Runs the script text's tap section, as a tapped item would.
  static void RunText(const std::string& line) {
    const std::optional<ScriptEntry> step = ParseScriptLine(Wide(line));
    ASSERT_TRUE(step) << line;
    RunScript(0, 0, Script{*step}, nullptr, u"");
  }

  static std::u16string Current(const PageManager& manager) { return manager.GetCurrentPage()->GetName(); }
};

TEST_F(PageCommandsTest, PageSwitchesByNameAndIgnoresUnknownAndCurrentPages) {
  PageManager manager;
  // The page is found ignoring case, and the part after the comma is not taken as part of its
  // name.
  RunText("Page:c,2");
  EXPECT_EQ(Current(manager), u"C");
  EXPECT_EQ(GetCurrentPageName(), u"C");
  EXPECT_EQ(ranScripts, (std::vector<std::u16string>{u"enter C"}));
  // Emptied so that the lines below would show up if one of them entered a page again.
  ranScripts.clear();
  RunText("Page:C");
  RunText("Page:Nowhere,1");
  RunText("Page:");
  EXPECT_EQ(Current(manager), u"C");
  EXPECT_TRUE(ranScripts.empty());
}

TEST_F(PageCommandsTest, NextAndPrevWalkTheirListAndStayOffIt) {
  PageManager manager;
  struct Case {
    std::string line;
    std::u16string expected;
  };
  // The cases form one chain, each starting on the page the last one left. From A, Next goes to B,
  // to C and round to A; Prev then goes round to C and back to B, ignoring case. Once on D, which
  // "A|B|C" doesn't hold, neither command moves, and a list of D alone leads back to D.
  const Case cases[] = {
      {"Next:A|B|C", u"B"}, {"Next:A|B|C", u"C"}, {"Next:A|B|C", u"A"}, {"Prev:A|B|C", u"C"},
      {"Prev:a|b|c", u"B"}, {"Page:D", u"D"},     {"Next:A|B|C", u"D"}, {"Prev:A|B|C", u"D"},
      {"Next:D", u"D"},
  };
  for (const Case& c : cases) {
    RunText(c.line);
    EXPECT_EQ(Current(manager), c.expected) << c.line;
  }
}

TEST_F(PageCommandsTest, PageBackReturnsToThePageShownBefore) {
  PageManager manager;
  // No page was shown before A yet, so going back stays put.
  RunText("PageBack:2");
  EXPECT_EQ(Current(manager), u"A");
  RunText("Page:C");
  RunText("PageBack:99");
  EXPECT_EQ(Current(manager), u"A");
}

TEST_F(PageCommandsTest, AuthorModeCommandsSwitchAuthorMode) {
  PageManager manager;
  RunText("AuthorOn");
  EXPECT_TRUE(manager.authorMode);
  RunText("AuthorOff");
  EXPECT_FALSE(manager.authorMode);
}

TEST_F(PageCommandsTest, WallpaperOpensTheCurrentPagesWallpaperDialog) {
  PageManager manager;
  RunText("Page:B");
  std::vector<std::u16string> shownFor;
  hooks.program.editWallpaper = [&](WallpaperValues&) {
    shownFor.push_back(GetCurrentPageName());
    return false;
  };
  RunText("Wallpaper");
  // The hook holds a reference to the local shownFor, so it is removed before that goes out of
  // scope.
  hooks.program.editWallpaper = nullptr;
  EXPECT_EQ(shownFor, std::vector<std::u16string>{u"B"});
}

// The order of steps shows in the shared run context. "LaunchColor:255" sets the colour, then
// "Page:B" starts the inner run, which resets the context and turns the animation off.
// "YesAnimate" must come last to turn it on again; had the enter script waited for the outer run
// to end, the animation would finish off.
TEST_F(PageCommandsTest, AStepsPageSwitchRunsTheEnterScriptBeforeTheNextStep) {
  // The enter script of B turns the launch animation off again after the outer run's colour.
  PutFile(themeFolder + u"Page_B\\EnterPage.script", ScriptLine("NoAnimate"));
  hooks.program.runScript = [](const Script& script) { RunScript(0, 0, script, nullptr, u""); };
  PageManager manager;
  Script script;
  for (const char* line : {"LaunchColor:255", "Page:B", "YesAnimate"}) script.push_back(*ParseScriptLine(Wide(line)));
  RunScript(0, 0, script, nullptr, u"");
  EXPECT_EQ(Current(manager), u"B");
  // The inner run reset the colour; the outer run's last step came after it.
  EXPECT_EQ(GetScriptRunContext().launchColor, 0xFFFFFFu);
  EXPECT_TRUE(GetScriptRunContext().launchAnimationEnabled);
}

}  // namespace
