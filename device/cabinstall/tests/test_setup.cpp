// A test setup library: each of the four calls appends a line with its arguments to
// HKEY_LOCAL_MACHINE "Test\Setup" ("Call1", "Call2", ... with "Count"); Install_Init cancels when
// that key's "Cancel" is 1.
#include <string>

#include "ce_setup.h"
#include "windows.h"

namespace {

constexpr char16_t kKey[] = u"Test\\Setup";

// Decimal digits are ASCII, so copying each char into a char16_t is a complete conversion.
std::u16string Number(unsigned value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Gives 0 for a value that cannot be read, so an absent "Count" starts the numbering at Call1 and
// an absent "Cancel" does not cancel.
DWORD ReadDword(HKEY key, const char16_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) return 0;
  return value;
}

// Creates the key on first use. If that fails the line is dropped silently, and the setup call
// still returns its normal answer.
void Record(const std::u16string& line) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, &disposition) != ERROR_SUCCESS) {
    return;
  }
  const DWORD count = ReadDword(key, u"Count") + 1;
  // The size is in bytes and includes the terminator: a line of 3 characters is stored as (3 + 1)
  // * 2 = 8 bytes.
  RegSetValueEx(key, (u"Call" + Number(count)).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(line.c_str()),
                static_cast<DWORD>((line.size() + 1) * sizeof(char16_t)));
  // Written after the line, so "Count" is the number of the latest CallN and the next Record
  // continues from it.
  RegSetValueEx(key, u"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
  RegCloseKey(key);
}

// Opens the key without creating it; a missing key means no cancelling.
bool Cancelling() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  const bool cancel = ReadDword(key, u"Cancel") == 1;
  RegCloseKey(key);
  return cancel;
}

// Records only whether a window was passed, because a handle's value can differ from run to run.
std::u16string Parent(HWND parent) { return parent ? u"window" : u"none"; }

}  // namespace

// Records before it looks at "Cancel", so a cancelled installation still leaves its line, such as
// "Install_Init none 1 0 \App".
extern "C" codeINSTALL_INIT Install_Init(HWND parent, BOOL first_call, BOOL previously_installed,
                                         LPCWSTR install_dir) {
  Record(u"Install_Init " + Parent(parent) + u" " + Number(first_call) + u" " + Number(previously_installed) + u" " +
         install_dir);
  return Cancelling() ? codeINSTALL_INIT_CANCEL : codeINSTALL_INIT_CONTINUE;
}

// The five failure counts close the line in parameter order, so a run without failures ends in "0
// 0 0 0 0".
extern "C" codeINSTALL_EXIT Install_Exit(HWND parent, LPCWSTR install_dir, WORD failed_dirs, WORD failed_files,
                                         WORD failed_reg_keys, WORD failed_reg_values, WORD failed_shortcuts) {
  Record(u"Install_Exit " + Parent(parent) + u" " + install_dir + u" " + Number(failed_dirs) + u" " +
         Number(failed_files) + u" " + Number(failed_reg_keys) + u" " + Number(failed_reg_values) + u" " +
         Number(failed_shortcuts));
  return codeINSTALL_EXIT_DONE;
}

// Continues whatever "Cancel" holds; only Install_Init reads it.
extern "C" codeUNINSTALL_INIT Uninstall_Init(HWND parent, LPCWSTR install_dir) {
  Record(u"Uninstall_Init " + Parent(parent) + u" " + install_dir);
  return codeUNINSTALL_INIT_CONTINUE;
}

extern "C" codeUNINSTALL_EXIT Uninstall_Exit(HWND parent) {
  Record(u"Uninstall_Exit " + Parent(parent));
  return codeUNINSTALL_EXIT_DONE;
}
