// The call log calls: an open log is a snapshot of the log taken when it was opened, read entry
// by entry.
#include <memory>
#include <string>
#include <vector>

#include "ce/errors.h"
#include "ce/phone.h"
#include "kernel/core/handle_table.h"
#include "phone/call_log_store.h"

namespace {

using ce::phone::CallKind;
using ce::phone::CallRecord;

// The state behind one log handle. calls_ does not change after construction, and position_ is the
// index of the entry to be read next, from 0 up to calls_.size(), where Next returns S_FALSE.
class OpenCallLog final : public ce::KernelObject {
 public:
  explicit OpenCallLog(std::vector<CallRecord> calls) : calls_(std::move(calls)) {}

  HRESULT Next(CALLLOGENTRY& entry) {
    if (position_ >= calls_.size()) return S_FALSE;
    // The caller's entry points into these strings, so they last only until the next successful
    // read from this handle or until the log is destroyed. Seek leaves them alone.
    current_ = calls_[position_++];
    entry.ftStartTime = current_.start;
    entry.ftEndTime = current_.end;
    entry.iom = current_.kind == CallKind::kMissed    ? IOM_MISSED
                : current_.kind == CallKind::kIncoming ? IOM_INCOMING
                                                       : IOM_OUTGOING;
    entry.fOutgoing = current_.kind == CallKind::kOutgoing;
    entry.fConnected = current_.kind != CallKind::kMissed;
    entry.fEnded = TRUE;
    entry.fRoam = FALSE;
    entry.pszNumber = current_.number.data();
    entry.pszName = current_.name.empty() ? nullptr : current_.name.data();
    entry.pszNameType = nullptr;
    entry.pszNote = nullptr;
    return S_OK;
  }

  HRESULT Seek(CALLLOGSEEK seek, DWORD offset, DWORD& position) {
    // The offset counts back from the end for CALLLOGSEEK_END: with 10 calls, 3 gives position 7.
    // An offset equal to the size is allowed.
    if (offset > calls_.size()) return E_INVALIDARG;
    if (seek == CALLLOGSEEK_BEGINNING) position_ = offset;
    else if (seek == CALLLOGSEEK_END) position_ = calls_.size() - offset;
    else return E_INVALIDARG;
    position = static_cast<DWORD>(position_);
    return S_OK;
  }

 private:
  std::vector<CallRecord> calls_;
  std::size_t position_ = 0;
  CallRecord current_;  // owns the strings of the entry last read
};

}  // namespace

extern "C" HRESULT PhoneOpenCallLog(HANDLE* log) {
  if (!log) return E_INVALIDARG;
  *log = ce::InsertHandle(std::make_shared<OpenCallLog>(ce::phone::ReadCallLog()));
  return *log ? S_OK : E_OUTOFMEMORY;
}

extern "C" HRESULT PhoneCloseCallLog(HANDLE log) {
  // The lookup by type keeps this call from closing a handle of another kind.
  if (!ce::LookupHandleAs<OpenCallLog>(log)) return E_INVALIDARG;
  return ce::CloseHandleEntry(log) ? S_OK : E_INVALIDARG;
}

extern "C" HRESULT PhoneGetCallLogEntry(HANDLE log, PCALLLOGENTRY entry) {
  const auto open = ce::LookupHandleAs<OpenCallLog>(log);
  // The caller must set cbSize beforehand; a different size is refused before a field is written.
  if (!open || !entry || entry->cbSize != sizeof(CALLLOGENTRY)) return E_INVALIDARG;
  return open->Next(*entry);
}

extern "C" HRESULT PhoneSeekCallLog(HANDLE log, CALLLOGSEEK seek, DWORD offset, LPDWORD position) {
  const auto open = ce::LookupHandleAs<OpenCallLog>(log);
  if (!open) return E_INVALIDARG;
  DWORD at = 0;
  const HRESULT result = open->Seek(seek, offset, at);
  // The position is optional and is left untouched when the seek fails.
  if (result == S_OK && position) *position = at;
  return result;
}
