// The server's loop asks for the task bar's post while another thread may hold the window tree's
// lock and wait for that loop: the request must not take the lock.
#include <gtest/gtest.h>

#include <mutex>

#include "deferred_post.h"
#include "gwes/window/window_tree.h"
#include "windows.h"

namespace {

constexpr UINT kChanged = WM_APP + 7;

TEST(DeferredPostTest, RequestMadeUnderTheWindowTreeLockArrivesOnceTheLockIsFree) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = u"DeferredPostTarget";
  ASSERT_TRUE(RegisterClass(&wc));
  const HWND target = CreateWindowEx(0, u"DeferredPostTarget", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
  ASSERT_NE(target, nullptr);
  DeferredPost post(target, kChanged);
  {
    std::lock_guard held(ce::gwes::TreeMutex());
    post.Request();
  }
  MSG msg{};
  ASSERT_EQ(GetMessage(&msg, target, kChanged, kChanged), TRUE);
  EXPECT_EQ(msg.hwnd, target);
  EXPECT_EQ(msg.message, kChanged);
  DestroyWindow(target);
}

}  // namespace
