#include "gwes/message/sent_message.h"

#include <cstring>

#include "gwes/message/thread_queue.h"

namespace ce::gwes {
namespace {

// Larger copies are refused rather than allocated: the record crosses to another thread (and,
// with the device server, another process).
constexpr DWORD kMaxCopyData = 16 * 1024 * 1024;

}  // namespace

void CarryParameters(SentMessage& sent) {
  if (sent.msg != WM_COPYDATA || sent.lp == 0) return;
  const auto* source = reinterpret_cast<const COPYDATASTRUCT*>(sent.lp);
  sent.copy_data = *source;
  const DWORD size = source->lpData && source->cbData <= kMaxCopyData ? source->cbData : 0;
  sent.copy_bytes.resize(size);
  if (size) std::memcpy(sent.copy_bytes.data(), source->lpData, size);
  sent.copy_data.cbData = size;
  sent.copy_data.lpData = size ? sent.copy_bytes.data() : nullptr;
  sent.lp = reinterpret_cast<LPARAM>(&sent.copy_data);
}

void Reply(SentMessage& sent, LRESULT result) {
  if (sent.done.load(std::memory_order_acquire)) return;
  sent.result = result;
  sent.done.store(true, std::memory_order_release);
  if (sent.sender) sent.sender->Wake(0);
}

}  // namespace ce::gwes
