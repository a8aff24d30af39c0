/*
 * The object model's entry point: a client creates it, logs on, and then asks for folders and
 * items. Logon checks that the store can be used and registers a session for the client's window;
 * until then the folder and item calls fail with E_FAIL. Items come either from NewItem's presets
 * or from the store, and MakeItemObject or MakeItemProperties wraps them. The session pointer is
 * the shared state, read and changed under the lock.
 */
#include "pim/model/pim_application.h"

#include <cmath>
#include <new>

#include "pim/events/pim_sessions.h"
#include "pim/model/item_object.h"
#include "pim/model/pim_folder.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {
namespace {

// A new appointment starts at the next full hour and lasts one, as on the device.
PimItem NewItem(ItemKind kind) {
  PimItem item;
  item.kind = kind;
  if (kind != ItemKind::kAppointment) return item;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  double today = 0;
  // Cutting the time to the hour makes the next full hour one step away: at 14:25 this gives
  // 14:00, so the appointment runs from 15:00 to 16:00. At 23:10 the step carries it to midnight
  // of the next day.
  now.wMinute = now.wSecond = now.wMilliseconds = 0;
  ::SystemTimeToVariantTime(&now, &today);
  // A DATE counts in days, so an hour is 1/24.
  item.start = today + 1.0 / 24;
  item.end = item.start + 1.0 / 24;
  return item;
}

// A store that could not be used and an OID it does not hold both come back as nothing, and the
// callers answer E_FAIL to either.
std::optional<PimItem> LoadItem(DWORD oid) {
  auto loaded = WithPimStore([&](PimDatabase& db) { return db.Load(oid); });
  if (!loaded || !*loaded) return std::nullopt;
  return std::move(**loaded);
}

}  // namespace

HRESULT PimApplication::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  auto* application = new (std::nothrow) PimApplication;
  if (!application) return E_OUTOFMEMORY;
  // QueryInterface takes the caller's reference and Release gives up the one from creation. If the
  // interface is not supported, that Release destroys the object.
  const HRESULT result = application->QueryInterface(riid, object);
  application->Release();
  return result;
}

PimApplication::~PimApplication() {
  // Covers a client that lets go of the object without calling Logoff.
  if (session_) PimSessions::Instance().Remove(session_);
}

HRESULT PimApplication::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_IPOutlookApp2) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IPOutlookApp2*>(this);
  AddRef();
  return S_OK;
}

ULONG PimApplication::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

// Returns a shared pointer, so a caller's session stays alive even if another thread logs off
// meanwhile.
std::shared_ptr<PimSession> PimApplication::Session() {
  std::lock_guard lock(mutex_);
  return session_;
}

HRESULT PimApplication::Logon(LONG_PTR window) {
  std::lock_guard lock(mutex_);
  // A second Logon succeeds without effect: the session keeps its first window.
  if (session_) return S_OK;
  // The callback does nothing; the call only shows whether the store can be used.
  const auto opened = WithPimStore([](PimDatabase&) { return true; });
  if (!opened) return E_FAIL;
  session_ = std::make_shared<PimSession>(reinterpret_cast<HWND>(window));
  PimSessions::Instance().Add(session_);
  return S_OK;
}

HRESULT PimApplication::Logoff() {
  std::shared_ptr<PimSession> session;
  {
    std::lock_guard lock(mutex_);
    // Moving the session out under the lock leaves session_ empty, so of two Logoff calls at once
    // only one removes it and the other gets E_FAIL.
    session = std::move(session_);
  }
  if (!session) return E_FAIL;
  PimSessions::Instance().Remove(session);
  return S_OK;
}

HRESULT PimApplication::GetDefaultFolder(int folder, IFolder** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  auto session = Session();
  if (!session) return E_FAIL;
  *result = PimFolder::Create(folder, std::move(session));
  return *result ? S_OK : E_INVALIDARG;
}

HRESULT PimApplication::CreateItem(int type, IDispatch** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!Session()) return E_FAIL;
  // Checked before the cast, so that NewItem and MakeItemObject see only the three known kinds.
  if (type != olAppointmentItem && type != olTaskItem && type != olContactItem) return E_INVALIDARG;
  *item = MakeItemObject(NewItem(static_cast<ItemKind>(type)));
  return *item ? S_OK : E_OUTOFMEMORY;
}

HRESULT PimApplication::GetItemFromOid(LONG oid, IDispatch** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!Session()) return E_FAIL;
  // The cast keeps the bits, the reverse of the one in ItemObject::GetOid, so an OID with its top
  // bit set survives the trip through a signed LONG.
  auto loaded = LoadItem(static_cast<DWORD>(oid));
  if (!loaded) return E_FAIL;
  *item = MakeItemObject(std::move(*loaded));
  return *item ? S_OK : E_OUTOFMEMORY;
}

HRESULT PimApplication::GetItemFromOidEx(CEOID oid, DWORD, IItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!Session()) return E_FAIL;
  auto loaded = LoadItem(oid);
  if (!loaded) return E_FAIL;
  *item = MakeItemProperties(std::move(*loaded));
  return *item ? S_OK : E_OUTOFMEMORY;
}

HRESULT PimApplication::SystemTimeToVariantDate(SYSTEMTIME* time, DATE* date) {
  if (!time || !date) return E_POINTER;
  return ::SystemTimeToVariantTime(time, date) ? S_OK : E_INVALIDARG;
}

HRESULT PimApplication::VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) {
  if (!time) return E_POINTER;
  // The leading :: is needed: without it the name would mean this method and not the library
  // function.
  return ::VariantTimeToSystemTime(date, time) ? S_OK : E_INVALIDARG;
}

}  // namespace ce::pim
