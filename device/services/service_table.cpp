/*
 * Keeps the list of running services and finds them by id or device name. An activation checks for
 * clashes, starts the service and only then lists it; a deregistration takes it off the list first
 * and then stops it. activation_mutex_ makes activations take turns, while mutex_ guards the list
 * for short steps, so a lookup need not wait for a service's Init or Deinit.
 */
#include "service_table.h"

#include <algorithm>

namespace services_host {
namespace {

bool SameName(std::u16string_view a, std::u16string_view b) {
  // Folds ASCII letters only: 'a' (97) becomes 'A' (65), and other characters must match exactly.
  const auto fold = [](char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

}  // namespace

std::uint32_t ServiceTable::Activate(std::u16string_view key_name, DWORD& error) {
  std::lock_guard activation(activation_mutex_);
  const auto key = ReadServiceKey(key_name, error);
  if (!key) return 0;
  const std::u16string device_name = key->DeviceName();
  {
    std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
      if (SameName(entry.key_name, key_name)) {
        error = ERROR_SERVICE_ALREADY_RUNNING;
        return 0;
      }
      // Keys with different names can still claim the same device, such as "TST1:", and a lookup
      // would then reach only the first.
      if (SameName(entry.device_name, device_name)) {
        error = ERROR_ALREADY_EXISTS;
        return 0;
      }
    }
  }
  auto service = LoadedService::Start(*key, census_, error);
  if (!service) return 0;
  std::lock_guard lock(mutex_);
  const std::uint32_t id = next_id_++;
  entries_.push_back({id, std::u16string(key_name), device_name, key->library, std::move(service)});
  return id;
}

bool ServiceTable::Deregister(std::uint32_t id, DWORD& error) {
  std::shared_ptr<LoadedService> service;
  {
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries_.end()) {
      error = ERROR_INVALID_HANDLE;
      return false;
    }
    // Once it is off the list, a second deregistration of this id gets ERROR_INVALID_HANDLE, even
    // while Stop is still waiting.
    service = std::move(found->service);
    entries_.erase(found);
  }
  service->Stop();
  return true;
}

std::optional<ServiceTable::Found> ServiceTable::FindDevice(std::u16string_view device_name) {
  std::lock_guard lock(mutex_);
  for (const Entry& entry : entries_) {
    if (SameName(entry.device_name, device_name)) return Found{entry.id, entry.library, entry.service};
  }
  return std::nullopt;
}

bool ServiceTable::Empty() {
  std::lock_guard lock(mutex_);
  return entries_.empty();
}

}  // namespace services_host
