// The device's network, power, vibrator and phone, driven through cectl on a headless device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "../../gwes/device_hardware.h"
#include "ce/power_manager.h"
#include "ce/registry_broker.h"
#include "ce/sync.h"
#include "gwes/remote/control_protocol.h"
#include "net/device_network.h"
#include "phone/call_log_store.h"
#include "phone/phone_state.h"
#include "power_queue.h"
#include "testing/e2e/headless_device.h"
#include "testing/temp_device.h"
#include "windows.h"

namespace {

using namespace ce::testing::e2e;

// In screen pixels. SameBelowBand skips this many rows, and the full-width probe windows start at
// the same y, written out again as "52" in their command lines.
constexpr int kBand = 52;  // the task bar at 192 DPI
constexpr DWORD kQueueWaitMs = 20'000;

class HardwareTest : public ::testing::Test {
 protected:
  // The files go onto the device before it starts, so each test can run the probe as soon as SetUp
  // ends. The probe is built as cectl_probe but the tests start it as \Windows\probe.exe.
  void SetUp() override {
    for (const auto& [built, installed] : {std::pair{"coredll.dll", "coredll.dll"}, std::pair{"cectl_probe", "probe.exe"},
                                           std::pair{"phone.dll", "phone.dll"}}) {
      InstallFile(BuildFolder() / built, HostPath(std::string("\\Windows\\") + installed));
    }
    device_ = std::make_unique<HeadlessDevice>(DeviceOptions{.width = 480, .height = 640, .dpi = 192,
                                                             .install_package = false});
    // A fatal failure here skips the test's body, yet TearDown still runs.
    ASSERT_TRUE(device_->started()) << device_->failure();
  }
  void TearDown() override {
    // Only a device that came up is asked to stop; after a failed SetUp the pointer may be null or
    // the device not started.
    if (device_ && device_->started()) {
      EXPECT_TRUE(device_->Stop());
    }
    device_.reset();
  }
  Image Screenshot() { return device_->Screenshot(); }
  bool LogHasAfter(const std::string& line, std::size_t mark) const { return device_->LogHasAfter(line, mark); }
  std::unique_ptr<HeadlessDevice> device_;
};

// The rows below the task bar, whose clock may turn over between two pictures.
bool SameBelowBand(const Image& a, const Image& b) {
  // A missing picture counts as different. The sizes must agree before the pixels are compared,
  // since one byte offset is used for both pictures.
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return false;
  // Three bytes a pixel in packed rows: at a width of 480 this is 52 * 480 * 3 = 74880 bytes.
  const std::size_t skip = static_cast<std::size_t>(kBand) * a.width * 3;
  return std::equal(a.rgb.begin() + static_cast<std::ptrdiff_t>(skip), a.rgb.end(),
                    b.rgb.begin() + static_cast<std::ptrdiff_t>(skip));
}

bool AllBlack(const Image& image) {
  // all_of holds for an empty range, so without the first check a failed screenshot would pass as
  // black.
  return !image.rgb.empty() && std::ranges::all_of(image.rgb, [](unsigned char b) { return b == 0; });
}

// The transitions a program hears of while the device goes off and on.
struct PowerQueue : cectl::in_process::PowerQueue {
  // Subscribes to transitions and resumes alone, so battery changes don't come between the records
  // a test expects. This Next hides the base's and supplies the 20 second wait.
  PowerQueue() : cectl::in_process::PowerQueue(u"HardwareTestPower", PBT_TRANSITION | PBT_RESUME) {}
  std::string Next() { return cectl::in_process::PowerQueue::Next(kQueueWaitMs); }
};

TEST_F(HardwareTest, PowerOffSuspendsWithABlackScreenAndOnResumes) {
  // The queue must be listening before the power command, because the suspend record is read from
  // it afterwards.
  PowerQueue power;
  ASSERT_TRUE(power.listening());
  const std::size_t mark = DeviceLog().size();
  const Image before = Screenshot();

  ASSERT_EQ(Cectl({"power", "off"}).code, 0);
  EXPECT_EQ(power.Next(), "1 00200000 suspend");
  EXPECT_TRUE(AllBlack(Screenshot()));
  // A second suspend record would wait in the queue and make the next Next, which expects the
  // resume, fail.
  ASSERT_EQ(Cectl({"power", "off"}).code, 0) << "off again changes nothing";

  ASSERT_EQ(Cectl({"power", "on"}).code, 0);
  // The resume record comes first and carries no state name, which leaves the trailing space; the
  // transition to "on" follows as a record of its own.
  EXPECT_EQ(power.Next(), "2 00000000 ");
  EXPECT_EQ(power.Next(), "1 00010000 on");
  EXPECT_TRUE(SameBelowBand(Screenshot(), before));
  EXPECT_TRUE(LogHasAfter("suspended", mark)) << DeviceLog();
  EXPECT_TRUE(LogHasAfter("resumed", mark)) << DeviceLog();
}

// The device server's stamp of its last minute's turn (HKLM "System\State\DateTime" "Time").
std::uint64_t MinuteStamp() {
  // Stays 0 when the key or the value can't be read, so callers can take 0 as "no stamp". The
  // eight bytes are only compared for change, not read as a time.
  std::uint64_t stamp = 0;
  DWORD type = 0, size = sizeof stamp;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"System\\State\\DateTime", 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  RegQueryValueEx(key, u"Time", nullptr, &type, reinterpret_cast<LPBYTE>(&stamp), &size);
  RegCloseKey(key);
  return stamp;
}

TEST_F(HardwareTest, ASetBatteryIsHeardAtOnceAndOutlastsTheNextMinute) {
  cectl::in_process::PowerQueue status(u"HardwareTestStatus", PBT_POWERSTATUSCHANGE);
  ASSERT_TRUE(status.listening());
  const std::uint64_t stamp = MinuteStamp();
  // Without a stamp to start from, the first one written would look like a minute's turn in the
  // wait below.
  ASSERT_NE(stamp, 0u);

  ASSERT_EQ(Cectl({"battery", "37"}).code, 0);
  // One second instead of the usual twenty: the change has to be announced at once, not at the
  // next minute's turn.
  EXPECT_EQ(status.Next(1000), "4 00000000 ");
  const auto main_battery = [] {
    SYSTEM_POWER_STATUS_EX2 power{};
    // TRUE asks for fresh figures rather than cached ones.
    GetSystemPowerStatusEx2(&power, sizeof power, TRUE);
    return std::pair{power.BatteryLifePercent, power.ACLineStatus};
  };
  EXPECT_EQ(main_battery(), std::pair(BYTE{37}, AC_LINE_OFFLINE));

  // A turn comes once a minute, so 75 seconds spans one wherever in the minute the test began. The
  // same figures must still stand after it.
  ASSERT_TRUE(WaitFor([&] { return MinuteStamp() != stamp; }, std::chrono::seconds(75))) << "no minute's turn";
  EXPECT_EQ(main_battery(), std::pair(BYTE{37}, AC_LINE_OFFLINE));
}

TEST_F(HardwareTest, PowerKeyTurnsTheDeviceOffAndOn) {
  PowerQueue power;
  ASSERT_TRUE(power.listening());
  ASSERT_EQ(Cectl({"key", "power"}).code, 0);
  // Reading this record before the second press makes sure that press finds the device already
  // going off.
  EXPECT_EQ(power.Next(), "1 00200000 suspend");
  ASSERT_EQ(Cectl({"key", "power"}).code, 0);
  EXPECT_EQ(power.Next(), "2 00000000 ");
  EXPECT_EQ(power.Next(), "1 00010000 on");
}

TEST_F(HardwareTest, ResetEndsEveryDeviceProcessButGwes) {
  const std::size_t mark = DeviceLog().size();
  const CectlResult run = Cectl({"run", "\\Windows\\probe.exe", "window", "0", "52", "480", "400", "ff0000"});
  ASSERT_EQ(run.code, 0) << run.output;
  // Waits until the probe's window is drawn, so the reset has a running program to end.
  ASSERT_TRUE(LogHasAfter("probe: painted", mark));
  auto client = ce::gwes::control::ControlClient::Connect(ce::testing::TestDevicePath());
  ASSERT_NE(client, nullptr);
  const auto windows = client->ListWindows();
  ASSERT_TRUE(windows);
  // The power window is found by its class in the window list; its handle is then the target of
  // the request.
  const auto power = std::ranges::find(*windows, std::u16string(ce::gwes::device::kDevicePowerClass),
                                       &ce::gwes::control::WindowEntry::class_name);
  ASSERT_NE(power, windows->end());
  const UINT request = client->RegisterMessage(ce::gwes::device::kDevicePowerRequestMessage);
  const auto done = client->SendMessage(power->hwnd, request,
                                        static_cast<WPARAM>(ce::gwes::device::DevicePowerRequest::kReset), 0, 10'000);
  // Comparing with an optional makes an absent reply fail as well as any answer other than 1.
  EXPECT_EQ(done, std::optional<LRESULT>(1));
  EXPECT_TRUE(LogHasAfter("reset: ended ", mark)) << DeviceLog();
  // The tabs make the search match a whole column of the listing, not part of a title. It is
  // polled because the window may outlive the log line briefly.
  EXPECT_TRUE(WaitFor([] { return Cectl({"windows"}).output.find("\tProbeWindow\t") == std::string::npos; }))
      << "the probe is gone";
  EXPECT_NE(Cectl({"windows"}).output.find("\tHHTaskbar\t"), std::string::npos) << "gwes is not";
}

TEST_F(HardwareTest, ARebootAskedByADeviceProgramEndsTheOtherPrograms) {
  const std::size_t mark = DeviceLog().size();
  // Without --wait cectl returns while this window stays open; it is the other program that the
  // reboot has to end.
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "window", "0", "52", "480", "400", "00ff00"}).code, 0);
  ASSERT_TRUE(LogHasAfter("probe: painted", mark));
  Cectl({"run", "--wait", "\\Windows\\probe.exe", "reboot"});  // it may be ended by its own request
  EXPECT_TRUE(LogHasAfter("reset: ended ", mark)) << DeviceLog();
  EXPECT_TRUE(WaitFor([] { return Cectl({"windows"}).output.find("\tProbeWindow\t") == std::string::npos; }))
      << "the probe is gone";
  EXPECT_NE(Cectl({"windows"}).output.find("\tHHTaskbar\t"), std::string::npos) << "gwes is not";
}

TEST_F(HardwareTest, VibratorShakesTheScreenUntilItStops) {
  const std::size_t mark = DeviceLog().size();
  // The window's edges lie inside the 480 pixel wide screen, 40 from either side, so a moved
  // picture differs from the still one.
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "window", "40", "120", "440", "400", "ff0000"}).code, 0);
  ASSERT_TRUE(LogHasAfter("probe: painted", mark));
  const Image still = Screenshot();
  const std::string key = "HKLM\\System\\State\\Hardware";

  ASSERT_EQ(Cectl({"reg", "set", key, "Vibrator", "REG_DWORD", "1"}).code, 0);
  ASSERT_TRUE(LogHasAfter("vibrator: on", mark));
  // Polled, since a single picture could catch the screen at its resting place.
  EXPECT_TRUE(WaitFor([&] { return !SameBelowBand(Screenshot(), still); }));

  ASSERT_EQ(Cectl({"reg", "set", key, "Vibrator", "REG_DWORD", "0"}).code, 0);
  ASSERT_TRUE(LogHasAfter("vibrator: off", mark));
  // The picture must come back exactly, with no offset left over from the shaking.
  EXPECT_TRUE(WaitFor([&] { return SameBelowBand(Screenshot(), still); }));
  // Closing destroys the window, which ends the probe's message loop.
  EXPECT_EQ(Cectl({"post", "ProbeWindow", "WM_CLOSE"}).code, 0);
}

TEST_F(HardwareTest, CallShowsTheCallScreenUntilTheEndKey) {
  const std::size_t mark = DeviceLog().size();
  // The probe dials and stays until the phone status shows no call, so cectl must not wait for it.
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "call", "5550100"}).code, 0);
  ASSERT_EQ(Cectl({"wait-window", "MorvixCallScreen", "20000"}).code, 0);
  EXPECT_TRUE(ce::phone::CallInProgress());
  EXPECT_TRUE(LogHasAfter("phone: calling 5550100", mark));
  // The call screen covers everything, the task bar too, with "End" along the bottom.
  EXPECT_TRUE(WaitFor([&] {
    // Retried because the window can exist before it is painted. The point (10, 10) lies within
    // the task bar's 52 rows, so its colour shows that the bar is covered; the other point is 10
    // rows above the bottom edge.
    const Image screen = Screenshot();
    return !screen.rgb.empty() && Near(screen.At(10, 10), RGB(16, 40, 72)) &&
           Near(screen.At(10, screen.height - 10), RGB(200, 32, 32));
  }));

  // F4 is the end key here; the log line and the cleared call state show that it hung up.
  ASSERT_EQ(Cectl({"key", "f4"}).code, 0);
  EXPECT_TRUE(LogHasAfter("phone: call to 5550100 ended", mark));
  EXPECT_TRUE(WaitFor([] { return !ce::phone::CallInProgress(); }));
}

TEST_F(HardwareTest, MissedCallIsLoggedAndCounted) {
  // The count may already hold calls from earlier, so the test expects one more rather than a
  // fixed number.
  const DWORD before = ce::phone::MissedCallCount();
  const std::size_t mark = DeviceLog().size();
  const CectlResult missed = Cectl({"phone", "missed", "5551234"});
  ASSERT_EQ(missed.code, 0) << missed.output;
  EXPECT_EQ(missed.output, std::to_string(before + 1) + " missed calls\n");
  DWORD count = 0;
  ASSERT_EQ(RegistryGetDWORD(HKEY_CURRENT_USER, u"System\\State\\Phone", u"Missed Call Count", &count), S_OK);
  EXPECT_EQ(count, before + 1);
  const auto calls = ce::phone::ReadCallLog();
  ASSERT_FALSE(calls.empty());
  // The newest call stands first in the log.
  EXPECT_EQ(calls[0].number, u"5551234");
  EXPECT_EQ(calls[0].kind, ce::phone::CallKind::kMissed);
  EXPECT_TRUE(LogHasAfter("missed call from 5551234", mark));
}

TEST_F(HardwareTest, OfflineDeviceResolvesItsOwnNameToLoopback) {
  const std::string own = ce::net::DeviceHostName();
  ASSERT_EQ(Cectl({"net", "off"}).code, 0);
  // Asked in the test's own process, so the switch made by the cectl process has to reach other
  // programs.
  EXPECT_FALSE(ce::net::DeviceOnline());
  const auto offline = ce::net::ResolveHost(own);
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->front(), ce::net::kLoopback);

  ASSERT_EQ(Cectl({"net", "on"}).code, 0);
  EXPECT_TRUE(ce::net::DeviceOnline());
  const auto online = ce::net::ResolveHost(own);
  ASSERT_TRUE(online);
  EXPECT_EQ(online->front(), *ce::net::DeviceAddress());
  // A word other than on or off is a usage error.
  EXPECT_EQ(Cectl({"net", "maybe"}).code, 2);
}

}  // namespace
