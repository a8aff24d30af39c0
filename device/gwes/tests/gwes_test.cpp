// The device server with processes of its own: a headless gwes on the test program's device, test
// clients (gwes_test_client) as other processes, and this test program as one more process.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "client_process.h"
#include "gwes/remote/control_protocol.h"
#include "gwes/remote/remote_window_server.h"
#include "gwes/remote/socket_path.h"
#include "png_pixels.h"
#include "testing/gwes_process.h"
#include "testing/temp_device.h"
#include "windows.h"

namespace {

using ce::gwes::control::ControlClient;
using ce::gwes::testing::ClientProcess;
using ce::gwes::testing::ReadPng;
using Clock = std::chrono::steady_clock;

// Runs the tests against one headless server that lives as long as the suite, with a fresh control
// connection for each test. A test starts clients as separate processes, acts on them through
// control_ or through window calls made by this program, and judges by the lines the clients
// write, by screenshots and by window lists. The screen and the window order belong to the shared
// server, so what one test changes there, such as the rotation, is still there for the next.
// Effects in another process arrive late, which is why so many checks go through WaitFor.
class GwesTest : public ::testing::Test {
 protected:
  // One gwes for the program: this process picks its window server at its first window call.
  static void SetUpTestSuite() {
    // release() hands ownership to the static pointer, which TearDownTestSuite deletes. A failed
    // start leaves null here and is reported by SetUp.
    if (!gwes_) gwes_ = ce::testing::GwesProcess::Start(ce::testing::TestDevicePath()).release();
  }
  static void TearDownTestSuite() {
    delete gwes_;
    gwes_ = nullptr;
  }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so tests use control_ without
    // checking it for null.
    ASSERT_NE(gwes_, nullptr);
    control_ = ControlClient::Connect(ce::testing::TestDevicePath());
    ASSERT_NE(control_, nullptr);
  }

  // Waits for `done` (checked every few milliseconds) up to 10 s.
  template <typename Condition>
  static bool WaitFor(Condition done) {
    // A steady clock, so a change of the system time neither shortens nor stretches the wait. The
    // limit is looked at between checks only: a slow `done` is not interrupted.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check, for a condition that came true during the final sleep.
    return done();
  }

  // The first window of the ordinary band: the task bar stays above it, in the topmost band.
  DWORD FrontWindow() {
    // The list runs from the top of the window order to the bottom, so the first entry that is not
    // topmost is the front one. A failed listing gives 0, which equals no ready client's handle,
    // so a WaitFor around this simply tries again.
    const auto windows = control_->ListWindows();
    if (!windows) return 0;
    for (const auto& window : *windows)
      if (!window.topmost) return window.hwnd;
    return 0;
  }

  static inline ce::testing::GwesProcess* gwes_ = nullptr;
  std::unique_ptr<ControlClient> control_;
};

TEST_F(GwesTest, PaintedWindowIsInTheScreenshotAtItsPlace) {
  // Covers x 40 to 139 and y 60 to 139: 40 + 100 and 60 + 80 are the first column and row outside
  // it.
  ClientProcess red("GwesPaintRed", 40, 60, 100, 80, "ff0000");
  ASSERT_TRUE(red.ready());
  const auto shot = std::filesystem::path(ce::testing::TestDevicePath()) / "shot.png";
  std::optional<ce::gwes::testing::Picture> picture;
  ASSERT_TRUE(WaitFor([&] {
    // A failed screenshot or an unreadable file counts as "not yet" and is tried again. Two
    // opposite corners must be red, so a half-painted window does not end the wait.
    picture = control_->Screenshot(shot) ? ReadPng(shot) : std::nullopt;
    return picture && picture->At(40, 60) == 0xFF0000 && picture->At(139, 139) == 0xFF0000;
  }));
  EXPECT_EQ(picture->width, 480);
  EXPECT_EQ(picture->height, 640);
  // One pixel past the left, right and bottom edges, to catch a window that is shifted or too
  // large.
  EXPECT_NE(picture->At(39, 60), 0xFF0000u);
  EXPECT_NE(picture->At(140, 100), 0xFF0000u);
  EXPECT_NE(picture->At(60, 140), 0xFF0000u);
}

TEST_F(GwesTest, PenTapArrivesAtClientCoordinates) {
  ClientProcess target("GwesTapTarget", 100, 200, 120, 120, "00ff00");
  ASSERT_TRUE(target.ready());
  ASSERT_TRUE(control_->Tap(POINT{110, 220}));
  // Screen position less the window's origin: 110 - 100 = 10 and 220 - 200 = 20.
  EXPECT_EQ(target.LineStartingWith("down"), "down 10 20");
  EXPECT_EQ(target.LineStartingWith("up"), "up 10 20");
}

TEST_F(GwesTest, KeysGoToTheForegroundWindowsProcess) {
  ClientProcess first("GwesKeysFirst", 0, 0, 30, 30, "111111");
  ClientProcess second("GwesKeysSecond", 40, 0, 30, 30, "222222");
  ASSERT_TRUE(first.ready() && second.ready());
  // The client started last is expected in front. The key goes to whichever window is in the
  // foreground when it is injected, so this has to be settled first.
  ASSERT_TRUE(WaitFor([&] { return control_->ForegroundWindow() == second.hwnd(); }));
  ASSERT_TRUE(control_->Key(VK_RETURN));
  // LineStartingWith drops the lines it skips, so lines must be asked for in the order they are
  // written: asking for "keyup" first would lose "keydown".
  EXPECT_EQ(second.LineStartingWith("keydown"), "keydown " + std::to_string(VK_RETURN));
  EXPECT_EQ(second.LineStartingWith("keyup"), "keyup " + std::to_string(VK_RETURN));

  // The handle travels as a 32-bit DWORD. It is widened to pointer size before it becomes an HWND.
  ASSERT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(first.hwnd()))));
  ASSERT_TRUE(control_->Key(VK_DOWN));
  EXPECT_EQ(first.LineStartingWith("keydown"), "keydown " + std::to_string(VK_DOWN));
  // keybd_event in any process injects for the whole device.
  keybd_event(VK_UP, 0, 0, 0);
  EXPECT_EQ(first.LineStartingWith("keydown"), "keydown " + std::to_string(VK_UP));
}

TEST_F(GwesTest, PenGoesToTheProcessHoldingTheCapture) {
  ClientProcess under("GwesUnderPen", 0, 0, 100, 100, "123456");
  ClientProcess holder("GwesHolder", 300, 300, 20, 20, "654321");
  ASSERT_TRUE(under.ready() && holder.ready());
  ASSERT_TRUE(control_->PostMessage(holder.hwnd(), WM_USER + 5, 0, 0));
  // The capture is taken in the other process. Without waiting for this line the tap could come
  // first and go to the window under the pen.
  ASSERT_TRUE(holder.LineStartingWith("captured"));
  ASSERT_TRUE(control_->Tap(POINT{50, 60}));
  // The point lies inside `under`, yet is reported relative to the holder at (300, 300): 50 - 300
  // = -250 and 60 - 300 = -240. Coordinates must keep their sign on the way.
  EXPECT_EQ(holder.LineStartingWith("down"), "down -250 -240");
  EXPECT_EQ(holder.LineStartingWith("up"), "up -250 -240");
}

TEST_F(GwesTest, AnotherProcessFindsPostsAndCopiesData) {
  ClientProcess first("GwesFindMe", 0, 300, 50, 50, "0000ff");
  ASSERT_TRUE(first.ready());
  // The class was registered as GwesFindMe; finding it in lower case shows that class names are
  // compared without regard to case.
  const HWND found = FindWindow(u"gwesfindme", nullptr);
  ASSERT_EQ(reinterpret_cast<UINT_PTR>(found), first.hwnd());
  EXPECT_EQ(FindWindow(u"GwesFindMe", u"GwesFindMe"), found);
  EXPECT_EQ(FindWindow(u"GwesFindMe", u"other title"), nullptr);

  WCHAR name[64];
  // The returned length leaves out the terminating null: "GwesFindMe" has 10 characters.
  EXPECT_EQ(GetClassName(found, name, 64), 10);
  EXPECT_EQ(std::u16string(name), u"GwesFindMe");
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(found, &pid), 0u);
  EXPECT_EQ(pid, static_cast<DWORD>(first.pid()));
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(found, &rect));
  EXPECT_EQ(rect.top, 300);
  EXPECT_EQ(rect.right, 50);
  EXPECT_TRUE(IsWindowVisible(found));

  // Both processes must get the same number for one name, whatever its case, or the messages below
  // would mean nothing to the client. Registered messages start at 0xC000.
  const UINT ping = RegisterWindowMessage(u"morvixtestping");
  EXPECT_EQ(ping, first.ping_id());
  EXPECT_GE(ping, 0xC000u);
  ASSERT_TRUE(PostMessage(found, ping, 7, 9));
  EXPECT_EQ(first.LineStartingWith("ping"), "ping " + std::to_string(ping) + " 7 9");

  ASSERT_TRUE(SendNotifyMessage(found, ping, 5, 6));
  EXPECT_EQ(first.LineStartingWith("ping"), "ping " + std::to_string(ping) + " 5 6");

  std::vector<BYTE> bytes(300);
  // The cast keeps the low byte, so index 37 gives 259 - 256 = 3. The pattern repeats only after
  // 256 bytes, so lost or shifted data shows up in the comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i * 7);
  std::vector<BYTE> padded = bytes;
  padded.resize(400, 0xEE);  // beyond cbData: must not travel
  COPYDATASTRUCT copy{42, 300, padded.data()};
  // The sender's buffer has to stay valid only until this call returns, since SendMessage waits
  // for the receiver's answer.
  EXPECT_EQ(SendMessage(found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)), 1);
  std::string hex;
  // Two hex digits and the null that snprintf adds.
  char digits[3];
  for (BYTE b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    hex += digits;
  }
  EXPECT_EQ(first.LineStartingWith("copy"), "copy 42 300 " + hex);
}

TEST_F(GwesTest, AnotherProcessSeesOwnersAndStoredTitles) {
  ClientProcess owner("GwesOwner", 0, 120, 40, 40, "00ff00");
  ASSERT_TRUE(owner.ready());
  const HWND main = reinterpret_cast<HWND>(static_cast<UINT_PTR>(owner.hwnd()));
  // The client answers this message with the handle of a window that it owns through its main one.
  // The result of a message is wide enough to carry a handle.
  const HWND owned = reinterpret_cast<HWND>(SendMessage(main, WM_USER + 6, 0, 0));
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), main);
  // For a top-level window with an owner, GetParent gives the owner; the main window has neither,
  // so both calls give null for it.
  EXPECT_EQ(GetParent(owned), main);
  EXPECT_EQ(GetWindow(main, GW_OWNER), nullptr);
  EXPECT_EQ(GetParent(main), nullptr);
  // Another process's children stay its own.
  EXPECT_EQ(GetWindow(main, GW_CHILD), nullptr);

  // Room for three characters and the null, so the call returns 3. The second buffer is large
  // enough for the whole title of 9 characters.
  WCHAR title[4];
  EXPECT_EQ(GetWindowTextWDirect(owned, title, 4), 3);
  EXPECT_EQ(std::u16string(title), u"Own");
  WCHAR full[32];
  EXPECT_EQ(GetWindowTextWDirect(main, full, 32), 9);
  EXPECT_EQ(std::u16string(full), u"GwesOwner");
}

LRESULT CALLBACK Plain(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

TEST_F(GwesTest, WindowInFrontHearsWhenAnotherProcessTakesTheFront) {
  ClientProcess front("GwesLosesFront", 60, 120, 40, 40, "0000ff");
  ASSERT_TRUE(front.ready());
  const HWND theirs = reinterpret_cast<HWND>(static_cast<UINT_PTR>(front.hwnd()));
  ASSERT_TRUE(SetForegroundWindow(theirs));
  // Reads away the activation caused by the call above, so that the "activate 0" looked for later
  // comes after it.
  ASSERT_TRUE(front.LineStartingWith("activate 1"));

  WNDCLASS wc{};
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = u"GwesTakesFront";
  ASSERT_TRUE(RegisterClass(&wc));
  const HWND mine = CreateWindowEx(0, u"GwesTakesFront", u"Mine", WS_POPUP | WS_VISIBLE, 100, 120, 20, 20, nullptr,
                                   nullptr, nullptr, nullptr);
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(SetForegroundWindow(mine));
  EXPECT_TRUE(front.LineStartingWith("activate 0"));
  EXPECT_EQ(GetForegroundWindow(), mine);
  DestroyWindow(mine);
}

// The pixels of the task bar's band, where it shows the foreground window's title.
std::vector<std::uint32_t> TaskBarBand(ControlClient& control, const std::filesystem::path& shot) {
  // An empty result means that no picture could be had. Callers must test for it, as two failures
  // in a row would otherwise compare equal.
  if (!control.Screenshot(shot)) return {};
  const auto picture = ReadPng(shot);
  if (!picture) return {};
  std::vector<std::uint32_t> band;
  // Row by row over the top 52 rows; on a screen 480 wide that makes 24960 pixels.
  for (int y = 0; y < 52; ++y)
    for (int x = 0; x < picture->width; ++x) band.push_back(picture->At(x, y));
  return band;
}

TEST_F(GwesTest, TaskBarShowsTheNewForegroundWindowsTitle) {
  // Both windows start at y = 100, below the band that is compared, so their own painting cannot
  // change it.
  ClientProcess first("TitleA", 0, 100, 60, 60, "808080");
  ASSERT_TRUE(first.ready());
  ClientProcess second("TitleZ", 100, 100, 60, 60, "ffffff");
  ASSERT_TRUE(second.ready());
  const auto shot = std::filesystem::path(ce::testing::TestDevicePath()) / "band.png";
  ASSERT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(second.hwnd()))));
  ASSERT_TRUE(WaitFor([&] { return FrontWindow() == second.hwnd(); }));
  std::vector<std::uint32_t> before;
  // The bar repaints some time after the foreground changes. Two equal pictures in a row count as
  // settled; on the first pass `before` is empty, so at least two are taken. Without this, a late
  // repaint for `second` could pass for the change the test looks for.
  ASSERT_TRUE(WaitFor([&] {
    auto band = TaskBarBand(*control_, shot);
    const bool settled = !band.empty() && band == before;
    before = std::move(band);
    return settled;
  }));
  ASSERT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(first.hwnd()))));
  EXPECT_TRUE(WaitFor([&] {
    const auto band = TaskBarBand(*control_, shot);
    return !band.empty() && band != before;
  }));
}

TEST_F(GwesTest, SetForegroundWindowFromAnotherProcessChangesTheZOrder) {
  // Both windows have the same place and size, so only their order decides which one is seen.
  ClientProcess back("GwesBack", 200, 0, 60, 60, "808080");
  ASSERT_TRUE(back.ready());
  ClientProcess front("GwesFront", 200, 0, 60, 60, "ffffff");
  ASSERT_TRUE(front.ready());
  ASSERT_TRUE(WaitFor([&] { return FrontWindow() == front.hwnd(); }));

  const HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(back.hwnd()));
  ASSERT_TRUE(SetForegroundWindow(hwnd));
  EXPECT_TRUE(WaitFor([&] { return FrontWindow() == back.hwnd(); }));
  // Asked twice: through this program's window calls and through the control connection. The two
  // views must agree.
  EXPECT_EQ(GetForegroundWindow(), hwnd);
  EXPECT_EQ(control_->ForegroundWindow(), back.hwnd());
  // Starts at the topmost top-level window and steps down past the topmost band, where the task
  // bar is. What it stops at must be the window just brought forward.
  HWND top = GetWindow(GetDesktopWindow(), GW_CHILD);
  while (top && (GetWindowLong(top, GWL_EXSTYLE) & WS_EX_TOPMOST)) top = GetWindow(top, GW_HWNDNEXT);
  EXPECT_EQ(top, hwnd);

  const HWND front_hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(front.hwnd()));
  // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored, so only the order changes.
  ASSERT_TRUE(SetWindowPos(front_hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  // HWND_BOTTOM puts it below every window, the desktop included.
  EXPECT_TRUE(WaitFor([&] {
    const auto windows = control_->ListWindows();
    return windows && !windows->empty() && windows->back().hwnd == front.hwnd();
  }));
  // Follows the order down from a window known to be above; the last one before null is the
  // bottom.
  HWND last = hwnd;
  while (HWND next = GetWindow(last, GW_HWNDNEXT)) last = next;
  EXPECT_EQ(last, front_hwnd);
}

TEST_F(GwesTest, BroadcastReachesEveryProcess) {
  ClientProcess one("GwesCastOne", 0, 500, 20, 20, "101010");
  ClientProcess two("GwesCastTwo", 30, 500, 20, 20, "202020");
  ASSERT_TRUE(one.ready() && two.ready());
  const UINT ping = RegisterWindowMessage(u"MorvixTestPing");
  // A single post from this process. Each client must report the same number and parameters.
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, ping, 3, 4));
  const std::string expected = "ping " + std::to_string(ping) + " 3 4";
  EXPECT_EQ(one.LineStartingWith("ping"), expected);
  EXPECT_EQ(two.LineStartingWith("ping"), expected);
}

TEST_F(GwesTest, TimedBroadcastEndsWithinItsTimeoutPastTwoHungPrograms) {
  // Started first, so the two hung windows made after it stand above it and a broadcast has to get
  // past them.
  ClientProcess live("GwesCastLive", 0, 560, 20, 20, "404040");
  ClientProcess hung_one("GwesHungOne", 30, 560, 20, 20, "505050");
  ClientProcess hung_two("GwesHungTwo", 60, 560, 20, 20, "606060");
  ASSERT_TRUE(live.ready() && hung_one.ready() && hung_two.ready());
  for (ClientProcess* hung : {&hung_one, &hung_two}) {
    ASSERT_TRUE(PostMessage(reinterpret_cast<HWND>(static_cast<UINT_PTR>(hung->hwnd())), WM_USER + 1, 0, 0));
    // Shows that the window's thread has stopped taking messages. A broadcast sent earlier might
    // still be answered.
    ASSERT_TRUE(hung->LineStartingWith("stalling"));
  }
  const UINT ping = RegisterWindowMessage(u"MorvixTestPing");
  // One program after another, each with the whole timeout, would take twice as long.
  const auto start = Clock::now();
  // A value the call has to overwrite, so the 0 expected below cannot be a leftover.
  DWORD_PTR result = 99;
  EXPECT_TRUE(SendMessageTimeout(HWND_BROADCAST, ping, 5, 6, SMTO_ABORTIFHUNG, 1500, &result));
  // Two timeouts in turn would take 2 x 1500 = 3000 ms. The bound stays under that and still
  // leaves 1400 ms for a slow machine.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2900));
  EXPECT_EQ(result, 0u);
  // The program below the hung ones had it too.
  EXPECT_EQ(live.LineStartingWith("ping"), "ping " + std::to_string(ping) + " 5 6");
}

TEST_F(GwesTest, StalledWindowDoesNotHoldSendMessageTimeoutPastItsLimit) {
  ClientProcess stalled("GwesStalled", 300, 300, 20, 20, "303030");
  ASSERT_TRUE(stalled.ready());
  const HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(stalled.hwnd()));
  DWORD_PTR result = 0;
  // The client answers with twice the wParam: 21 gives 42. This proves that the window answers
  // before it is made to stall.
  ASSERT_TRUE(SendMessageTimeout(hwnd, WM_USER + 2, 21, 0, SMTO_NORMAL, 5000, &result));
  EXPECT_EQ(result, 42u);

  ASSERT_TRUE(PostMessage(hwnd, WM_USER + 1, 0, 0));
  // Sent messages go before posted ones: send only once the window's thread has stopped.
  ASSERT_TRUE(stalled.LineStartingWith("stalling"));
  const auto start = Clock::now();
  EXPECT_FALSE(SendMessageTimeout(hwnd, WM_USER + 2, 1, 0, SMTO_NORMAL, 300, &result));
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  // Well above the 300 ms limit to allow for a busy machine, and well below the 5000 ms of the
  // first call.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
  // The control connection's send has a limit of its own, kept by gwes.
  EXPECT_FALSE(control_->SendMessage(stalled.hwnd(), WM_USER + 2, 1, 0, 200));
  // The server still serves everyone else.
  EXPECT_TRUE(control_->ListWindows());

  // A sender without a time limit is let go when the stalled process dies.
  auto waiting = std::async(std::launch::async, [hwnd] {
    // The last error belongs to the thread, so it is cleared and read inside the sending thread
    // and handed back beside the result.
    SetLastError(0);
    const LRESULT result = SendMessage(hwnd, WM_USER + 2, 1, 0);
    return std::make_pair(result, GetLastError());
  });
  // Still blocked after 200 ms: the sender really is waiting when the process is killed.
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  stalled.Kill();
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  const auto [result_after_death, error] = waiting.get();
  // A window may also answer 0; the error is what tells a dead receiver from such an answer.
  EXPECT_EQ(result_after_death, 0);
  EXPECT_EQ(error, ERROR_INVALID_WINDOW_HANDLE);
}

// Gives the fixed answer 10 to the message the peer sends back; everything else gets the default
// handling.
LRESULT CALLBACK AnswerTen(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return msg == WM_USER + 4 ? 10 : DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(GwesTest, SenderAnswersWhatTheReceiverSendsBackWhileItWaits) {
  ClientProcess peer("GwesSendsBack", 300, 100, 20, 20, "404040");
  ASSERT_TRUE(peer.ready());
  WNDCLASS wc{};
  wc.lpfnWndProc = AnswerTen;
  wc.lpszClassName = u"GwesTestSelf";
  ASSERT_TRUE(RegisterClass(&wc));
  const HWND self = CreateWindowEx(0, u"GwesTestSelf", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(self, nullptr);
  const HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(peer.hwnd()));
  DWORD_PTR result = 0;
  // The wParam tells the peer which window to call back. This thread must run AnswerTen while it
  // is still inside this call, or both sides would wait for each other until the 5000 ms are over.
  // The result is the 10 from AnswerTen and one more: 11.
  EXPECT_TRUE(SendMessageTimeout(hwnd, WM_USER + 3, reinterpret_cast<WPARAM>(self), 0, SMTO_NORMAL, 5000, &result));
  EXPECT_EQ(result, 11u);
  DestroyWindow(self);
}

TEST_F(GwesTest, RotationTurnsTheScreenAndEveryProcessFitsItsWindows) {
  ClientProcess full("GwesFullScreen", 0, 0, 480, 640, "00ff00");
  ASSERT_TRUE(full.ready());
  // Asks the server anew on each call. A failed listing or an unknown window gives an empty
  // rectangle, which no check below accepts, so WaitFor goes on.
  const auto rect_of = [&](DWORD hwnd) {
    for (const auto& window : control_->ListWindows().value_or(std::vector<ce::gwes::control::WindowEntry>{}))
      if (window.hwnd == hwnd) return window.rect;
    return RECT{};
  };
  ASSERT_TRUE(control_->Rotate(DMDO_90));
  // The client has to resize its own window after the turn, which takes a while: 480 x 640 becomes
  // 640 x 480.
  EXPECT_TRUE(WaitFor([&] { return rect_of(full.hwnd()).right == 640 && rect_of(full.hwnd()).bottom == 480; }));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  const auto shot = std::filesystem::path(ce::testing::TestDevicePath()) / "turned.png";
  ASSERT_TRUE(control_->Screenshot(shot));
  const auto picture = ReadPng(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 480);

  // Turned back because the server is shared: other tests count on a screen 480 wide and 640 high.
  ASSERT_TRUE(control_->Rotate(DMDO_0));
  EXPECT_TRUE(WaitFor([&] { return rect_of(full.hwnd()).right == 480 && rect_of(full.hwnd()).bottom == 640; }));
}

TEST_F(GwesTest, FrontWindowPresentsAWholeFrameAndItIsCounted) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = u"GwesPresenter";
  ASSERT_TRUE(RegisterClass(&wc));
  const HWND hwnd = CreateWindowEx(0, u"GwesPresenter", u"", WS_POPUP, 0, 0, 480, 640, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  // The cast to a reference throws if this process is not working with the remote server, so the
  // test cannot go on with another kind.
  auto& server = dynamic_cast<ce::gwes::RemoteWindowServer&>(ce::gwes::Server());
  ce::gwes::Surface frame(480, 640, ce::gwes::Surface::Memory::kShared);
  // Pixels have 16 bits, with blue in the low five and red in the top five (0xF800 below). Full
  // blue, 0x001F, reads back from the screenshot as 0x0000FF.
  frame.Fill(frame.Bounds(), 0x001F);  // blue

  // It covers only a corner, but being in front is enough: Present must then refuse the frame of
  // the window behind it.
  ClientProcess cover("GwesCover", 0, 600, 20, 20, "ffffff");  // now in front
  ASSERT_TRUE(cover.ready());
  ASSERT_TRUE(WaitFor([&] { return FrontWindow() == cover.hwnd(); }));
  EXPECT_FALSE(server.Present(ce::gwes::ToId(hwnd), frame));

  ASSERT_TRUE(SetForegroundWindow(hwnd));
  // Read after the refused frame and just before the accepted one, so the rise is not credited to
  // earlier drawing.
  const auto frames = control_->FrameCount().value_or(0);
  ASSERT_TRUE(server.Present(ce::gwes::ToId(hwnd), frame));
  EXPECT_GT(control_->FrameCount().value_or(0), frames);
  const auto shot = std::filesystem::path(ce::testing::TestDevicePath()) / "presented.png";
  ASSERT_TRUE(control_->Screenshot(shot));
  const auto picture = ReadPng(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->At(240, 320), 0x0000FFu);

  // A present rectangle writes only its part of the next frame.
  frame.Fill(frame.Bounds(), 0xF800);  // red
  // The whole source is red, but right and bottom are exclusive: (199, 149) is the last red pixel,
  // while x = 200 and y = 150 keep the blue of the frame before.
  ASSERT_TRUE(server.Present(ce::gwes::ToId(hwnd), frame, RECT{100, 100, 200, 150}));
  ASSERT_TRUE(control_->Screenshot(shot));
  const auto part = ReadPng(shot);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->At(100, 100), 0xFF0000u);
  EXPECT_EQ(part->At(199, 149), 0xFF0000u);
  EXPECT_EQ(part->At(200, 149), 0x0000FFu);
  EXPECT_EQ(part->At(150, 150), 0x0000FFu);
  DestroyWindow(hwnd);
}

TEST_F(GwesTest, DrawingOnTheScreenIsShownAsAFrame) {
  // Taken before drawing; the wait below needs a count above it.
  const auto frames = control_->FrameCount().value_or(0);
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  // RGB puts red in the lowest byte, whereas the picture's pixels are RRGGBB, hence 0xFFFF00 for
  // the same yellow.
  SetPixel(screen, 470, 630, RGB(255, 255, 0));
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(WaitFor([&] { return control_->FrameCount().value_or(0) > frames; }));
  const auto shot = std::filesystem::path(ce::testing::TestDevicePath()) / "drawn.png";
  ASSERT_TRUE(control_->Screenshot(shot));
  const auto picture = ReadPng(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->At(470, 630), 0xFFFF00u);
}

TEST_F(GwesTest, KilledProcessLosesItsWindows) {
  ClientProcess doomed("GwesDoomed", 400, 400, 30, 30, "ffff00");
  ASSERT_TRUE(doomed.ready());
  // Makes sure the window could be found at first; otherwise the null awaited after the kill would
  // prove nothing.
  ASSERT_NE(FindWindow(u"GwesDoomed", nullptr), nullptr);
  doomed.Kill();
  // The server notices the death of a process in its own time, so the window may be found for a
  // moment longer.
  EXPECT_TRUE(WaitFor([&] { return FindWindow(u"GwesDoomed", nullptr) == nullptr; }));
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(doomed.hwnd()))));
}

TEST_F(GwesTest, SecondServerOnTheSameDeviceRefusesToStart) {
  // Start gives null when no server comes up. The one already running must not be disturbed by the
  // attempt, which the next line checks.
  EXPECT_EQ(ce::testing::GwesProcess::Start(ce::testing::TestDevicePath()), nullptr);
  EXPECT_TRUE(control_->ListWindows());
}

TEST_F(GwesTest, MalformedClientsAreDroppedAndTheServerGoesOn) {
  const auto socket_path = ce::gwes::control::SocketPathOf(ce::testing::TestDevicePath());
  const std::vector<std::vector<std::uint8_t>> garbage = {
      // Payload larger than the limit.
      {0xFF, 0xFF, 0xFF, 0x7F, 10, 0, 0, 0, 1, 0, 0, 0},
      // Unknown kind.
      {0, 0, 0, 0, 0xEE, 0x7E, 0, 0, 1, 0, 0, 0},
      // A descriptor promised and none sent, after a hello.
      {8, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 24, 0, 1, 0, 2, 0, 0, 0},
      // A truncated payload, then the connection ends.
      {40, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 1, 0},
  };
  for (const auto& bytes : garbage) {
    // Each message gets a connection of its own, which closes at the end of the pass. For the
    // unfinished ones that is the moment the rest can no longer come.
    ce::UniqueFd fd = ce::gwes::ConnectUnixSocket(socket_path);
    ASSERT_TRUE(fd);
    // If the server has already hung up, MSG_NOSIGNAL turns the SIGPIPE that would end this
    // program into an error. The full count shows that all the bytes were handed over.
    ASSERT_EQ(::send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // A new connection rather than control_, to show that the server still accepts clients as well
  // as answering them.
  const auto still = ControlClient::Connect(ce::testing::TestDevicePath());
  ASSERT_NE(still, nullptr);
  EXPECT_TRUE(still->ListWindows());
  EXPECT_TRUE(still->FrameCount());
}

}  // namespace
