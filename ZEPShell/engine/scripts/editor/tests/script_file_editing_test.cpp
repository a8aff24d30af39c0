/*
 * Edits script files through EditScriptFile and compares the bytes on disk before and after.
 * EditWith makes the same change each time, moving the first step down, and then presses Done or
 * Cancel, so the outcome depends on that last button alone. Put and Bytes set up and read back the
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <windows.h>

#include "engine/scripts/editor/script_editor.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunSteps;

// A file's bytes through the device's own file calls; empty when it does not exist.
std::string Bytes(const std::u16string& path) {
  // Share mode 0 makes the open fail while another handle is still open, so a file the editor had
  // left open would read as empty here.
  const HANDLE file = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  return bytes;
}

void Put(const std::u16string& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file, so leftovers from an earlier run can't mix in.
  const HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

bool Exists(const std::u16string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool EditWith(const std::u16string& path, int lastCommand) {
  bool ok = false;
  // The move is made before the last command, so Cancel is tested with a pending change.
  RunSteps([&] { ok = EditScriptFile(path, nullptr); },
           {[](HWND w) {
              const HWND list = GetDlgItem(w, kScriptEditorSteps);
              SendMessage(list, LB_SETCURSEL, 0, 0);
              PostMessage(w, WM_COMMAND, MAKEWPARAM(kScriptEditorSteps, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            },
            [](HWND w) { PostMessage(w, WM_COMMAND, MAKEWPARAM(kScriptEditorMoveDown, BN_CLICKED), 0); },
            [lastCommand](HWND w) { PostMessage(w, WM_COMMAND, static_cast<WPARAM>(lastCommand), 0); }});
  EXPECT_FALSE(Abandoned());
  return ok;
}

// A file as a person may have written it: a line the reader skips, no line end at the end.
const std::string kHandWritten = "Quit\r\nnonsense\r\nRefresh\nEvent:OnShow\r\nWiFi";

TEST(ScriptFileEditingTest, CancelLeavesTheFileByteForByteOrAbsent) {
  const std::u16string path = u"\\EnterPage.script";
  Put(path, kHandWritten);
  EXPECT_FALSE(EditWith(path, foundation::dialogs::kCancelCommand));
  EXPECT_EQ(Bytes(path), kHandWritten);

  const std::u16string missing = u"\\Missing\\LeavePage.script";
  // A path whose file doesn't exist still opens the editor. Its list is empty, so selecting and
  // moving have no effect.
  EXPECT_FALSE(EditWith(missing, foundation::dialogs::kCancelCommand));
  EXPECT_FALSE(Exists(missing));
}

TEST(ScriptFileEditingTest, DoneWritesTheEditedTapSectionAndKeepsTheOthers) {
  const std::u16string path = u"\\Startup.script";
  Put(path, kHandWritten);
  EXPECT_TRUE(EditWith(path, foundation::dialogs::kDoneCommand));
  // Quit and Refresh have swapped. Saving also normalises the file: the unreadable line is gone,
  // the lone "\n" is now "\r\n", and the last line has an end.
  EXPECT_EQ(Bytes(path), "Refresh\r\nQuit\r\nEvent:OnShow\r\nWiFi\r\n");
}

}  // namespace
