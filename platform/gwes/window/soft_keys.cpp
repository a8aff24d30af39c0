/*
 * Holds one process-wide handler in an atomic pointer and calls it for each soft key, dropping
 * keys while none is set.
 */
#include "gwes/window/soft_keys.h"

#include <atomic>

namespace ce::gwes {
namespace {

std::atomic<SoftKeyHandler> g_handler{nullptr};

}  // namespace

void SetSoftKeyHandler(SoftKeyHandler handler) { g_handler.store(handler); }

void PassSoftKey(HWND hwnd, UINT msg, WPARAM vk) {
  if (const SoftKeyHandler handler = g_handler.load()) handler(hwnd, msg, vk);
}

}  // namespace ce::gwes
