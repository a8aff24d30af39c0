/*
 * Keeps one device registered for the whole test program and gives each test its helpers for
 * reading the log and the window list. Tests take a log mark, act, then poll through these
 * helpers, because the device answers in its own time.
 */
#include "shell_e2e_fixture.h"

#include "testing/e2e/shared_device.h"

namespace shell_e2e {

namespace {

// The tests share the device.
e2e::SharedDevice& g_shared = e2e::SharedDevice::Register(
    {.width = kWidth, .height = kHeight, .dpi = kDpi},
    [] { e2e::InstallFile(e2e::BuildFolder() / "shellprobe", e2e::HostPath(kProbe)); });

}  // namespace

e2e::HeadlessDevice& ShellDeviceTest::device() { return g_shared.Get(); }

void ShellDeviceTest::SetUp() { ASSERT_TRUE(device().started()) << device().failure(); }

std::optional<std::string> ShellDeviceTest::LoggedAfter(const std::string& prefix, std::size_t mark) {
  std::optional<std::string> found;
  e2e::WaitFor([&] {
    const std::string log = e2e::DeviceLog();
    const auto at = log.find(prefix, mark);
    if (at == std::string::npos) return false;
    const auto start = at + prefix.size();
    const auto end = log.find('\n', start);
    // A line without its newline may still be half written, so the wait goes on instead of
    // returning a cut text.
    if (end == std::string::npos) return false;
    found = log.substr(start, end - start);
    return true;
  });
  return found;
}

void ShellDeviceTest::CloseStandIns() {
  for (const ListedWindow& window : ListWindows(device())) {
    // The class "Dialog" is not enough, since the probe's form has it as well; the title, with its
    // trailing space, tells the phone apart.
    const bool stand_in = window.window_class == "StandIn" || window.window_class == "MSClog" ||
                          (window.window_class == "Dialog" && window.title == "Phone ");
    if (stand_in) e2e::Cectl({"post", window.hwnd, "WM_CLOSE"});
  }
}

bool ShellDeviceTest::WaitGone(const std::string& window_class, const std::optional<std::string>& title) {
  return e2e::WaitFor([&] { return !FindWindowListed(device(), window_class, title); }, std::chrono::seconds(10));
}

}  // namespace shell_e2e
