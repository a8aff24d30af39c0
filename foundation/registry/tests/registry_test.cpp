/*
 * Tests CRegistry on a key below HKEY_CURRENT_USER that the fixture deletes after each test, so a
 * test starts without the key and creates what it needs. Helpers write values directly through the
 * registry calls, which gives the reads sizes and contents that the class itself would not store.
 * Output variables mostly start with a value other than the expected one, so that a read that
 * leaves them alone is noticed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <windows.h>

#include "foundation/registry/registry.h"

namespace {

constexpr const WCHAR* kTestKey = u"Software\\Murrelkin\\Tests";

class RegistryTest : public ::testing::Test {
 protected:
  // Tests that create subkeys rely on this call taking them along with the key.
  void TearDown() override { RegDeleteKey(HKEY_CURRENT_USER, kTestKey); }

  // Creates the key when it is missing, so a test can store a value before it opens a CRegistry.
  // The ASSERT macros need a function that returns void.
  static void SetRaw(const WCHAR* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // The size counts the terminator: "abcdef" is stored as (6 + 1) * 2 = 14 bytes.
  static void SetText(const WCHAR* name, const std::u16string& text) {
    SetRaw(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
  }
};

TEST_F(RegistryTest, MissingKeyReadsEveryDefaultAndWritesNothing) {
  CRegistry registry;
  // The open fails and the object holds no key, which is the state that the reads and writes below
  // are tested in.
  EXPECT_FALSE(registry.Open(kTestKey));
  int number = 7;
  EXPECT_FALSE(registry.ReadDWORD(u"n", number));
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(registry.ReadDWORDDef(u"n", number, 42));
  EXPECT_EQ(number, 42);
  bool flag = true;
  EXPECT_FALSE(registry.ReadBool(u"b", flag));
  EXPECT_FALSE(flag);
  EXPECT_FALSE(registry.ReadBoolDef(u"b", flag, true));
  EXPECT_TRUE(flag);
  std::u16string text = u"x";
  EXPECT_FALSE(registry.ReadString(u"s", text));
  EXPECT_EQ(text, u"");
  EXPECT_FALSE(registry.ReadStringDef(u"s", text, u"fallback"));
  EXPECT_EQ(text, u"fallback");
  std::array<BYTE, 8> block;
  // The filler shows that a failed read clears the whole block instead of leaving it untouched.
  block.fill(0xAA);
  EXPECT_FALSE(registry.ReadBinary(u"blob", block.data(), block.size()));
  EXPECT_EQ(block, (std::array<BYTE, 8>{}));
  EXPECT_EQ(registry.GetValueSize(u"n"), 0u);
  EXPECT_FALSE(registry.ValueExists(u"n"));

  registry.WriteDWORD(u"n", 1);
  registry.WriteString(u"s", u"x");
  // The old entry must go even though there is no key to list.
  std::vector<std::u16string> names{u"stale"};
  registry.EnumValues(names);
  EXPECT_TRUE(names.empty());
  // The two writes must not have created the key.
  EXPECT_FALSE(registry.KeyExists(kTestKey));
}

TEST_F(RegistryTest, WritesAndReadsBackEachType) {
  {
    // The first object ends with this block, so the values are read back through a newly opened
    // key.
    CRegistry registry;
    ASSERT_TRUE(registry.Open(kTestKey, true));
    // A negative number is stored as an unsigned DWORD and must come back as -5 after the cast.
    registry.WriteDWORD(u"Number", -5);
    registry.WriteBool(u"Flag", 5);
    registry.WriteBool(u"Off", false);
    registry.WriteString(u"Text", u"hello");
    registry.WriteStringZ(u"Zero", u"world");
    registry.WriteString(u"", u"default value");
  }
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey));
  int number = 0;
  EXPECT_TRUE(registry.ReadDWORD(u"Number", number));
  EXPECT_EQ(number, -5);
  // Reading the flag as a number shows what was stored, where ReadBool would accept any non-zero
  // value.
  EXPECT_TRUE(registry.ReadDWORD(u"Flag", number));
  EXPECT_EQ(number, 1);  // any non-zero flag is stored as 1
  bool flag = true;
  EXPECT_TRUE(registry.ReadBool(u"Off", flag));
  EXPECT_FALSE(flag);
  std::u16string text;
  EXPECT_TRUE(registry.ReadString(u"Text", text));
  EXPECT_EQ(text, u"hello");
  EXPECT_EQ(registry.GetValueSize(u"Text"), 12u);  // with the terminator
  EXPECT_TRUE(registry.ReadString(u"Zero", text));
  EXPECT_EQ(text, u"world");
  EXPECT_TRUE(registry.ReadString(u"", text));
  EXPECT_EQ(text, u"default value");
}

TEST_F(RegistryTest, WriteStringStopsAtTheFirstNul) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey, true));
  // The explicit length keeps the embedded NUL and "cd" in the string. Without it the constructor
  // would already stop after "ab".
  registry.WriteString(u"Cut", std::u16string(u"ab\0cd", 5));
  // "ab" and one terminator are 3 units, or 6 bytes.
  EXPECT_EQ(registry.GetValueSize(u"Cut"), 6u);
}

TEST_F(RegistryTest, ReadBoolOfAnyNonZeroNumberIsTrue) {
  const DWORD two = 2;
  // Written directly, because WriteBool would turn the 2 into 1.
  SetRaw(u"Two", REG_DWORD, &two, sizeof(two));
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey));
  bool flag = false;
  EXPECT_TRUE(registry.ReadBool(u"Two", flag));
  EXPECT_TRUE(flag);
}

TEST_F(RegistryTest, ValuesLargerThanTheReadFailInsteadOfBeingCut) {
  SetText(u"Long", u"abcdef");  // 14 bytes: more than a number
  SetText(u"Fits", std::u16string(1023, u'w'));   // 2048 bytes with its terminator
  SetText(u"Huge", std::u16string(1024, u'w'));   // 2050 bytes
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey));
  int number = 9;
  EXPECT_FALSE(registry.ReadDWORD(u"Long", number));
  EXPECT_EQ(number, 0);
  bool flag = true;
  EXPECT_FALSE(registry.ReadBool(u"Long", flag));
  EXPECT_FALSE(flag);
  std::u16string text;
  // Exactly fills the 2048-byte buffer of the string reads, so it is the longest terminated text
  // that succeeds.
  EXPECT_TRUE(registry.ReadString(u"Fits", text));
  EXPECT_EQ(text.size(), 1023u);
  // One character more needs 2050 bytes. The read fails and gives the default, not the first 1023
  // characters.
  EXPECT_FALSE(registry.ReadString(u"Huge", text));
  EXPECT_EQ(text, u"");
  EXPECT_FALSE(registry.ReadStringDef(u"Huge", text, u"d"));
  EXPECT_EQ(text, u"d");
  std::array<BYTE, 4> block;
  block.fill(0xAA);
  // 14 stored bytes do not fit in 4, and the block must hold zeros rather than the first part of
  // the text.
  EXPECT_FALSE(registry.ReadBinary(u"Long", block.data(), block.size()));
  EXPECT_EQ(block, (std::array<BYTE, 4>{}));
}

TEST_F(RegistryTest, StringWithoutTerminatorReadsWithinItsBuffer) {
  const std::u16string full(1024, u'k');  // exactly 2048 bytes, no terminator
  SetRaw(u"Bare", REG_SZ, full.data(), 2048);
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey));
  std::u16string text;
  // The buffer is full and has no terminator, so the length must come from the buffer's limit. All
  // 1024 characters arrive, one more than a terminated text can have.
  EXPECT_TRUE(registry.ReadString(u"Bare", text));
  EXPECT_EQ(text, full);
}

TEST_F(RegistryTest, ReadBinaryCopiesTheStoredBytes) {
  const std::array<BYTE, 6> stored = {1, 2, 3, 4, 5, 6};
  SetRaw(u"Blob", REG_BINARY, stored.data(), stored.size());
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey));
  std::array<BYTE, 6> exact{};
  EXPECT_TRUE(registry.ReadBinary(u"Blob", exact.data(), exact.size()));
  EXPECT_EQ(exact, stored);
  std::array<BYTE, 8> roomy;
  roomy.fill(0xAA);
  // Six bytes are read into room for eight. The last two must be zero and not the 0xAA filler,
  // because the read copies its whole zeroed block.
  EXPECT_TRUE(registry.ReadBinary(u"Blob", roomy.data(), roomy.size()));
  EXPECT_EQ(roomy, (std::array<BYTE, 8>{1, 2, 3, 4, 5, 6, 0, 0}));
}

TEST_F(RegistryTest, ValueExistsNeedsAtLeastOneByte) {
  // The value is stored but has no bytes, so its size is 0, just as for the missing name below.
  SetRaw(u"Empty", REG_BINARY, nullptr, 0);
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey));
  EXPECT_EQ(registry.GetValueSize(u"Empty"), 0u);
  EXPECT_FALSE(registry.ValueExists(u"Empty"));
  EXPECT_EQ(registry.GetValueSize(u"Missing"), 0u);
  registry.WriteDWORD(u"Four", 4);
  EXPECT_TRUE(registry.ValueExists(u"Four"));
  EXPECT_EQ(registry.GetValueSize(u"Four"), 4u);
}

TEST_F(RegistryTest, EnumValuesSortsByCodeUnitSoNumbersSortAsText) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey, true));
  // The "Cities" list: values "0" to "10", written in number order.
  for (const WCHAR* name : {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"})
    registry.WriteDWORD(name, 0);
  registry.WriteDWORD(u"alpha", 0);
  registry.WriteDWORD(u"Zulu", 0);
  registry.WriteDWORD(u"Beta", 0);
  std::vector<std::u16string> names;
  registry.EnumValues(names);
  // "10" comes before "2" because the comparison is by character, and "Zulu" before "alpha"
  // because capital letters have lower code units than small ones.
  const std::vector<std::u16string> expected = {u"0", u"1", u"10", u"2", u"3", u"4", u"5", u"6", u"7",
                                                u"8", u"9", u"Beta", u"Zulu", u"alpha"};
  EXPECT_EQ(names, expected);
}

TEST_F(RegistryTest, EnumKeysListsSubkeysSorted) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey, true));
  // The names are created out of order. A new object for each starts from the root, so it needs
  // the full path.
  for (const WCHAR* name : {u"zeta", u"Alpha", u"beta", u"alpha2"}) {
    CRegistry sub;
    ASSERT_TRUE(sub.Open((std::u16string(kTestKey) + u"\\" + name).c_str(), true));
  }
  std::vector<std::u16string> names;
  registry.EnumKeys(names);
  // "Alpha" leads because of its capital letter, and "alpha2" comes before "beta".
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"alpha2", u"beta", u"zeta"}));
  registry.WriteDWORD(u"v", 1);
  // The vector still holds the subkey names. Only "v" may remain, which shows that the list is
  // cleared and that subkeys are not listed as values.
  registry.EnumValues(names);
  EXPECT_EQ(names, std::vector<std::u16string>{u"v"});
}

TEST_F(RegistryTest, EnumerationsListNamesOfTheLongestSize) {
  // The same length serves as a value name and as a key name, so it must fit both enumeration
  // buffers. The smaller one has room for 255 characters and the terminator.
  const std::u16string longest(MAX_REG_VALUE_NAME, u'n');
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey, true));
  registry.WriteDWORD(longest.c_str(), 1);
  CRegistry sub;
  ASSERT_TRUE(sub.Open((std::u16string(kTestKey) + u"\\" + longest).c_str(), true));
  std::vector<std::u16string> names;
  registry.EnumValues(names);
  EXPECT_EQ(names, std::vector<std::u16string>{longest});
  registry.EnumKeys(names);
  EXPECT_EQ(names, std::vector<std::u16string>{longest});
}

TEST_F(RegistryTest, OpenOfTheHeldPathInOtherCaseKeepsTheKey) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey, true));
  registry.WriteDWORD(u"here", 1);
  // Had it reopened relative to the held key, "software\..." below it would not exist.
  EXPECT_TRUE(registry.Open(u"SOFTWARE\\murrelkin\\TESTS"));
  int number = 0;
  // The value can be read only if the first key is still the held one.
  EXPECT_TRUE(registry.ReadDWORD(u"here", number));
  EXPECT_EQ(number, 1);
}

TEST_F(RegistryTest, OpenWithoutCloseIsRelativeToTheHeldKey) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey, true));
  // Opens below the test key, since that key is still held, and makes the child the held key.
  ASSERT_TRUE(registry.Open(u"Child", true));
  registry.WriteDWORD(u"inside", 3);
  CRegistry check;
  // The full path from the root must reach the same child and find the value written through the
  // relative open.
  ASSERT_TRUE(check.Open((std::u16string(kTestKey) + u"\\Child").c_str()));
  int number = 0;
  EXPECT_TRUE(check.ReadDWORD(u"inside", number));
  EXPECT_EQ(number, 3);
  EXPECT_FALSE(check.KeyExists(u"Child\\Child"));
  CRegistry root_level;
  // An object without a held key looks directly below HKEY_CURRENT_USER, where no "Child" may have
  // been created.
  EXPECT_FALSE(root_level.KeyExists(u"Child"));
}

TEST_F(RegistryTest, AfterCloseOpenStartsFromTheRootAgain) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey, true));
  // From here reads find no key and return their defaults until the next open.
  registry.Close();
  int number = 5;
  EXPECT_FALSE(registry.ReadDWORD(u"x", number));
  EXPECT_EQ(number, 0);
  // The old path is still remembered, yet the same path opens from the root, not as a shortcut.
  ASSERT_TRUE(registry.Open(kTestKey));
  registry.WriteDWORD(u"x", 8);
  EXPECT_TRUE(registry.ReadDWORD(u"x", number));
  EXPECT_EQ(number, 8);
}

TEST_F(RegistryTest, FailedOpenKeepsTheHeldKey) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kTestKey, true));
  registry.WriteDWORD(u"kept", 11);
  // The path is looked up below the test key and is missing. The handle and the remembered path
  // must both stay as they were.
  EXPECT_FALSE(registry.Open(u"No\\Such\\Key"));
  int number = 0;
  EXPECT_TRUE(registry.ReadDWORD(u"kept", number));
  EXPECT_EQ(number, 11);
}

TEST_F(RegistryTest, RootChoosesTheTreeAndKeysAreTestedAndDeletedBelowIt) {
  CRegistry machine;
  // Set before the first open, because root is used only while no key is held.
  machine.root = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(machine.Open(u"Software\\MachineOnly", true));
  // With the key still held, the next check would look for the path below it instead of below the
  // root.
  machine.Close();
  EXPECT_TRUE(machine.KeyExists(u"Software\\MachineOnly"));
  CRegistry user;
  EXPECT_FALSE(user.KeyExists(u"Software\\MachineOnly"));
  // Deleted here because the fixture cleans up only below HKEY_CURRENT_USER.
  EXPECT_TRUE(machine.DeleteKey(u"Software\\MachineOnly"));

  ASSERT_TRUE(user.Open(kTestKey, true));
  CRegistry sub;
  // One call with create makes both levels, "Gone" and "Deeper" below it.
  ASSERT_TRUE(sub.Open((std::u16string(kTestKey) + u"\\Gone\\Deeper").c_str(), true));
  sub.Close();
  EXPECT_TRUE(user.KeyExists(u"Gone\\Deeper"));
  // The path is relative to the key that user holds, and the subkey "Deeper" goes with it.
  EXPECT_TRUE(user.DeleteKey(u"Gone"));
  EXPECT_FALSE(user.KeyExists(u"Gone"));
  // Deleting a key that is already gone reports false.
  EXPECT_FALSE(user.DeleteKey(u"Gone"));
}

}  // namespace
