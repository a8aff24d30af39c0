/*
 * Runs ListHostableTodayItems against the device registry and file system. The fixture deletes the
 * whole items key before and after a test, so one test's entries cannot reach another's list.
 */
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "engine/plugins/today_items.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/registry/registry.h"

namespace {

class TodayItemsTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }

  static void Clear() {
    CRegistry machine;
    machine.root = HKEY_LOCAL_MACHINE;
    machine.DeleteKey(std::u16string(kTodayItemsKey).c_str());
  }

  static void Item(const std::u16string& name, const std::u16string& library) {
    CRegistry key;
    key.root = HKEY_LOCAL_MACHINE;
    // Clear has removed the parent key too, so this open, with true, has to succeed on a key that
    // is not there yet.
    ASSERT_TRUE(key.Open(TodayItemKey(name).c_str(), true));
    key.WriteString(u"DLL", library);
  }
};

TEST_F(TodayItemsTest, ListsTheItemsWhoseLibraryIsThereInKeyOrderLeavingOutTheShellsOwn) {
  PutFile(u"\\Windows\\weather.dll", Bytes{0});
  // This file and the next exist so that Home and Call can be missing from the list only through
  // the name filter, not through the file check.
  PutFile(u"\\Windows\\Manila2D.dll", Bytes{0});
  PutFile(u"\\Windows\\ActiveCallPlugin.dll", Bytes{0});
  PutFile(u"\\Program Files\\Clock\\clock.dll", Bytes{0});
  Item(u"Weather", u"WEATHER.DLL");                         // a bare name is looked for in \Windows
  Item(u"Clock", u"\\Program Files\\Clock\\clock.dll");
  Item(u"Home", u"\\Windows\\Manila2D.dll");                // "manila" in any case
  Item(u"Call", u"\\Windows\\ActiveCallPlugin.dll");
  Item(u"Gone", u"\\Windows\\gone.dll");
  Item(u"Empty", u"");
  Item(u"Elsewhere", u"clock.dll");                         // bare, and not in \Windows
  // Clock was written after Weather yet comes first.
  EXPECT_EQ(ListHostableTodayItems(), (StringList{u"Clock", u"Weather"}));
}

TEST_F(TodayItemsTest, NoItemsKeyListsNothing) { EXPECT_TRUE(ListHostableTodayItems().empty()); }

}  // namespace
