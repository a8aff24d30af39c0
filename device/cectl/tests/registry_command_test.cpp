/*
 * Runs reg set, reg get and reg del in process and checks the exit codes and the text they print.
 * Values are written with set and read back with get, except in one test that reads through the
 * registry API, so a mistake shared by set and get would still show. Each test uses key names of
 * its own, so none depends on what another one wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exit_codes.h"
#include "in_process.h"
#include "windows.h"

namespace cectl {
namespace {

using in_process::Cectl;
using in_process::Result;

TEST(RegistryCommands, SetThenGetEachType) {
  struct Case {
    const char* type;
    const char* data;
    const char* printed;
  };
  // All four cases write the same value, so each set must also replace the type left by the case
  // before. The number goes in as hex 0x10 and is printed in decimal as 16. In REG_MULTI_SZ the
  // separator is a typed backslash and zero, not a NUL character.
  for (const Case& c : {Case{"REG_SZ", "Hello world", "REG_SZ Hello world\n"},
                        Case{"REG_DWORD", "0x10", "REG_DWORD 16\n"},
                        Case{"REG_BINARY", "00ff", "REG_BINARY 00ff\n"},
                        Case{"REG_MULTI_SZ", "one\\0two", "REG_MULTI_SZ one\\0two\n"}}) {
    ASSERT_EQ(Cectl({"reg", "set", "HKCU\\Software\\CectlTest", "Value", c.type, c.data}).code, kExitOk) << c.type;
    // The root is spelled out and the value name is in lower case here, unlike in the set above:
    // both spellings must reach the same value.
    const Result got = Cectl({"reg", "get", "HKEY_CURRENT_USER\\Software\\CectlTest", "value"});
    EXPECT_EQ(got.code, kExitOk);
    EXPECT_EQ(got.out, c.printed);
  }
}

TEST(RegistryCommands, WhatSetWritesIsWhatTheRegistryApiReads) {
  ASSERT_EQ(Cectl({"reg", "set", "HKLM\\Software\\CectlApi", "Count", "REG_DWORD", "7"}).code, kExitOk);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\CectlApi", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD value = 0, type = 0, size = sizeof(value);
  EXPECT_EQ(RegQueryValueEx(key, u"Count", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(value, 7u);
}

TEST(RegistryCommands, GetOfAKeyListsSubkeysAndValues) {
  // No step creates CectlList or Child beforehand, so set has to make the keys it needs. An empty
  // value name stands for the key's default value.
  ASSERT_EQ(Cectl({"reg", "set", "HKCU\\Software\\CectlList\\Child", "", "REG_SZ", "x"}).code, kExitOk);
  ASSERT_EQ(Cectl({"reg", "set", "HKCU\\Software\\CectlList", "", "REG_SZ", "default"}).code, kExitOk);
  ASSERT_EQ(Cectl({"reg", "set", "HKCU\\Software\\CectlList", "N", "REG_DWORD", "3"}).code, kExitOk);
  const Result got = Cectl({"reg", "get", "HKCU\\Software\\CectlList"});
  EXPECT_EQ(got.code, kExitOk);
  EXPECT_NE(got.out.find("Child\\\n"), std::string::npos);
  EXPECT_NE(got.out.find("(default)\tREG_SZ default\n"), std::string::npos);
  EXPECT_NE(got.out.find("N\tREG_DWORD 3\n"), std::string::npos);
}

TEST(RegistryCommands, DeleteAValueThenTheKey) {
  ASSERT_EQ(Cectl({"reg", "set", "HKCU\\Software\\CectlDel\\Sub", "A", "REG_SZ", "1"}).code, kExitOk);
  EXPECT_EQ(Cectl({"reg", "del", "HKCU\\Software\\CectlDel\\Sub", "A"}).code, kExitOk);
  EXPECT_EQ(Cectl({"reg", "get", "HKCU\\Software\\CectlDel\\Sub", "A"}).code, kExitNoWindow);
  // Without a value name, del removes the key itself. Sub still exists at this point, so the get
  // below proves that subkeys go with it.
  EXPECT_EQ(Cectl({"reg", "del", "HKCU\\Software\\CectlDel"}).code, kExitOk);
  EXPECT_EQ(Cectl({"reg", "get", "HKCU\\Software\\CectlDel\\Sub"}).code, kExitNoWindow);
}

TEST(RegistryCommands, ErrorsSayWhatIsWrong) {
  Result got = Cectl({"reg", "get", "HKCU\\Software\\CectlMissing"});
  EXPECT_EQ(got.code, kExitNoWindow);
  EXPECT_NE(got.err.find("no such key"), std::string::npos);
  ASSERT_EQ(Cectl({"reg", "set", "HKCU\\Software\\CectlErr", "A", "REG_SZ", "1"}).code, kExitOk);
  got = Cectl({"reg", "get", "HKCU\\Software\\CectlErr", "B"});
  EXPECT_EQ(got.code, kExitNoWindow);
  EXPECT_NE(got.err.find("no such value"), std::string::npos);
  // A root that does not exist, data that does not fit its type and a bare root given to del are
  // usage errors, unlike a well-formed name that is simply not found.
  EXPECT_EQ(Cectl({"reg", "get", "HKXY\\Software"}).code, kExitUsage);
  EXPECT_EQ(Cectl({"reg", "set", "HKCU\\Software\\CectlErr", "A", "REG_DWORD", "lots"}).code, kExitUsage);
  EXPECT_EQ(Cectl({"reg", "del", "HKCU"}).code, kExitUsage);
  EXPECT_EQ(Cectl({"reg", "del", "HKCU\\Software\\CectlErr", "Nothing"}).code, kExitNoWindow);
}

}  // namespace
}  // namespace cectl
