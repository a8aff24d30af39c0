/*
 * Loads a service library, finds its entry points and counts the calls that run in it. Start runs
 * Init; Open turns the context the service returns into a token, which IoControl and Close look up
 * again. These calls enter the count first and leave it through a guard, so Stop can refuse new
 * ones, wait for zero and only then close what is left and run Deinit. The mutex covers the
 * bookkeeping and is not held inside an entry point.
 */
#include "loaded_service.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace services_host {
namespace {

// Threads a service leaves running this long after Deinit keep its library loaded.
constexpr std::chrono::seconds kThreadEndLimit{5};

template <class Entry>
Entry Find(HMODULE library, const std::u16string& prefix, const char16_t* suffix) {
  const std::u16string name = prefix + u"_" + suffix;
  return reinterpret_cast<Entry>(GetProcAddress(library, name.c_str()));
}

// Leaves the call count of a service as the call ends.
class CallGuard {
 public:
  CallGuard(bool entered, std::function<void()> leave) : entered_(entered), leave_(std::move(leave)) {}
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;
  ~CallGuard() {
    if (entered_) leave_();
  }
  explicit operator bool() const { return entered_; }

 private:
  bool entered_;
  std::function<void()> leave_;
};

}  // namespace

std::shared_ptr<LoadedService> LoadedService::Start(const ServiceKey& key, ThreadCensus& census, DWORD& error) {
  const HMODULE library = LoadLibrary(key.library.c_str());
  if (!library) {
    error = GetLastError();
    return nullptr;
  }
  Entries entries;
  entries.init = Find<PFN_SERVICE_INIT>(library, key.prefix, u"Init");
  entries.deinit = Find<PFN_SERVICE_DEINIT>(library, key.prefix, u"Deinit");
  entries.open = Find<PFN_SERVICE_OPEN>(library, key.prefix, u"Open");
  entries.close = Find<PFN_SERVICE_CLOSE>(library, key.prefix, u"Close");
  entries.io_control = Find<PFN_SERVICE_IOCONTROL>(library, key.prefix, u"IOControl");
  // Init and Deinit are required. A library without Open or IOControl still starts, and those
  // calls then report ERROR_NOT_SUPPORTED.
  if (!entries.init || !entries.deinit) {
    FreeLibrary(library);
    error = ERROR_PROC_NOT_FOUND;
    return nullptr;
  }
  std::shared_ptr<LoadedService> service(new LoadedService(library, entries));
  const auto before = census.Count();
  service->device_context_ = entries.init(key.context);
  service->threads_ = census.NewThreads(before);
  // A zero context means that Init refused. Deinit is not called then, and returning drops the
  // last reference, so the destructor frees the library unless library_ was cleared.
  if (!service->device_context_) {
    // A refused activation may still have started threads; the library stays until they end.
    if (!ThreadCensus::WaitForEnd(service->threads_, kThreadEndLimit)) service->library_ = nullptr;
    error = ERROR_DLL_INIT_FAILED;
    return nullptr;
  }
  return service;
}

// Runs when the last holder lets go, so a connection that still holds a stopped service keeps its
// library loaded. A null library_ means threads outlived the wait and the library has to stay.
LoadedService::~LoadedService() {
  if (library_) FreeLibrary(library_);
}

// The stop flag and the count change under one mutex, so a call is either counted before Stop
// starts to wait or refused.
bool LoadedService::Enter() {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  ++calls_;
  return true;
}

void LoadedService::Leave() {
  std::lock_guard lock(mutex_);
  if (--calls_ == 0) idle_.notify_all();
}

std::optional<std::uint64_t> LoadedService::Open(DWORD access, DWORD share_mode, DWORD& error) {
  const CallGuard call(Enter(), [this] { Leave(); });
  if (!call) {
    error = ERROR_FILE_NOT_FOUND;
    return std::nullopt;
  }
  if (!entries_.open) {
    error = ERROR_NOT_SUPPORTED;
    return std::nullopt;
  }
  // Cleared so that a failure which sets no error of its own gives ERROR_NOT_READY and not a stale
  // code.
  SetLastError(ERROR_SUCCESS);
  const DWORD_PTR context = entries_.open(device_context_, access, share_mode);
  if (!context) {
    error = GetLastError() ? GetLastError() : ERROR_NOT_READY;
    return std::nullopt;
  }
  std::lock_guard lock(mutex_);
  // Tokens are not reused, so closing one twice cannot hit a later open. The call is still counted
  // here, so a Stop that is waiting will find this context in the map.
  const std::uint64_t token = next_token_++;
  open_contexts_.emplace(token, context);
  return token;
}

bool LoadedService::IoControl(std::uint64_t token, DWORD code, std::span<const std::uint8_t> in,
                              std::span<std::uint8_t> out, DWORD& returned, DWORD& error) {
  returned = 0;
  const CallGuard call(Enter(), [this] { Leave(); });
  DWORD_PTR context = 0;
  if (call) {
    std::lock_guard lock(mutex_);
    const auto found = open_contexts_.find(token);
    if (found != open_contexts_.end()) context = found->second;
  }
  if (!call || !context) {
    error = ERROR_INVALID_HANDLE;
    return false;
  }
  if (!entries_.io_control) {
    error = ERROR_NOT_SUPPORTED;
    return false;
  }
  // The service gets buffers of its own, so nothing it does reaches past them.
  std::vector<std::uint8_t> input(in.begin(), in.end());
  DWORD done = 0;
  SetLastError(ERROR_SUCCESS);
  const BOOL ok = entries_.io_control(context, code, input.empty() ? nullptr : input.data(),
                                      static_cast<DWORD>(input.size()), out.empty() ? nullptr : out.data(),
                                      static_cast<DWORD>(out.size()), &done);
  // With a 16-byte output and a service that claims 40, returned becomes 16, so the caller can
  // copy that many bytes.
  returned = std::min<DWORD>(done, static_cast<DWORD>(out.size()));
  if (!ok) error = GetLastError() ? GetLastError() : ERROR_INVALID_FUNCTION;
  return ok != FALSE;
}

void LoadedService::Close(std::uint64_t token) {
  const CallGuard call(Enter(), [this] { Leave(); });
  if (!call) return;
  DWORD_PTR context = 0;
  {
    std::lock_guard lock(mutex_);
    const auto found = open_contexts_.find(token);
    if (found == open_contexts_.end()) return;
    context = found->second;
    // Removed before the entry point runs, so a repeated Close does not hand the service the same
    // context again.
    open_contexts_.erase(found);
  }
  if (entries_.close) entries_.close(context);
}

void LoadedService::Stop() {
  std::map<std::uint64_t, DWORD_PTR> still_open;
  {
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    idle_.wait(lock, [this] { return calls_ == 0; });
    still_open.swap(open_contexts_);
  }
  for (const auto& [token, context] : still_open) {
    if (entries_.close) entries_.close(context);
  }
  entries_.deinit(device_context_);
  if (!ThreadCensus::WaitForEnd(threads_, kThreadEndLimit)) library_ = nullptr;
}

}  // namespace services_host
