/*
 * Checks how the page manager answers device events: waking up and a change of the ActiveSync
 * state. Each event runs a script from the theme folder, and the tests read ranScripts to see
 * which one ran.
 */
#include <gtest/gtest.h>

#include "engine/pages/page_manager.h"
#include "theme_fixture.h"

namespace {

class PageManagerEventsTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    MakeFolder(u"Page_Home");
    MakeFolder(u"Page_Other");
    PutFile(themeFolder + u"Wakeup.script", ScriptLine("Page:wake"));
    PutFile(themeFolder + u"SyncStart.script", ScriptLine("Page:sync start"));
    PutFile(themeFolder + u"SyncEnd.script", ScriptLine("Page:sync end"));
  }

  void TearDown() override {
    // Settings are shared between tests, so a value left on would change where later ones wake up.
    Settings().returnToFirstPage = false;
    ThemeTest::TearDown();
  }

  // Writes the registry value that tells the manager which of the two scripts to run. It returns
  // void because ASSERT_TRUE leaves the function with a plain return.
  static void SetSynchronizing(int value) {
    CRegistry key;
    key.root = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(key.Open(u"System\\State\\ActiveSync", true));
    key.WriteDWORD(u"Synchronizing", value);
  }
};

TEST_F(PageManagerEventsTest, WakeUpReturnsToTheFirstPageOnlyWhenAsked) {
  PageManager manager;
  manager.GoToPageByName(u"Other", kTransitionNone, true, false);
  ranScripts.clear();
  manager.OnWakeUp();
  EXPECT_EQ(manager.GetCurrentPage()->GetName(), u"Other");
  EXPECT_EQ(ranScripts, (std::vector<std::u16string>{u"wake"}));

  Settings().returnToFirstPage = true;
  ranScripts.clear();
  manager.OnWakeUp();
  EXPECT_EQ(manager.GetCurrentPage()->GetName(), u"Home");
  // The wake script runs last, after the return to the first page.
  EXPECT_EQ(ranScripts.back(), u"wake");
}

TEST_F(PageManagerEventsTest, ActiveSyncRunsTheScriptOfItsState) {
  PageManager manager;
  ranScripts.clear();
  SetSynchronizing(1);
  manager.OnActiveSyncChanged();
  SetSynchronizing(0);
  manager.OnActiveSyncChanged();
  EXPECT_EQ(ranScripts, (std::vector<std::u16string>{u"sync start", u"sync end"}));
}

}  // namespace
