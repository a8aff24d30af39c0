// A message sent to a window of another thread: it waits in the receiver's queue until the
// receiver's thread calls the window procedure, and the sender waits for the reply.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "ce/window.h"

namespace ce::gwes {

class ThreadQueue;

struct SentMessage {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
  // WM_COPYDATA travels with its own copy of the data, so a sender that gave up waiting cannot
  // leave the receiver reading freed memory.
  COPYDATASTRUCT copy_data{};
  std::vector<BYTE> copy_bytes;
  std::shared_ptr<ThreadQueue> sender;  // null: nobody waits (SendNotifyMessage)
  std::atomic<bool> done{false};
  LRESULT result = 0;
};

// Copies a WM_COPYDATA record into the message; other messages pass their parameters as they are.
void CarryParameters(SentMessage& sent);

// Stores the result and wakes the sender; a second reply is ignored.
void Reply(SentMessage& sent, LRESULT result);

}  // namespace ce::gwes
