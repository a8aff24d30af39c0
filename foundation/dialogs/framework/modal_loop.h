// ModalLoop: the modal loops open on the calling thread (dialogs, message boxes, popup menus),
// counted while they run. Code under an open loop still holds what it showed the loop for (an
// item, a page), so work that would free it waits: CloseAll ends every loop as if Cancel had been
// chosen and runs its continuation once the outermost loop has returned.
#pragma once

#include <functional>

namespace foundation::dialogs {

class ModalLoop {
 public:
  // Held for the length of one modal loop.
  ModalLoop();
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  // Open loops on this thread.
  static int Depth();
  // From CloseAll until the outermost loop has returned: a loop about to open ends at once, as
  // if cancelled, rather than open.
  static bool Closing();
  // Ends every open loop of this thread as Cancel would (the popup menu, every dialog and message
  // box) and runs `then` as the outermost one ends, before its caller goes on: `then` should post
  // what must wait for the caller. With no loop open, `then` runs at once.
  static void CloseAll(std::function<void()> then);
};

}  // namespace foundation::dialogs
