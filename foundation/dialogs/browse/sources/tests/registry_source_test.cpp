/*
 * Checks the registry source against keys written once for the suite: listing as a table of
 * positions with their expected rows, joining as plain text without any registry. Rows are
 * compared as text in which brackets mark a key, so one comparison covers kind, name and order.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/dialogs/browse/sources/registry_source.h"
#include "foundation/registry/registry.h"

namespace {

// A key "Modes" becomes "[Modes]" and a value "Angle" stays "Angle", so a row of the wrong kind
// fails the comparison.
std::vector<std::u16string> Shown(const std::vector<RegistryRow>& rows) {
  std::vector<std::u16string> shown;
  for (const RegistryRow& row : rows) shown.push_back((row.key ? u"[" : u"") + row.name + (row.key ? u"]" : u""));
  return shown;
}

class RegistrySourceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CRegistry machine;
    machine.root = HKEY_LOCAL_MACHINE;
    machine.Open(u"System\\GDI\\Rotation", true);
    machine.WriteDWORD(u"Angle", 0);
    machine.WriteDWORD(u"Slot", 1);
    machine.Close();
    // Gives "Rotation" a subkey beside its two values, so that its listing has both kinds to put
    // in order.
    machine.Open(u"System\\GDI\\Rotation\\Modes", true);
    machine.Close();
    // No root is set here; the cases that find "Colour" under HKEY_CURRENT_USER rely on the
    // class's default.
    CRegistry user;
    user.Open(u"Software\\Browse Test", true);
    user.WriteString(u"Colour", u"red");
  }
};

struct ListCase {
  const char16_t* position;
  std::vector<std::u16string> rows;
};

class RegistryListing : public RegistrySourceTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(RegistryListing, KeysFirstThenValues) { EXPECT_EQ(Shown(ListRegistry(GetParam().position)), GetParam().rows); }

// The lower-case root finds nothing because the path is then looked up under HKEY_CURRENT_USER,
// where the setup writes no such key.
INSTANTIATE_TEST_SUITE_P(
    Positions, RegistryListing,
    ::testing::Values(
        ListCase{u"\\", {u"[HKEY_CLASSES_ROOT]", u"[HKEY_CURRENT_USER]", u"[HKEY_LOCAL_MACHINE]", u"[HKEY_USERS]"}},
        ListCase{u"HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation", {u"[Modes]", u"Angle", u"Slot"}},
        ListCase{u"HKEY_CURRENT_USER\\Software\\Browse Test", {u"Colour"}},
        // A root name matches exactly only; any other stands for HKEY_CURRENT_USER.
        ListCase{u"NoSuchRoot\\Software\\Browse Test", {u"Colour"}},
        ListCase{u"hkey_local_machine\\System\\GDI\\Rotation", {}},
        ListCase{u"HKEY_LOCAL_MACHINE\\No\\Such\\Key", {}}));

TEST_F(RegistrySourceTest, RootListsItsSubkeys) {
  const std::vector<std::u16string> rows = Shown(ListRegistry(u"HKEY_LOCAL_MACHINE"));
  // Looks for one known key only, since the root may hold others.
  EXPECT_NE(std::find(rows.begin(), rows.end(), u"[System]"), rows.end());
}

TEST(RegistryPositions, KeysAndValuesJoinTheirPosition) {
  EXPECT_EQ(RegistryKeyPosition(u"\\", u"HKEY_LOCAL_MACHINE"), u"HKEY_LOCAL_MACHINE");
  EXPECT_EQ(RegistryKeyPosition(u"HKEY_LOCAL_MACHINE", u"System"), u"HKEY_LOCAL_MACHINE\\System");
  EXPECT_EQ(RegistryValuePath(u"HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation", u"Angle"),
            u"HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation\\Angle");
  // An empty position adds no backslash in front of the name.
  EXPECT_EQ(RegistryValuePath(u"", u"Angle"), u"Angle");
}

}  // namespace
