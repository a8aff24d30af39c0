/*
 * Checks the icons found for applets and plain paths by drawing them and reading single pixels
 * back. Copies of test applets are installed under the names each case needs, and a second handle
 * on the recording applet shows which control-panel messages GetFileIcon sent. A recorder has to
 * be created after its file is installed and before the icon is asked for, because creating it
 * clears the record.
 */
#include <gtest/gtest.h>

#include <cpl.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/launch/file_icon.h"
#include "testing/temp_device.h"

namespace {

// The folder is created on first use and the path kept until the program ends, so the returned
// reference stays valid.
const std::filesystem::path& DeviceWindows() {
  static const std::filesystem::path windows = [] {
    auto folder = ce::testing::TestDevicePath() / "fs" / "Windows";
    std::filesystem::create_directories(folder);
    return folder;
  }();
  return windows;
}

// Overwriting lets a copy from an earlier run be replaced. Without an error code argument,
// copy_file throws when it fails, which fails the test.
void Install(const char* source, const char* name) {
  std::filesystem::copy_file(source, DeviceWindows() / name, std::filesystem::copy_options::overwrite_existing);
}

// A copy of the recording applet under `name`, kept loaded by the test so that what GetFileIcon
// sends stays readable after it frees the library.
class Recorder {
 public:
  // Loading the same path again in one process gives the same module with the same data, so this
  // handle sees the messages that GetFileIcon causes. Messages recorded earlier are cleared here.
  explicit Recorder(const char16_t* device_path) : module_(LoadLibrary(device_path)) {
    forget_ = reinterpret_cast<void (*)()>(GetProcAddress(module_, u"ForgetMessages"));
    count_ = reinterpret_cast<int (*)()>(GetProcAddress(module_, u"RecordedMessageCount"));
    message_ = reinterpret_cast<UINT (*)(int)>(GetProcAddress(module_, u"RecordedMessage"));
    if (forget_) forget_();
  }
  ~Recorder() { FreeLibrary(module_); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Check this before calling Messages, which calls through the pointers without testing them.
  bool ready() const { return forget_ && count_ && message_; }
  std::vector<UINT> Messages() const {
    std::vector<UINT> messages;
    for (int i = 0; i < count_(); ++i) messages.push_back(message_(i));
    return messages;
  }

 private:
  HMODULE module_;
  void (*forget_)() = nullptr;
  int (*count_)() = nullptr;
  UINT (*message_)(int) = nullptr;
};

// Allows for rounding to a lower colour depth: 0x31 (49) kept in five bits may come back as 0x30
// (48), well within 8.
bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// GetIconInfo hands out copies of both bitmaps, so they are deleted here. A width of 0 means the
// handle gave no icon data.
int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObject(info.hbmColor, sizeof bitmap, &bitmap);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// The icon drawn over magenta at its own size, read back at a point given in sixteenths.
COLORREF IconPixel(HICON icon, int x16, int y16) {
  // Sixteenths make one point fit both icon sizes: 8 is pixel 16 of a 32-pixel icon and pixel 8 of
  // a 16-pixel one.
  const int size = IconWidth(icon);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH magenta = CreateSolidBrush(RGB(0xFF, 0, 0xFF));
  const RECT all{0, 0, size, size};
  FillRect(dc, &all, magenta);
  // Clear parts of the icon leave the magenta showing, which lets a test tell them from drawn
  // ones.
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  const COLORREF colour = GetPixel(dc, x16 * size / 16, y16 * size / 16);
  // A bitmap cannot be deleted while selected into a device context, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(magenta);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return colour;
}

constexpr COLORREF kRed = RGB(0xE0, 0x10, 0x10);
constexpr COLORREF kBlue = RGB(0x10, 0x10, 0xE0);
// RGB leaves the top byte zero, so no real colour can equal this value.
constexpr COLORREF kNone = 0xFFFFFFFF;

struct AppletIconCase {
  const char16_t* target;
  COLORREF colour;  // kNone: no icon
};

class AppletIconTest : public ::testing::TestWithParam<AppletIconCase> {
 protected:
  // Runs once before the cases of the suite, so the file exists when each of them creates its
  // recorder.
  static void SetUpTestSuite() { Install(TEST_APPLET, "recorder.cpl"); }
};

TEST_P(AppletIconTest, IconOfTheAppletAtTheIndexAfterTheLastComma) {
  const Recorder recorder(u"\\Windows\\recorder.cpl");
  ASSERT_TRUE(recorder.ready());
  HICON icon = GetFileIcon(GetParam().target, false);
  if (GetParam().colour == kNone) {
    EXPECT_EQ(icon, nullptr);
  } else {
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(Near(IconPixel(icon, 8, 8), GetParam().colour));
    DestroyIcon(icon);
  }
  // The messages are the same for a refused index: the library is still opened, asked once and
  // closed.
  EXPECT_EQ(recorder.Messages(), (std::vector<UINT>{CPL_INIT, CPL_NEWINQUIRE, CPL_EXIT}));
}

// A target without a comma behaves like index 0. Indexes 1, 2 and 9 give no icon, and 3 gives
// another colour than 0, which shows that the index reaches the applet.
INSTANTIATE_TEST_SUITE_P(Indexes, AppletIconTest,
                         ::testing::Values(AppletIconCase{u"\\Windows\\recorder.cpl", kRed},
                                           AppletIconCase{u"\\Windows\\recorder.cpl,0", kRed},
                                           AppletIconCase{u"\\Windows\\recorder.cpl,1", kNone},
                                           AppletIconCase{u"\\Windows\\recorder.cpl,2", kNone},
                                           AppletIconCase{u"\\Windows\\recorder.cpl,3", kBlue},
                                           AppletIconCase{u"\\Windows\\recorder.cpl,9", kNone}));

// The target differs in case from the installed name, so this also covers the comparison with the
// list of excepted libraries.
TEST(FileIconExceptions, ExceptedAppletIsAskedWithoutInitAndExit) {
  Install(TEST_APPLET, "GPSSettings.cpl");
  const Recorder recorder(u"\\Windows\\GPSSettings.cpl");
  ASSERT_TRUE(recorder.ready());
  HICON icon = GetFileIcon(u"\\WINDOWS\\gpssettings.CPL,0", false);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(Near(IconPixel(icon, 8, 8), kRed));
  DestroyIcon(icon);
  EXPECT_EQ(recorder.Messages(), (std::vector<UINT>{CPL_NEWINQUIRE}));
}

TEST(FileIconExceptions, CredentialAppletGivesTheCredentialProgramsIconUnasked) {
  Install(TEST_APPLET, "credpswd.cpl");
  // The program only has to exist for the shell to give it an icon, so an empty file will do.
  HANDLE program = CreateFile(u"\\windows\\credstartup.exe", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(program, INVALID_HANDLE_VALUE);
  CloseHandle(program);
  const Recorder recorder(u"\\Windows\\credpswd.cpl");
  ASSERT_TRUE(recorder.ready());
  for (const bool small : {false, true}) {
    HICON icon = GetFileIcon(u"\\windows\\credpswd.cpl,0", small);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(IconWidth(icon), GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON));
    // The shell's program icon: its dark blue band, not the applet's red.
    EXPECT_TRUE(Near(IconPixel(icon, 8, 3), RGB(0x31, 0x4A, 0x7B)));
    DestroyIcon(icon);
  }
  // Two sizes mean two loads, each with its own CPL_INIT and CPL_EXIT and no inquiry between them.
  EXPECT_EQ(recorder.Messages(), (std::vector<UINT>{CPL_INIT, CPL_EXIT, CPL_INIT, CPL_EXIT}));
}

// One file does not exist and the other is empty, so neither loads as a library and both give
// null.
TEST(FileIcon, LibraryThatIsMissingOrNoAppletGivesNone) {
  HANDLE text = CreateFile(u"\\windows\\notalibrary.cpl", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(text, INVALID_HANDLE_VALUE);
  CloseHandle(text);
  EXPECT_EQ(GetFileIcon(u"\\windows\\missing.cpl,0", false), nullptr);
  EXPECT_EQ(GetFileIcon(u"\\windows\\notalibrary.cpl", false), nullptr);
}

TEST(FileIcon, DeviceStandInAppletGivesItsOwnIcon) {
  Install(STAND_IN_APPLETS, "cplmain.cpl");
  HICON icon = GetFileIcon(u"\\Windows\\cplmain.cpl,1", false);
  ASSERT_NE(icon, nullptr);
  // The battery's green charge.
  EXPECT_TRUE(Near(IconPixel(icon, 8, 11), RGB(0x21, 0xA5, 0x42)));
  // The corner still has the background's magenta, so the icon's mask was applied.
  EXPECT_TRUE(Near(IconPixel(icon, 0, 0), RGB(0xFF, 0, 0xFF))) << "the corner is clear";
  DestroyIcon(icon);
}

// A folder is no applet target and goes straight to the shell, which also honours the small size.
// A path that does not exist gives null.
TEST(FileIcon, OtherTargetsGetTheShellsIcon) {
  CreateDirectory(u"\\My Documents", nullptr);
  HICON icon = GetFileIcon(u"\\My Documents", true);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(IconWidth(icon), GetSystemMetrics(SM_CXSMICON));
  EXPECT_TRUE(Near(IconPixel(icon, 8, 8), RGB(0xF7, 0xC6, 0x39)));
  DestroyIcon(icon);
  EXPECT_EQ(GetFileIcon(u"\\Nowhere\\x.exe", false), nullptr);
}

}  // namespace
