/*
 * Reads and changes Pocket Outlook items over COM, holding one logged-on application object for
 * the life of the session. An operation on a stored item fetches it by OID as a plain IDispatch,
 * then asks it for the interface of the expected kind before touching a field. Failures come back
 * as an empty optional, false or 0, and a session whose logon failed answers the same way, so
 * callers need no separate check.
 */
#include "outlook/outlook_session.h"

#include "kernel/com/com_owner.h"
#include "objbase.h"
#include "windows.h"

namespace standins {
namespace {

using ce::pim::ItemKind;
using ce::pim::PimItem;

using ce::Owned;

// Takes ownership of the BSTR and frees it after copying. The length comes from SysStringLen, so
// embedded null characters survive, and a null BSTR gives an empty string.
std::u16string Text(BSTR text) {
  std::u16string result = text ? std::u16string(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return result;
}

// Calls a string getter given as a member pointer. A getter that fails reads as an empty string,
// so one unreadable field does not stop the rest of the item from loading.
template <class T>
std::u16string Read(T* item, HRESULT (T::*get)(BSTR*)) {
  BSTR text = nullptr;
  return SUCCEEDED((item->*get)(&text)) ? Text(text) : std::u16string();
}

// Keeps a failed read apart from a date of 0: the first gives nullopt, the second a value.
template <class T>
std::optional<double> ReadDate(T* item, HRESULT (T::*get)(DATE*)) {
  DATE date = 0;
  return SUCCEEDED((item->*get)(&date)) ? std::optional<double>(date) : std::nullopt;
}

template <class T>
bool ReadFlag(T* item, HRESULT (T::*get)(VARIANT_BOOL*)) {
  VARIANT_BOOL flag = VARIANT_FALSE;
  return SUCCEEDED((item->*get)(&flag)) && flag != VARIANT_FALSE;
}

// IDispatch has no Delete of its own, so the typed interface is needed first. An item that refuses
// that interface is left alone and the result is false.
template <class T>
bool DeleteAs(IDispatch* item, REFIID iid) {
  Owned<T> kind;
  return SUCCEEDED(item->QueryInterface(iid, kind.out_void())) && SUCCEEDED(kind->Delete());
}

template <class T>
HRESULT Put(T* item, HRESULT (T::*put)(BSTR), const std::u16string& text) {
  std::u16string copy = text;
  return (item->*put)(copy.data());
}

}  // namespace

// Leaves app_ null unless both creation and logon succeed; the other methods test that pointer
// before use. After a failed logon the object is released here, so the destructor does not log off
// a session that never began.
OutlookSession::OutlookSession() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                              reinterpret_cast<void**>(&app_))))
    return;
  if (FAILED(app_->Logon(0))) {
    app_->Release();
    app_ = nullptr;
  }
}

// The application object must be released before CoUninitialize, which may unload the server
// behind it.
OutlookSession::~OutlookSession() {
  if (app_) {
    app_->Logoff();
    app_->Release();
  }
  CoUninitialize();
}

// The caller's kind picks the interface, and an item without that interface gives nullopt. Fields
// that are not read for a kind keep their defaults, so recurring stays false for tasks and
// contacts. Appointment times that cannot be read become 0, while task dates stay empty.
std::optional<ShownItem> OutlookSession::Load(DWORD oid, ItemKind kind) {
  Owned<IDispatch> item;
  if (!app_ || FAILED(app_->GetItemFromOid(static_cast<LONG>(oid), item.out())) || !item) return std::nullopt;
  ShownItem shown;
  PimItem& read = shown.item;
  read.kind = kind;
  read.oid = oid;
  switch (kind) {
    case ItemKind::kAppointment: {
      Owned<IAppointment> appointment;
      if (FAILED(item->QueryInterface(IID_IAppointment, appointment.out_void()))) return std::nullopt;
      read.subject = Read(appointment.get(), &IAppointment::get_Subject);
      read.location = Read(appointment.get(), &IAppointment::get_Location);
      read.start = ReadDate(appointment.get(), &IAppointment::get_Start).value_or(0);
      read.end = ReadDate(appointment.get(), &IAppointment::get_End).value_or(0);
      read.all_day = ReadFlag(appointment.get(), &IAppointment::get_AllDayEvent);
      shown.recurring = ReadFlag(appointment.get(), &IAppointment::get_IsRecurring);
      return shown;
    }
    case ItemKind::kTask: {
      Owned<ITask> task;
      if (FAILED(item->QueryInterface(IID_ITask, task.out_void()))) return std::nullopt;
      read.subject = Read(task.get(), &ITask::get_Subject);
      read.task_start = ReadDate(task.get(), &ITask::get_StartDate);
      read.due = ReadDate(task.get(), &ITask::get_DueDate);
      read.complete = ReadFlag(task.get(), &ITask::get_Complete);
      return shown;
    }
    case ItemKind::kContact: {
      Owned<IContact> contact;
      if (FAILED(item->QueryInterface(IID_IContact, contact.out_void()))) return std::nullopt;
      read.file_as = Read(contact.get(), &IContact::get_FileAs);
      read.mobile = Read(contact.get(), &IContact::get_MobileTelephoneNumber);
      read.work = Read(contact.get(), &IContact::get_BusinessTelephoneNumber);
      read.home = Read(contact.get(), &IContact::get_HomeTelephoneNumber);
      return shown;
    }
  }
  return std::nullopt;
}

bool OutlookSession::Delete(DWORD oid, ItemKind kind) {
  Owned<IDispatch> item;
  if (!app_ || FAILED(app_->GetItemFromOid(static_cast<LONG>(oid), item.out())) || !item) return false;
  switch (kind) {
    case ItemKind::kAppointment: return DeleteAs<IAppointment>(item.get(), IID_IAppointment);
    case ItemKind::kTask: return DeleteAs<ITask>(item.get(), IID_ITask);
    case ItemKind::kContact: return DeleteAs<IContact>(item.get(), IID_IContact);
  }
  return false;
}

// The chain stops at the first failure, so Save runs only once the flag has been set. Setting the
// flag alone changes the object in memory, not the store.
bool OutlookSession::MarkComplete(DWORD oid) {
  Owned<IDispatch> item;
  Owned<ITask> task;
  return app_ && SUCCEEDED(app_->GetItemFromOid(static_cast<LONG>(oid), item.out())) && item &&
         SUCCEEDED(item->QueryInterface(IID_ITask, task.out_void())) && SUCCEEDED(task->put_Complete(VARIANT_TRUE)) &&
         SUCCEEDED(task->Save());
}

// The numeric value of ItemKind is passed straight to CreateItem, so the enum has to keep matching
// the object model's item types. The OID is read after Save, since a new item gets its identity
// when it is stored. A contact is turned down with 0 before anything is saved.
DWORD OutlookSession::Create(const PimItem& item) {
  Owned<IDispatch> created;
  if (!app_ || FAILED(app_->CreateItem(static_cast<int>(item.kind), created.out())) || !created) return 0;
  LONG oid = 0;
  if (item.kind == ItemKind::kAppointment) {
    Owned<IAppointment> appointment;
    if (FAILED(created->QueryInterface(IID_IAppointment, appointment.out_void()))) return 0;
    const bool saved = SUCCEEDED(Put(appointment.get(), &IAppointment::put_Subject, item.subject)) &&
                       SUCCEEDED(appointment->put_Start(item.start)) && SUCCEEDED(appointment->put_End(item.end)) &&
                       SUCCEEDED(appointment->Save()) && SUCCEEDED(appointment->get_Oid(&oid));
    return saved ? static_cast<DWORD>(oid) : 0;
  }
  Owned<ITask> task;
  if (item.kind != ItemKind::kTask || FAILED(created->QueryInterface(IID_ITask, task.out_void()))) return 0;
  const bool saved = SUCCEEDED(Put(task.get(), &ITask::put_Subject, item.subject)) &&
                     SUCCEEDED(task->put_StartDate(item.task_start.value_or(0))) &&
                     SUCCEEDED(task->put_DueDate(item.due.value_or(0))) && SUCCEEDED(task->Save()) &&
                     SUCCEEDED(task->get_Oid(&oid));
  return saved ? static_cast<DWORD>(oid) : 0;
}

}  // namespace standins
