#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/device_clock.h"
#include "e2e/pim_probe_messages.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"
#include "testing/e2e/probe_log.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using device_clock::SetDeviceClock;

const std::string kProbe = "\\Windows\\zeppimprobe.exe";
constexpr char kShellWindow[] = "MorvixDesktopWindow";

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// The lines of "cectl pim sessions": "WINDOW\tpid=PID\tcalendar=MODE\ttasks=MODE".
std::vector<std::string> Sessions() {
  std::vector<std::string> lines;
  std::istringstream in(Cectl({"pim", "sessions"}).output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string SessionLine(DWORD window, const CectlResult& started) {
  return Hex(window) + "\tpid=" + std::to_string(std::atoi(started.output.c_str())) + "\tcalendar=3\ttasks=3";
}

class PimLayerEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_clock::kDeviceOnUtc);
    ASSERT_TRUE(device.started()) << device.failure();
    ASSERT_EQ(Cectl({"pim", "clear"}).code, 0);
  }

  // The desktop's main windows, topmost first.
  std::vector<DWORD> ShellWindows() {
    std::vector<DWORD> windows;
    for (const WindowInfo& w : device.WindowList())
      if (w.class_name == kShellWindow) windows.push_back(w.hwnd);
    return windows;
  }

  // Starts the layer probe and waits for its logon.
  void StartProbe() {
    InstallFile(BuildFolder() / "zepshell_pim_probe", HostPath(kProbe));
    const std::size_t mark = device.LogMark();
    probe = device.Run(kProbe);
    ASSERT_EQ(probe.code, 0) << probe.output;
    ASSERT_TRUE(WaitFor([&] {
      for (const std::string& line : log.Lines(mark))
        if (line.starts_with("logged on ")) return true;
      return false;
    }));
  }
  bool Post(UINT message, const std::string& oid) {
    return Cectl({"post", pim_probe_messages::kWindowClass, std::to_string(message),
                  std::to_string(std::stoul(oid, nullptr, 16)), "0"})
               .code == 0;
  }

  // The probe's "broker" line that the values of the state broker in the registry make, with the
  // texts the layer derives from them.
  std::string BrokerLine(const std::string& texts) {
    const auto count = [&](const std::string& value) {
      const std::string read = device.RegGet("HKCU\\System\\State\\Tasks", value).value_or("REG_DWORD 0");
      return read.substr(read.rfind(' ') + 1);
    };
    return "broker due=" + count("Due Today") + " overdue=" + count("Overdue") + " active=" + count("Active") +
           " high=" + count("High Priority") + " " + texts;
  }

  void TearDown() override {
    if (probe.code == 0) device.Close(probe, pim_probe_messages::kWindowClass);
    if (shell.code == 0) device.Close(shell, kShellWindow);
  }

  HeadlessDevice device;
  CectlResult shell{.code = 1, .output = {}};
  CectlResult probe{.code = 1, .output = {}};
  ProbeLog log{"zeppimprobe"};
};

TEST_F(PimLayerEndToEnd, TheDesktopsSessionIsItsMainWindowAfterEveryRemakeAndEndsWithIt) {
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(kTheme + "Page_Desktop\\page.dat", PageFile({}));
  shell = device.Run(kShell);
  ASSERT_EQ(shell.code, 0) << shell.output;
  ASSERT_TRUE(device.WaitWindow(kShellWindow));

  // Logged on with its main window, both folders sending local and remote notifications.
  std::vector<DWORD> windows = ShellWindows();
  ASSERT_EQ(windows.size(), 1u);
  const DWORD first = windows.front();
  EXPECT_TRUE(WaitFor([&] { return Sessions() == std::vector{SessionLine(first, shell)}; }))
      << ::testing::PrintToString(Sessions());

  // Another program closes the window: the desktop makes a new one, which is the session now.
  ASSERT_EQ(Cectl({"post", kShellWindow, "WM_CLOSE"}).code, 0);
  ASSERT_TRUE(WaitFor([&] {
    windows = ShellWindows();
    return windows.size() == 1 && windows.front() != first;
  }));
  const DWORD second = windows.front();
  EXPECT_TRUE(WaitFor([&] { return Sessions() == std::vector{SessionLine(second, shell)}; }))
      << ::testing::PrintToString(Sessions());

  // Quit: the desktop ends, and no session is left behind.
  ASSERT_EQ(Cectl({"post", kShellWindow, "ZEP_Quit"}).code, 0);
  ASSERT_TRUE(WaitFor([&] { return ShellWindows().empty(); }));
  EXPECT_TRUE(WaitFor([&] { return Sessions().empty(); })) << ::testing::PrintToString(Sessions());
}

TEST_F(PimLayerEndToEnd, TheDayCachesAndTheBrokersTextsFollowCectlsChangesWithoutANewQuery) {
  ASSERT_TRUE(SetDeviceClock("2031-06-10T12:00:05Z"));
  const std::string night = PimAdd({"appointment", "Night", "2031-06-10T22:00", "2031-06-11T01:00"});
  ASSERT_FALSE(PimAdd({"appointment", "Weekly", "2031-06-11T09:00", "2031-06-11T10:00", "--every", "week", "--count",
                       "3"}).empty());
  const std::string holiday = PimAdd({"appointment", "Holiday", "2031-06-12", "2031-06-13", "--all-day"});
  ASSERT_FALSE(PimAdd({"appointment", "Far", "2031-07-05T09:00", "2031-07-05T10:00"}).empty());
  ASSERT_FALSE(PimAdd({"task", "Late", "--due", "2031-06-08"}).empty());
  const std::string soon = PimAdd({"task", "Soon", "--due", "2031-06-15"});
  ASSERT_FALSE(night.empty() || holiday.empty() || soon.empty());

  // The 21-day query at logon, on its own thread: the night on both its days, the series' three
  // weeks, the all-day appointment on its own day only, the overdue task on day 0, nothing of the
  // day beyond the window.
  std::size_t mark = device.LogMark();
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  EXPECT_TRUE(log.Logged(mark, "caches other a0:Night a1:Night a1:Weekly a2:Holiday a8:Weekly a15:Weekly t0:Late "
                               "t5:Soon today=1/1"));
  EXPECT_TRUE(log.Logged(mark, BrokerLine("next=Night location= current= allday=No All Day Appointments")));
  EXPECT_EQ(BrokerLine(""), "broker due=0 overdue=1 active=2 high=0 ");

  // Each change reaches the caches through its notification on the probe's window, in place.
  mark = device.LogMark();
  const struct {
    std::vector<std::string> change;
    std::string caches;
  } steps[] = {
      {{"add", "task", "Today", "--due", "2031-06-10"},
       "a0:Night a1:Night a1:Weekly a2:Holiday a8:Weekly a15:Weekly t0:Late t0:Today t5:Soon today=1/1"},
      {{"set", night, "subject", "Nightly"},
       "a0:Nightly a1:Nightly a1:Weekly a2:Holiday a8:Weekly a15:Weekly t0:Late t0:Today t5:Soon today=1/1"},
      {{"set", soon, "due", "2031-06-20"},
       "a0:Nightly a1:Nightly a1:Weekly a2:Holiday a8:Weekly a15:Weekly t0:Late t0:Today t10:Soon today=1/1"},
      {{"del", holiday}, "a0:Nightly a1:Nightly a1:Weekly a8:Weekly a15:Weekly t0:Late t0:Today t10:Soon today=1/1"},
      {{"add", "appointment", "Feast", "2031-06-10", "2031-06-11", "--all-day"},
       "a0:Feast a0:Nightly a1:Nightly a1:Weekly a8:Weekly a15:Weekly t0:Late t0:Today t10:Soon today=1/2"},
  };
  for (const auto& step : steps) {
    std::vector<std::string> command{"pim"};
    command.insert(command.end(), step.change.begin(), step.change.end());
    ASSERT_EQ(Cectl(command).code, 0) << step.change[0] << " " << step.change[1];
    EXPECT_TRUE(log.Logged(mark, "caches ui " + step.caches)) << step.caches;
  }
  // The broker's values followed, and so did what the layer reads from them.
  EXPECT_TRUE(log.Logged(mark, BrokerLine("next=Nightly location= current= allday=Feast")));
  EXPECT_EQ(BrokerLine(""), "broker due=1 overdue=1 active=3 high=0 ");
  for (const std::string& line : log.Lines(mark)) EXPECT_FALSE(line.starts_with("caches other")) << line;

  // Late in the evening the next appointment is tomorrow's: the layer drops the broker's prefix.
  ASSERT_TRUE(SetDeviceClock("2031-06-10T23:30:05Z"));
  EXPECT_TRUE(WaitFor([&] {
    return device.RegGet("HKCU\\System\\State\\Appointments\\Next", "Subject") == "REG_SZ Tomorrow: Weekly";
  }));
  EXPECT_TRUE(log.Logged(mark, BrokerLine("next=Weekly location= current=Nightly allday=Feast")));

  // A new day: the next check of the day queries again, on its own thread, from the new day.
  ASSERT_TRUE(SetDeviceClock("2031-06-11T08:00:05Z"));
  mark = device.LogMark();
  ASSERT_EQ(Cectl({"post", pim_probe_messages::kWindowClass, std::to_string(pim_probe_messages::kRefresh), "0", "0"})
                .code,
            0);
  EXPECT_TRUE(log.Logged(mark, "caches other a0:Nightly a0:Weekly a7:Weekly a14:Weekly t0:Late t0:Today t9:Soon "
                               "today=1/1"));

  device.Close(probe, pim_probe_messages::kWindowClass);
  EXPECT_TRUE(log.Logged(mark, "logged off"));
  probe.code = 1;
}

TEST_F(PimLayerEndToEnd, AContactsPictureIsABitmapOfItsSizeAndNoneWithout) {
  const fs::path picture = fs::temp_directory_path() / ("zeppim_picture_" + std::to_string(::getpid()) + ".bmp");
  {
    const Bytes bitmap = SolidBitmap(RGB(255, 0, 0));
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bitmap.data()),
                                                   static_cast<std::streamsize>(bitmap.size()));
  }
  const std::string ann = PimAdd({"contact", "Ann", "--mobile", "555 0100", "--picture", picture.string()});
  const std::string bob = PimAdd({"contact", "Bob"});
  fs::remove(picture);
  ASSERT_FALSE(ann.empty() || bob.empty());

  ASSERT_NO_FATAL_FAILURE(StartProbe());
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(Post(pim_probe_messages::kPicture, ann));
  ASSERT_TRUE(Post(pim_probe_messages::kPicture, bob));
  EXPECT_TRUE(log.Logged(mark, "picture " + ann + " 40x40 rgb=255,0,0 name=Ann"));
  EXPECT_TRUE(log.Logged(mark, "picture " + bob + " none name=Bob"));
}

TEST_F(PimLayerEndToEnd, OtherProcessesChangesWhileListenersComeAndGoAndDaysMoveEndInCachesOfAFreshQuery) {
  ASSERT_TRUE(SetDeviceClock("2031-06-01T12:00:05Z"));
  std::size_t mark = device.LogMark();
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  ASSERT_TRUE(log.Logged(mark, "caches other today=0/0"));
  const auto post = [&](UINT message) {
    return Cectl({"post", pim_probe_messages::kWindowClass, std::to_string(message), "0", "0"}).code == 0;
  };

  // cectl's changes, each made by a process of its own, and two new days, while the probe's other
  // thread adds and removes listeners and checks the day.
  ASSERT_TRUE(post(pim_probe_messages::kChurn));
  std::vector<std::string> made;
  for (int i = 0; i < 18; ++i) {
    const std::string day = "2031-06-0" + std::to_string(1 + i % 6);
    const std::string oid = i % 2 ? PimAdd({"appointment", "A" + std::to_string(i), day + "T09:00", day + "T10:00"})
                                  : PimAdd({"task", "T" + std::to_string(i), "--due", day});
    ASSERT_FALSE(oid.empty()) << i;
    made.push_back(oid);
    if (i % 3 == 2) {
      ASSERT_EQ(Cectl({"pim", "set", made[i - 1], "subject", "Changed" + std::to_string(i)}).code, 0);
    }
    if (i % 5 == 4) {
      ASSERT_EQ(Cectl({"pim", "del", made[i - 2]}).code, 0);
    }
    if (i == 6 || i == 12) {
      ASSERT_TRUE(SetDeviceClock(i == 6 ? "2031-06-02T08:00:05Z" : "2031-06-03T08:00:05Z"));
    }
  }
  mark = device.LogMark();
  ASSERT_TRUE(post(pim_probe_messages::kChurnStop));
  std::string churn;
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& line : log.Lines(mark))
      if (line.starts_with("churn ")) churn = line;
    return !churn.empty();
  }));
  EXPECT_TRUE(churn.starts_with("churn late=0 rounds=")) << churn;
  EXPECT_NE(churn, "churn late=0 rounds=0");

  // Once the notifications under way are in, the caches are what a query of the store gives now.
  ASSERT_TRUE(post(pim_probe_messages::kCompareFresh));
  EXPECT_TRUE(log.Logged(mark, "caches equal fresh", std::chrono::seconds(60)));
  device.Close(probe, pim_probe_messages::kWindowClass);
  EXPECT_TRUE(log.Logged(mark, "logged off"));
  probe.code = 1;
}

}  // namespace
