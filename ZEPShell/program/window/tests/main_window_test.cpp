/*
 * Drives a real Kernel and its window with sent and posted messages, and checks what reaches a
 * FakePages host. The fixture puts in a recorder for the process end and a factory for the fake
 * pages before it creates the Kernel, because creation already uses the pages. Sent messages are
 * handled before SendMessage returns, while posted ones need Pump, a message box or Kernel::Run.
 * Two tests use a second thread, since the main one is busy in a loop or a box.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <windows.h>

#include "engine/shell/shell_context.h"
#include "fake_pages.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/system/display.h"
#include "program/commandline/command_options.h"
#include "program/commandline/instance_forwarding.h"
#include "program/kernel/display_access.h"
#include "program/kernel/kernel.h"
#include "program/kernel/registered_messages.h"
#include "program/window/main_window.h"
#include "program/window/process_end.h"

namespace {

// The list is shared by all tests in the process, so SetUp has to clear it.
std::vector<UINT>& Ends() {
  static std::vector<UINT> ends;
  return ends;
}

// Returns to its caller, so the code after EndProcess goes on running in these tests.
void RecordEnd(UINT code) { Ends().push_back(code); }

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // The deadline is looked at only after done() has failed, so the condition is tried at least
    // once.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Dispatches what is waiting for the window without blocking.
void Pump() {
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ends().clear();
    ReplaceProcessEnd(RecordEnd);
    // The factory must be set before CreateKernel, which asks it for the page host.
    SetPageHostFactory([this] {
      auto pages = std::make_unique<FakePages>();
      // The unique_ptr leaves with the return value, so pages_ is only a borrowed view and must
      // not be used once its owner is gone.
      pages_ = pages.get();
      return pages;
    });
    CreateKernel(GetModuleHandle(nullptr), u"");
    kernel_ = GetKernel();
    ASSERT_NE(kernel_, nullptr);
    ASSERT_NE(kernel_->mainWindow, nullptr);
    // Clears the messages left from creation so that they do not mix with those of the test.
    Pump();
  }

  void TearDown() override {
    // The Kernel goes first, while the process end recorder is still in place.
    DestroyKernel();
    // Makes the next CreateKernel register the class again instead of relying on the flag.
    ForgetMainWindowClass();
    SetPageHostFactory(nullptr);
    SetDisplayAccess({});
    ReplaceProcessEnd(nullptr);
    Pump();
  }

  HWND window() const { return kernel_->mainWindow; }

  Kernel* kernel_ = nullptr;
  FakePages* pages_ = nullptr;
};

TEST_F(MainWindowTest, TheDesktopWindowCoversTheScreenAndTheCurrentPageWasActivated) {
  RECT rect{};
  GetWindowRect(window(), &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, GetScreenWidth());
  EXPECT_EQ(rect.bottom, GetScreenHeight());
  EXPECT_EQ(FindWindow(kMainWindowClass, nullptr), window());
  EXPECT_EQ(GetMainWindow(), window());
  // The single activation comes from the fixture's creation of the Kernel.
  EXPECT_EQ(pages_->Count("ActivateCurrentPage"), 1);
}

TEST_F(MainWindowTest, SoftKeysRunTheirScriptsOnlyWhileTheKeysAreUnlocked) {
  SendMessage(window(), WM_KEYUP, VK_F1, 0);
  SendMessage(window(), WM_KEYUP, VK_F2, 0);
  SendMessage(window(), WM_KEYUP, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(pages_->Count("RunLeftSoftKeyScript"), 1);
  EXPECT_EQ(pages_->Count("RunRightSoftKeyScript"), 1);
  EXPECT_EQ(pages_->Count("ActivateSelected"), 1);

  // A wParam of 1 locks the keys and 0 unlocks them.
  SendMessage(window(), kKeyLockMessage, 1, 0);
  EXPECT_TRUE(kernel_->keyLock);
  EXPECT_EQ(SendMessage(window(), WM_KEYUP, VK_F1, 0), 0);
  SendMessage(window(), WM_KEYDOWN, VK_LEFT, 0);
  SendMessage(window(), WM_COMMAND, kRightSoftKeyCommand, 0);
  Pump();
  // The counts are still 1 from before the lock, so neither the key nor the WM_COMMAND form of a
  // soft key got through.
  EXPECT_EQ(pages_->Count("RunLeftSoftKeyScript"), 1);
  EXPECT_EQ(pages_->Count("RunRightSoftKeyScript"), 1);
  EXPECT_EQ(pages_->Count("OnDpad"), 0);

  SendMessage(window(), kKeyLockMessage, 0, 0);
  SendMessage(window(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(pages_->Count("OnDpad"), 1);
}

TEST_F(MainWindowTest, CopiedDataGoesToThePageOrTheDockReadWithinItsByteCount) {
  char16_t text[] = u"Games and more";
  // The count covers 5 characters, 10 bytes, so only "Games" may be read although the text goes
  // on.
  COPYDATASTRUCT record{kCopyGoToPage, 5 * sizeof(char16_t), text};
  EXPECT_EQ(SendMessage(window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 1);
  EXPECT_EQ(pages_->lastPage, u"Games");

  char16_t dock[] = u"Apps:fast:fade";
  // Here sizeof includes the closing null: 14 characters and the null make 30 bytes.
  record = {kCopyToggleDock, sizeof dock, dock};
  EXPECT_EQ(SendMessage(window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 1);
  EXPECT_EQ(pages_->lastDockCode, 3);
  EXPECT_EQ(pages_->lastDock, u"Apps");
  EXPECT_EQ(pages_->lastEffect, 6);
  // Five steps at 96 dpi, scaled with rounding to the nearest: 96 dpi gives 528 / 96 = 5, and 192
  // dpi gives 1008 / 96 = 10.
  EXPECT_EQ(pages_->lastSteps, (5 * GetScreenMetrics().dpiX + 48) / 96);

  // Code 7 is neither of the two known commands, so both counts stay at 1.
  record = {7, sizeof dock, dock};
  SendMessage(window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(pages_->Count("ApplyDockCommand"), 1);
  EXPECT_EQ(pages_->Count("GoToPageByName"), 1);
}

TEST_F(MainWindowTest, RegisteredMessagesReachThePages) {
  const RegisteredMessages& messages = GetRegisteredMessages();
  SendMessage(window(), messages.commandLine, kCommandNextPage, 0);
  SendMessage(window(), messages.commandLine, kCommandPreviousPage, 0);
  // An unknown command number must not turn a page, which the counts of 1 below confirm.
  SendMessage(window(), messages.commandLine, 9, 0);
  EXPECT_EQ(SendMessage(window(), messages.pageMenu, 0, 0), 1);
  EXPECT_EQ(SendMessage(window(), messages.authorMenu, 0, 0), 1);
  EXPECT_EQ(SendMessage(window(), messages.reloadConfig, 0, 0), 1);
  EXPECT_EQ(pages_->Count("GoToNextPage"), 1);
  EXPECT_EQ(pages_->Count("GoToPreviousPage"), 1);
  EXPECT_EQ(pages_->Count("ShowPageMenu"), 1);
  EXPECT_EQ(pages_->Count("ShowAuthorMenu"), 1);
  EXPECT_EQ(pages_->Count("LoadTheme"), 1);
  EXPECT_EQ(SendMessage(window(), WM_ERASEBKGND, 0, 0), 1);
}

// A reload that arrives while a message box is open closes it and waits for its caller: the
// pages are loaded again once, from the main loop, even when another box opened and was closed
// by a second reload before that.
TEST_F(MainWindowTest, AReloadDuringAMessageBoxClosesItAndReloadsOnceAfterItsCaller) {
  const UINT reload = GetRegisteredMessages().reloadConfig;
  // Posted before the box opens, so the box's own message loop is what delivers it.
  PostMessage(window(), reload, 0, 0);
  // A Yes/No box has no Cancel button, so IDCANCEL shows that the reload closed it and not an
  // answer.
  EXPECT_EQ(foundation::dialogs::ModalMessageBox(window(), u"Sure?", u"Question", MB_YESNO), IDCANCEL);
  EXPECT_EQ(pages_->Count("LoadTheme"), 0);
  PostMessage(window(), reload, 0, 0);
  EXPECT_EQ(foundation::dialogs::ModalMessageBox(window(), u"Sure?", u"Question", MB_YESNO), IDCANCEL);
  Pump();
  // Two requests were waiting and one load served both.
  EXPECT_EQ(pages_->Count("LoadTheme"), 1);
  Pump();
  // A second pump finds nothing left over, so the request was cleared when it was served.
  EXPECT_EQ(pages_->Count("LoadTheme"), 1);
  // With no box open the reload happens within the SendMessage call itself.
  SendMessage(window(), reload, 0, 0);
  EXPECT_EQ(pages_->Count("LoadTheme"), 2);
}

TEST_F(MainWindowTest, TheQuitMessageEndsTheLoopWithTheWindowGone) {
  // Queued before Run starts, as Run keeps this thread until the quit is handled.
  PostMessage(window(), GetRegisteredMessages().quit, 0, 0);
  kernel_->Run();
  EXPECT_TRUE(kernel_->quitRequested);
  EXPECT_EQ(kernel_->mainWindow, nullptr);
  EXPECT_EQ(FindWindow(kMainWindowClass, nullptr), nullptr);
  EXPECT_EQ(pages_->Count("UnloadInactivePages"), 1);
}

TEST_F(MainWindowTest, AWindowClosedFromOutsideComesBackAndTheCurrentPageIsActivatedAgain) {
  HWND first = window();
  // Written by the outside thread and read by the main one, hence atomic.
  std::atomic<HWND> second{nullptr};
  std::thread outside([&] {
    PostMessage(first, WM_CLOSE, 0, 0);
    WaitFor([&] {
      HWND found = FindWindow(kMainWindowClass, nullptr);
      // The old window can still be found for a moment after WM_CLOSE is posted, so only a
      // different handle counts.
      if (found && found != first) second = found;
      return second != nullptr;
    });
    // If no new window came in time, the quit goes to the first one, to give Run a chance to end
    // and the test to fail.
    PostMessage(second ? second.load() : first, GetRegisteredMessages().quit, 0, 0);
  });
  kernel_->Run();
  outside.join();
  EXPECT_NE(second.load(), nullptr);
  EXPECT_FALSE(IsWindow(first));
  // One activation from SetUp and one for the new window.
  EXPECT_EQ(pages_->Count("ActivateCurrentPage"), 2);
}

TEST_F(MainWindowTest, APaintInsideAPaintEndsTheProgramWith100) {
  // Skips the opening paint so that the ordinary paint path is tested.
  kernel_->firstPaintPending = false;
  pages_->onPaint = [this] {
    pages_->onPaint = nullptr;
    SendMessage(window(), WM_PAINT, 0, 0);
  };
  InvalidateRect(window(), nullptr, FALSE);
  SendMessage(window(), WM_PAINT, 0, 0);
  // Exactly one end is expected, from the inner paint; the outer one finishes normally because the
  // recorder returns.
  EXPECT_EQ(Ends(), (std::vector<UINT>{kExitNestedPaint}));
}

TEST_F(MainWindowTest, WithoutADisplayTheProgramSaysSoAndEndsWith200EvenWhenAPaintArrivesMeanwhile) {
  // The first function reports that there is no display, and the second does nothing.
  SetDisplayAccess({[] { return false; }, [] {}});
  kernel_->firstPaintPending = true;
  const int paintedBefore = pages_->Count("Paint");
  // The message box holds the main thread inside WM_PAINT, so another thread has to play the user.
  std::thread user([&] {
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindWindow(u"Dialog", u"")) && IsWindowVisible(box); }));
    InvalidateRect(window(), nullptr, FALSE);
    // Sent from this thread but handled on the window's own thread, which the box's loop keeps
    // responsive; it returns before the box is dismissed.
    SendMessage(window(), WM_PAINT, 0, 0);
    PostMessage(box, WM_COMMAND, IDOK, 0);
  });
  InvalidateRect(window(), nullptr, FALSE);
  SendMessage(window(), WM_PAINT, 0, 0);
  user.join();
  // Two paints arrived, yet the end is recorded once.
  EXPECT_EQ(Ends(), (std::vector<UINT>{kExitNoDisplay}));
  // Neither paint may reach the pages when there is no display.
  EXPECT_EQ(pages_->Count("Paint"), paintedBefore);
}

}  // namespace
