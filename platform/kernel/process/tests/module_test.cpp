/*
 * Tests the module calls: loading libraries, finding exports by name or ordinal, naming modules
 * and unloading. The fixture puts the test libraries into the device's Windows folder before each
 * test needs them. Modules are counted per process, so each test that loads testlib frees it
 * again, and the detach test relies on that to see the last reference go.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_device_files.h"
#include "windows.h"

namespace {

using IntEntry = int (*)();

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { ce::testing::InstallProcessTestFiles(); }
};

// A global because the library takes a plain function pointer as its observer, which cannot carry
// state.
HINSTANCE g_detached = nullptr;
void OnDetach(HINSTANCE instance) { g_detached = instance; }

TEST_F(ModuleTest, CoreLibraryIsLibceByAnyOfItsNames) {
  HMODULE core = LoadLibrary(u"coredll.dll");
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(GetModuleHandle(u"coredll"), core);
  // A full path in other letter case must give the same handle, not a second copy of the library.
  EXPECT_EQ(LoadLibrary(u"\\Windows\\COREDLL.DLL"), core);
  EXPECT_EQ(GetProcAddress(core, u"GetLastError"), reinterpret_cast<FARPROC>(&GetLastError));
  // Programs look the hook call up under the core library's own name for it.
  EXPECT_EQ(GetProcAddress(core, u"SetWindowsHookExW"), reinterpret_cast<FARPROC>(&SetWindowsHookExW));
  WCHAR name[MAX_PATH];
  ASSERT_GT(GetModuleFileName(core, name, MAX_PATH), 0u);
  EXPECT_EQ(std::u16string(name), u"\\Windows\\coredll.dll");
  EXPECT_TRUE(FreeLibrary(core));
}

TEST_F(ModuleTest, ProgramModuleIsTheNullModule) {
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_NE(program, nullptr);
  WCHAR name[MAX_PATH];
  ASSERT_GT(GetModuleFileName(nullptr, name, MAX_PATH), 0u);
  // The test program was not started from a device folder, and its name is expected directly under
  // the root.
  EXPECT_EQ(std::u16string(name), u"\\ce_kernel_process_tests");
  EXPECT_EQ(GetModuleHandle(u"ce_kernel_process_tests"), program);
}

TEST_F(ModuleTest, LibraryFoundInWindowsFolderExportsByNameAndOrdinal) {
  HMODULE library = LoadLibrary(u"testlib");
  ASSERT_NE(library, nullptr) << GetLastError();
  EXPECT_EQ(GetModuleHandle(u"TESTLIB.DLL"), library);
  WCHAR name[MAX_PATH];
  ASSERT_GT(GetModuleFileName(library, name, MAX_PATH), 0u);
  EXPECT_EQ(std::u16string(name), u"\\Windows\\testlib.dll");

  // MAKEINTRESOURCE packs the ordinal into the pointer argument, so 5 is looked up as a number and
  // not read as a string.
  auto by_ordinal = reinterpret_cast<IntEntry>(GetProcAddress(library, MAKEINTRESOURCE(5)));
  ASSERT_NE(by_ordinal, nullptr);
  EXPECT_EQ(by_ordinal(), 42);
  auto second = reinterpret_cast<IntEntry>(GetProcAddress(library, MAKEINTRESOURCE(240)));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second(), 7);
  EXPECT_EQ(reinterpret_cast<IntEntry>(GetProcAddress(library, u"LibrarySecond")), second);
  EXPECT_TRUE(FreeLibrary(library));
}

struct MissingExport {
  const char16_t* name;  // or an ordinal
  WORD ordinal;
};

TEST_F(ModuleTest, MissingExportFailsWithProcNotFound) {
  HMODULE library = LoadLibrary(u"\\Windows\\testlib.dll");
  ASSERT_NE(library, nullptr);
  const MissingExport cases[] = {
      {u"NoSuchEntry", 0},
      {u"GetLastError", 0},  // libce's, not the library's own
      {nullptr, 241},        // in the ordinal table, but its entry is not defined
      {nullptr, 999},
  };
  for (const auto& missing : cases) {
    // Cleared for each case so that an error left by the previous one cannot satisfy the check.
    SetLastError(0);
    LPCWSTR name = missing.name ? missing.name : MAKEINTRESOURCE(missing.ordinal);
    EXPECT_EQ(GetProcAddress(library, name), nullptr) << missing.ordinal;
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << missing.ordinal;
  }
  EXPECT_TRUE(FreeLibrary(library));
}

// Two loads give one module with two references: the first FreeLibrary must leave it loaded and
// DllMain uncalled, the second must run the detach and make the handle invalid.
TEST_F(ModuleTest, DllMainSeesAttachAndLastFreeDetaches) {
  HMODULE first = LoadLibrary(u"testlib.dll");
  ASSERT_NE(first, nullptr);
  auto attached = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(first, u"AttachedInstance"));
  ASSERT_NE(attached, nullptr);
  EXPECT_EQ(attached(), first);
  auto observe = reinterpret_cast<void (*)(void (*)(HINSTANCE))>(GetProcAddress(first, u"SetDetachObserver"));
  ASSERT_NE(observe, nullptr);
  observe(OnDetach);
  // Reset just before the counted part, so a non-null value can only come from a detach that
  // happens below.
  g_detached = nullptr;

  HMODULE second = LoadLibrary(u"testlib");
  EXPECT_EQ(second, first);
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ(g_detached, nullptr);
  EXPECT_EQ(GetModuleHandle(u"testlib"), first);

  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(g_detached, first);
  EXPECT_EQ(GetModuleHandle(u"testlib"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(FreeLibrary(first));
}

// DllMain returns FALSE on attach; the load must fail with its own error and leave no module
// behind to be found by name.
TEST_F(ModuleTest, LibraryWhoseDllMainRefusesIsNotLoaded) {
  EXPECT_EQ(LoadLibrary(u"refuse.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
  EXPECT_EQ(GetModuleHandle(u"refuse.dll"), nullptr);
}

// Both the searched name and the full path must report the same error.
TEST_F(ModuleTest, MissingLibraryFailsWithModNotFound) {
  EXPECT_EQ(LoadLibrary(u"nolib.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibrary(u"\\Windows\\nolib.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

}  // namespace
