// The exchange with the maker's task bar program, the bar played in this process on a thread of
// its own: its window inside a system task bar window answers "MorvixTaskManage" and fills the
// mapping Tasks made.
#include "task_bar_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/handles/unique_handle.h"

namespace tasks {
namespace {

using Clock = std::chrono::steady_clock;

class PlayedBar;
// The window procedure is static and reaches its object through this pointer, so one bar can be
// alive at a time.
PlayedBar* g_bar = nullptr;

class PlayedBar {
 public:
  // Reports `count` records and fills them with `windows` (in bytes 160-163; every other byte is
  // 0xAB). A hung bar answers nothing.
  PlayedBar(LRESULT count, std::vector<std::uint32_t> windows, bool hung = false)
      : count_(count), windows_(std::move(windows)), hung_(hung), release_(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
    g_bar = this;
    // Started in the body, not the initialiser list: the members declared after thread_ are then
    // already initialised and g_bar is set before a message can arrive.
    thread_ = std::thread([this] { Run(); });
    while (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PlayedBar() {
    // The event comes first: a hung bar is waiting inside Answer and would not read WM_QUIT until
    // released, so the join would block. Being manual-reset, the event stays set for later
    // requests too.
    SetEvent(release_.get());
    PostThreadMessage(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    g_bar = nullptr;
  }

  HWND taskBar() const { return taskBar_; }
  HWND fullBar() const { return fullBar_; }
  int sends() const { return sends_; }
  WPARAM module() const { return module_; }
  LPARAM size() const { return size_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != RegisterWindowMessage(kTaskManageMessage)) return DefWindowProc(window, message, wParam, lParam);
    return g_bar->Answer(wParam, lParam);
  }

  // Plays both halves of the exchange. A zero wParam asks for the number of records; otherwise
  // wParam is the caller's module handle and lParam the size in bytes of the mapping to fill.
  LRESULT Answer(WPARAM wParam, LPARAM lParam) {
    ++sends_;
    if (hung_) {
      WaitForSingleObject(release_.get(), INFINITE);
      return 0;
    }
    if (wParam == 0) return count_;
    module_ = wParam;
    size_ = lParam;
    const std::u16string name = TaskBarMappingName(GetCurrentProcessId());
    const foundation::UniqueKernel mapping(
        CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(lParam), name.c_str()));
    // Creating a mapping under a name in use opens the existing one and reports
    // ERROR_ALREADY_EXISTS. Without that error the caller had not made its mapping beforehand, and
    // the request is refused.
    if (!mapping || GetLastError() != ERROR_ALREADY_EXISTS) return 0;
    auto* bytes = static_cast<BYTE*>(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, static_cast<SIZE_T>(lParam)));
    if (!bytes) return 0;
    std::memset(bytes, 0xAB, static_cast<std::size_t>(lParam));
    // A window is written when its whole record fits, so the second needs room for two records.
    for (std::size_t i = 0; i < windows_.size() && (i + 1) * kTaskBarRecordSize <= static_cast<std::size_t>(lParam); ++i)
      std::memcpy(bytes + i * kTaskBarRecordSize + kTaskBarWindowOffset, &windows_[i], sizeof windows_[i]);
    UnmapViewOfFile(bytes);
    return 1;
  }

  // The windows are made on this thread because a window's messages are handled by the thread that
  // created it; the test's sends therefore cross threads, as they would to another program.
  void Run() {
    threadId_ = GetCurrentThreadId();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = Proc;
    for (const char16_t* name : {u"HHTaskbar", u"MORVIX_FULLBAR", u"OtherChild"}) {
      windowClass.lpszClassName = name;
      RegisterClass(&windowClass);
    }
    taskBar_ = CreateWindowEx(WS_EX_TOPMOST, u"HHTaskbar", u"", WS_POPUP, 0, 0, 240, 26, nullptr, nullptr, nullptr, nullptr);
    fullBar_ = CreateWindowEx(0, u"MORVIX_FULLBAR", u"", WS_CHILD, 0, 0, 240, 26, taskBar_, nullptr, nullptr, nullptr);
    // Made last, it is the first child: the bar's window is found behind it.
    CreateWindowEx(0, u"OtherChild", u"", WS_CHILD, 0, 0, 10, 10, taskBar_, nullptr, nullptr, nullptr);
    // Set after the thread id and both handles are stored, so the constructor returns with them
    // readable although they are not atomic.
    ready_ = true;
    MSG message{};
    while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
    // A window can be destroyed only by its own thread; the children go with it.
    DestroyWindow(taskBar_);
  }

  LRESULT count_;
  std::vector<std::uint32_t> windows_;
  bool hung_;
  foundation::UniqueKernel release_;
  std::thread thread_;
  std::atomic<bool> ready_{false};
  DWORD threadId_ = 0;
  HWND taskBar_ = nullptr;
  HWND fullBar_ = nullptr;
  // Written on the bar's thread and read by the test, hence atomic.
  std::atomic<int> sends_{0};
  std::atomic<WPARAM> module_{0};
  std::atomic<LPARAM> size_{0};
};

// Widened without a sign, so 0xABABABAB keeps its upper half zero where handles have 64 bits. The
// ids are compared, not used as windows.
HWND AsWindow(std::uint32_t id) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(id)); }
HINSTANCE Module() { return GetModuleHandle(nullptr); }

TEST(TaskBarLinkTest, BarWindowIsFoundInsideTheSystemTaskBar) {
  const PlayedBar bar(0, {});
  EXPECT_EQ(FindFullBar(bar.taskBar()), bar.fullBar());
  EXPECT_EQ(FindFullBar(bar.fullBar()), nullptr);
  EXPECT_EQ(FindFullBar(nullptr), nullptr);
}

TEST(TaskBarLinkTest, RecordsGiveTheirWindowsInOrderFromBytes160To163Only) {
  const std::vector<std::uint32_t> ids = {0x1234, 0x7FFFFFFE, 0x40};
  const PlayedBar bar(3, ids);
  const HINSTANCE module = Module();
  EXPECT_EQ(ReadTaskBarWindows(bar.fullBar(), module), (std::vector<HWND>{AsWindow(ids[0]), AsWindow(ids[1]), AsWindow(ids[2])}));
  // One send asks for the count and one for the filling, which carries the module and the size of
  // three records.
  EXPECT_EQ(bar.sends(), 2);
  EXPECT_EQ(bar.module(), reinterpret_cast<WPARAM>(module));
  EXPECT_EQ(bar.size(), static_cast<LPARAM>(3 * kTaskBarRecordSize));
}

TEST(TaskBarLinkTest, CountAboveTheLimitIsTakenAsNone) {
  {
    const PlayedBar bar(kMaxTaskBarRecords + 1, {0x1234});
    EXPECT_TRUE(ReadTaskBarWindows(bar.fullBar(), Module()).empty());
    // A refused count ends the exchange before the filling is asked for.
    EXPECT_EQ(bar.sends(), 1);
  }
  const PlayedBar bar(kMaxTaskBarRecords, {0x1234});
  const auto windows = ReadTaskBarWindows(bar.fullBar(), Module());
  ASSERT_EQ(windows.size(), kMaxTaskBarRecords);
  EXPECT_EQ(windows.front(), AsWindow(0x1234));
  // Records the bar left alone read as what it wrote there.
  EXPECT_EQ(windows.back(), AsWindow(0xABABABAB));
}

TEST(TaskBarLinkTest, NoRecordsOrNoBarGiveNone) {
  // The count is signed: a negative one must not turn into a huge size.
  for (const LRESULT count : {LRESULT{0}, LRESULT{-5}}) {
    const PlayedBar bar(count, {0x1234});
    EXPECT_TRUE(ReadTaskBarWindows(bar.fullBar(), Module()).empty()) << count;
    EXPECT_EQ(bar.sends(), 1);
  }
  EXPECT_TRUE(ReadTaskBarWindows(nullptr, Module()).empty());
}

TEST(TaskBarLinkTest, BarThatDoesNotAnswerGivesNoneWithinItsTimeout) {
  const PlayedBar bar(3, {0x1234}, true);
  const auto start = Clock::now();
  EXPECT_TRUE(ReadTaskBarWindows(bar.fullBar(), Module()).empty());
  // The extra three seconds allow for a slow device; a wait without a timeout would never return,
  // as the bar is released in its destructor.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kTaskBarTimeoutMs + 3000));
}

TEST(TaskBarLinkTest, TheBarRunsWhileItsMutexIsHeld) {
  EXPECT_FALSE(IsTaskBarProgramRunning());
  {
    const foundation::UniqueKernel held(CreateMutex(nullptr, TRUE, kTaskBarMutex));
    ASSERT_TRUE(held);
    EXPECT_TRUE(IsTaskBarProgramRunning());
  }
  // Leaving the block closed the handle, and a named mutex goes with its last handle.
  EXPECT_FALSE(IsTaskBarProgramRunning());
}

TEST(TaskBarLinkTest, MappingIsNamedAfterTheProcess) { EXPECT_EQ(TaskBarMappingName(4711), u"MorvixTaskManage4711"); }

}  // namespace
}  // namespace tasks
