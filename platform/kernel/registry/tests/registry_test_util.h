// Small helpers of the registry's tests: owned keys, typed writes and reads.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ce/registry.h"

namespace registry_test {

// Owns one key handle and closes it when destroyed. It cannot be copied, because two owners would
// close the same handle twice.
class Key {
 public:
  Key() = default;
  explicit Key(HKEY key) : key_(key) {}
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  HKEY get() const { return key_; }
  // Gives an open or create call the place to write its handle. A handle already held would be
  // overwritten without being closed, so pass a Key that is still empty.
  PHKEY out() { return &key_; }

 private:
  HKEY key_ = nullptr;
};

// Returns the plain error code, so tests can check failures as well. Leave disposition out when it
// does not matter whether the key was new.
inline LONG Create(HKEY root, const char16_t* path, Key& key, DWORD* disposition = nullptr) {
  return RegCreateKeyEx(root, path, 0, nullptr, 0, 0, nullptr, key.out(), disposition);
}

inline LONG Open(HKEY root, const char16_t* path, Key& key) {
  return RegOpenKeyEx(root, path, 0, 0, key.out());
}

inline LONG SetDword(HKEY key, const char16_t* name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
}

inline LONG SetString(HKEY key, const char16_t* name, const std::u16string& value) {
  // The size is in bytes and includes the terminator: abc takes (3 + 1) * 2 = 8.
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

// A failed read is recorded as a test failure, but the test goes on with the returned value, which
// starts as 0.
inline DWORD GetDword(HKEY key, const char16_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  EXPECT_EQ(RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
            static_cast<LONG>(ERROR_SUCCESS));
  return value;
}

// Names of a key's subkeys or values in enumeration order.
inline std::vector<std::u16string> SubKeyNames(HKEY key) {
  std::vector<std::u16string> names;
  // Any error ends the list, not just the end of the items, so a bad handle gives an empty list.
  for (DWORD index = 0;; ++index) {
    char16_t name[256];
    // Capacity going in, name length coming out; it has to be set again for each call.
    DWORD length = 256;
    if (RegEnumKeyEx(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      return names;
    names.emplace_back(name, length);
  }
}

inline std::vector<std::u16string> ValueNames(HKEY key) {
  std::vector<std::u16string> names;
  for (DWORD index = 0;; ++index) {
    char16_t name[256];
    DWORD length = 256;
    if (RegEnumValue(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      return names;
    names.emplace_back(name, length);
  }
}

}  // namespace registry_test

namespace registry_test {

// Each test works below a key of its own, HKEY_CURRENT_USER\Tests\<test name>, made fresh.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name alone makes the path, without its suite, so tests of the same name in two
    // suites share a key.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = u"Tests\\" + std::u16string(name.begin(), name.end());
    // Clears what an earlier run left. The result is ignored because on a first run there is
    // nothing to delete.
    RegDeleteKey(HKEY_CURRENT_USER, path_.c_str());
    ASSERT_EQ(Create(HKEY_CURRENT_USER, path_.c_str(), base_), static_cast<LONG>(ERROR_SUCCESS));
  }

  HKEY base() const { return base_.get(); }
  const std::u16string& path() const { return path_; }

 private:
  std::u16string path_;
  Key base_;
};

}  // namespace registry_test
