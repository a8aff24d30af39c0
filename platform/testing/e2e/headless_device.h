// What the end-to-end tests share: a headless device started through cectl as a person starts it,
// with the package installed, driven by taps and keys, and looked at through screenshots, the
// window list, the registry and the device log.
//
// A test program that uses it links ce_e2e_testing and depends on the programs it drives:
//   add_dependencies(my_e2e_tests morvix_package cabinstall cectl gwes)
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace ce::testing::e2e {

namespace fs = std::filesystem;

// The folder of the running test program, where every built program lies.
fs::path BuildFolder();

struct CectlResult {
  int code = -1;
  std::string output;  // stdout and stderr together
};

// cectl with these arguments on the test program's device, as a script runs it (the commands that
// only ask gwes, such as the window list, run in this process through cectl's own code).
CectlResult Cectl(const std::vector<std::string>& args);

// "cectl pim add" with these arguments ("task", "Report", "--due", "2026-12-18"): the OID it
// printed ("0x40000001"); empty when it failed.
std::string PimAdd(const std::vector<std::string>& args);

// Looks again every 20 ms until `done` holds; false when `timeout` passes first.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(30));

// A screenshot: RGB rows as gwes writes them.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  bool Empty() const { return width == 0 || height == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // CLR_INVALID outside the image.
  COLORREF At(int x, int y) const;
  bool Contains(POINT p) const { return Contains(p.x, p.y); }
  COLORREF At(POINT p) const { return At(p.x, p.y); }
};

// Text, frames and the light faces around them, as the eye tells them apart.
bool IsDark(COLORREF c);
bool IsLight(COLORREF c);
// Whether any pixel of the rectangle is dark; pixels outside the image are not.
bool AnyDark(const Image& image, const RECT& r);
POINT Centre(const RECT& r);

// An 8-bit RGB PNG; an empty image when the file is missing or of another kind.
Image ReadPng(const fs::path& path);

// The screen is RGB565: a colour comes back within a few steps of what was drawn.
bool Near(COLORREF actual, COLORREF expected, int tolerance = 8);

// The host path of a device path ("\Windows\x.exe" -> <device>/fs/Windows/x.exe).
fs::path HostPath(const std::string& device_path);

// Copies a built file onto the device under a new name and renames it into place: a program of an
// earlier test may still run the old copy.
void InstallFile(const fs::path& built, const fs::path& installed);

// The device log (<device>/run/device.log), shared by every test of the program.
std::string DeviceLog();

// A top-level window as "cectl windows" lists it.
struct WindowInfo {
  DWORD hwnd = 0;
  std::string class_name;
  std::string title;
  DWORD pid = 0;
  bool visible = false;
  RECT rect{};
};

struct DeviceOptions {
  int width = 240;
  int height = 320;
  int dpi = 96;
  bool install_package = true;  // cabinstall of build/<preset>/package before the start
  // One full-screen frame per refresh as on a device; a test that measures no duration leaves it
  // off and runs its transitions at full speed.
  bool paced = false;
  // In a window on the X display named by $DISPLAY (see testing/xvfb/) rather than headless.
  bool window = false;
};

// A headless device on the test program's device folder, stopped when the object goes.
class HeadlessDevice {
 public:
  explicit HeadlessDevice(const DeviceOptions& options = {});
  ~HeadlessDevice();
  HeadlessDevice(const HeadlessDevice&) = delete;
  HeadlessDevice& operator=(const HeadlessDevice&) = delete;

  // Whether the device came up with its task bar; `failure()` says why not.
  bool started() const { return started_; }
  const std::string& failure() const { return failure_; }

  // Starts a program ("\Program Files\...\ZEPShell.exe"); `wait` waits for it to end and gives
  // its exit code as the result's code.
  CectlResult Run(const std::string& program, const std::vector<std::string>& args = {}, bool wait = false);

  // Ends a program that Run started (`started` holds the pid cectl printed): WM_CLOSE to the
  // topmost window of `window_class`, as a person closes it, then the process itself when it
  // lingers. A device's programs outlive its stop: each test ends what it started.
  void Close(const CectlResult& started, const std::string& window_class);

  bool Tap(int x, int y);
  bool Tap(POINT p) { return Tap(p.x, p.y); }
  bool Hold(int x, int y, int ms = 1000);
  bool Drag(int x1, int y1, int x2, int y2, int ms = 300);
  bool Key(const std::string& name);
  // The pen put down, moved and lifted a step at a time, for a test that looks at the screen while
  // the pen is down for as long as that takes: a drag of a fixed length can end first on a loaded
  // machine.
  bool PenDown(int x, int y);
  bool PenMove(int x, int y);
  bool PenUp(int x, int y);
  bool WaitWindow(const std::string& window_class, int ms = 20000);
  // The window list, topmost first ("cectl windows").
  std::string Windows();
  // The same asked of gwes directly, quick enough to see a window that shows for a moment.
  std::vector<WindowInfo> WindowList();
  // The HWND value of the window that has the keyboard's attention; 0 when none or unreachable.
  DWORD ForegroundWindow();

  // Stops the device now (the destructor then has nothing to do); false when cectl stop failed.
  bool Stop();

  Image Screenshot();
  // The frames the screen has shown since the device started ("cectl frames"); 0 when unreadable.
  std::uint64_t Frames();
  // Waits until a fresh screenshot satisfies `ok`: the screen is composed a moment after a paint.
  bool ScreenShows(const std::function<bool(const Image&)>& ok, std::chrono::milliseconds timeout = std::chrono::seconds(30));

  // "REG_SZ text", "REG_DWORD 5", ... as cectl prints it; nothing when the value is missing.
  std::optional<std::string> RegGet(const std::string& key, const std::string& value);
  bool RegSet(const std::string& key, const std::string& value, const std::string& type, const std::string& data);

  // The size of the device log now; the lines logged after it are what an action caused.
  std::size_t LogMark() const { return DeviceLog().size(); }
  bool LogHasAfter(const std::string& text, std::size_t mark) const;

 private:
  bool started_ = false;
  bool stopped_ = false;
  std::string failure_;
  int shots_ = 0;
};

}  // namespace ce::testing::e2e
