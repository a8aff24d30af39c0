/*
 * Checks how registry keys are created, opened, listed, measured and deleted through the
 * Win32-style calls. The tests work below base(), a key that the fixture deletes and creates
 * afresh, so counts and listings start from an empty key. Handles live in Key objects, which close
 * them at the end of their scope, and subkeys are read back by enumeration. The tests on roots and
 * on bad handles also reach outside that key, to the predefined roots.
 */
#include <gmock/gmock.h>

#include "kernel/registry/tests/registry_test_util.h"

namespace {

using namespace registry_test;
using ::testing::ElementsAre;

constexpr LONG kSuccess = ERROR_SUCCESS;

class RegistryKeys : public RegistryTest {};

TEST_F(RegistryKeys, CreateKeyReportsNewThenExisting) {
  DWORD disposition = 0;
  Key first;
  // One call makes both levels, since A does not exist yet either.
  ASSERT_EQ(Create(base(), u"A\\B", first, &disposition), kSuccess);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  Key second;
  // Differs from the first path in case alone, so it must find the same key instead of making a
  // second one.
  ASSERT_EQ(Create(base(), u"a\\b", second, &disposition), kSuccess);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  Key opened;
  EXPECT_EQ(Open(base(), u"A\\B", opened), kSuccess);
}

TEST_F(RegistryKeys, OpenMissingKeyFailsWithFileNotFound) {
  Key key;
  EXPECT_EQ(Open(base(), u"Missing", key), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  // The handle must stay null after a failed open, because Key's destructor closes whatever is not
  // null.
  EXPECT_EQ(key.get(), nullptr);
  // A missing parent gives the same error as a missing last level.
  EXPECT_EQ(Open(base(), u"Missing\\Deeper", key), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryKeys, KeyNamesIgnoreCaseAndKeepTheirCase) {
  Key created;
  ASSERT_EQ(Create(base(), u"MixedCase\u00C4rger", created), kSuccess);
  Key opened;
  // U+00E4 stands here against U+00C4 in the created name, so folding the case of ASCII letters
  // alone would not find the key.
  EXPECT_EQ(Open(base(), u"MIXEDCASE\u00E4RGER", opened), kSuccess);
  EXPECT_THAT(SubKeyNames(base()), ElementsAre(u"MixedCase\u00C4rger"));
}

TEST_F(RegistryKeys, SubKeysAreListedInCreationOrder) {
  for (const char16_t* name : {u"b", u"C", u"a"}) {
    Key key;
    ASSERT_EQ(Create(base(), name, key), kSuccess);
  }
  // The order b, C, a is not alphabetical, so a listing sorted by name would fail here.
  EXPECT_THAT(SubKeyNames(base()), ElementsAre(u"b", u"C", u"a"));
  ASSERT_EQ(RegDeleteKey(base(), u"C"), kSuccess);
  Key again;
  // A key made again counts as new: it goes to the end, not back to its old place between b and a.
  ASSERT_EQ(Create(base(), u"C", again), kSuccess);
  EXPECT_THAT(SubKeyNames(base()), ElementsAre(u"b", u"a", u"C"));
}

TEST_F(RegistryKeys, DeleteKeyRemovesTheWholeSubtree) {
  {
    // The scope closes the leaf's handle before the delete, so no handle below Top is open when
    // the subtree goes.
    Key leaf;
    ASSERT_EQ(Create(base(), u"Top\\Middle\\Leaf", leaf), kSuccess);
    ASSERT_EQ(SetDword(leaf.get(), u"Value", 7), kSuccess);
  }
  ASSERT_EQ(RegDeleteKey(base(), u"top"), kSuccess);
  for (const char16_t* path : {u"Top", u"Top\\Middle", u"Top\\Middle\\Leaf"}) {
    Key key;
    EXPECT_EQ(Open(base(), path, key), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  }
  EXPECT_EQ(RegDeleteKey(base(), u"Top"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  Key recreated;
  DWORD disposition = 0;
  ASSERT_EQ(Create(base(), u"Top\\Middle\\Leaf", recreated, &disposition), kSuccess);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  DWORD size = 0;
  // Null data with a size pointer only asks for the size. That is enough to show that the old 7
  // did not come back with the path.
  EXPECT_EQ(RegQueryValueEx(recreated.get(), u"Value", nullptr, nullptr, nullptr, &size),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryKeys, HandleOfADeletedKeyFailsAndNeverReachesItsSuccessor) {
  Key stale;
  ASSERT_EQ(Create(base(), u"Doomed", stale), kSuccess);
  ASSERT_EQ(SetDword(stale.get(), u"Value", 1), kSuccess);
  ASSERT_EQ(RegDeleteKey(base(), u"Doomed"), kSuccess);
  Key successor;
  // The successor has the very path of the stale handle, so a handle resolved by its path would
  // reach it and the calls below would succeed.
  ASSERT_EQ(Create(base(), u"Doomed", successor), kSuccess);
  ASSERT_EQ(SetDword(successor.get(), u"Value", 2), kSuccess);

  const LONG deleted = ERROR_KEY_DELETED;
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(stale.get(), u"Value", nullptr, nullptr, nullptr, &size), deleted);
  EXPECT_EQ(SetDword(stale.get(), u"Value", 3), deleted);
  EXPECT_EQ(RegDeleteValue(stale.get(), u"Value"), deleted);
  Key child;
  EXPECT_EQ(Create(stale.get(), u"Child", child), deleted);
  char16_t name[16];
  DWORD length = 16;
  EXPECT_EQ(RegEnumValue(stale.get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            deleted);
  EXPECT_EQ(RegQueryInfoKey(stale.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr),
            deleted);
  // Still 2: neither the write of 3 nor the delete through the stale handle touched the new key.
  EXPECT_EQ(GetDword(successor.get(), u"Value"), 2u);
}

TEST_F(RegistryKeys, BadHandlesAndRootsAreRefused) {
  DWORD size = 0;
  // No open call returned this value; it must be refused with an error, not followed as a pointer.
  const auto bogus = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7777));
  EXPECT_EQ(RegQueryValueEx(bogus, u"x", nullptr, nullptr, nullptr, &size),
            static_cast<LONG>(ERROR_INVALID_HANDLE));
  HKEY key = nullptr;
  // A null path opens the base key itself under a second handle. It is held raw, not in a Key,
  // because the test closes it twice by hand.
  ASSERT_EQ(RegOpenKeyEx(base(), nullptr, 0, 0, &key), kSuccess);
  EXPECT_EQ(RegCloseKey(key), kSuccess);
  EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), kSuccess);
  // With no subkey named the target is the root itself, which cannot be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, nullptr), static_cast<LONG>(ERROR_ACCESS_DENIED));
}

TEST_F(RegistryKeys, RootsAreSeparateTrees) {
  Key user;
  ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Tests\\RootsOnly", user), kSuccess);
  Key machine;
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, u"Tests\\RootsOnly", machine),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  Key classes;
  EXPECT_EQ(Open(HKEY_CLASSES_ROOT, u"Tests\\RootsOnly", classes),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  // This key lies outside base(), where the fixture does not clear up, so the test removes it.
  RegDeleteKey(HKEY_CURRENT_USER, u"Tests\\RootsOnly");
}

TEST_F(RegistryKeys, QueryInfoKeyCountsAndMeasures) {
  for (const char16_t* name : {u"Short", u"MuchLongerName"}) {
    Key key;
    ASSERT_EQ(Create(base(), name, key), kSuccess);
  }
  ASSERT_EQ(SetDword(base(), u"N", 1), kSuccess);
  ASSERT_EQ(SetString(base(), u"LongestValueName", u"abcdefghij"), kSuccess);
  DWORD sub_keys = 0, max_sub_key = 0, values = 0, max_name = 0, max_data = 0;
  ASSERT_EQ(RegQueryInfoKey(base(), nullptr, nullptr, nullptr, &sub_keys, &max_sub_key, nullptr,
                            &values, &max_name, &max_data, nullptr, nullptr),
            kSuccess);
  EXPECT_EQ(sub_keys, 2u);
  // Name lengths are in characters without the terminator: MuchLongerName has 14, LongestValueName
  // 16.
  EXPECT_EQ(max_sub_key, 14u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(max_name, 16u);
  // Data is measured in bytes with the terminator: (10 + 1) * 2 = 22, more than the 4 bytes of N.
  EXPECT_EQ(max_data, 22u);
}

TEST_F(RegistryKeys, EnumKeyReportsShortBuffersAndTheEnd) {
  Key key;
  ASSERT_EQ(Create(base(), u"Twelve chars", key), kSuccess);
  char16_t name[32];
  DWORD length = 12;  // no room for the terminator
  EXPECT_EQ(RegEnumKeyEx(base(), 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_MORE_DATA));
  // Going in, the length must cover 12 characters and the terminator; coming back it leaves the
  // terminator out and reads 12.
  length = 13;
  EXPECT_EQ(RegEnumKeyEx(base(), 0, name, &length, nullptr, nullptr, nullptr, nullptr), kSuccess);
  EXPECT_EQ(length, 12u);
  EXPECT_EQ(std::u16string(name), u"Twelve chars");
  // The last call left 12 here. With ample room again, the error below can only mean that index 1
  // is past the single subkey.
  length = 32;
  EXPECT_EQ(RegEnumKeyEx(base(), 1, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_NO_MORE_ITEMS));
}

}  // namespace
