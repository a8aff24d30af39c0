/*
 * Keeps the process's one Pocket Outlook application behind a lock and ties the queries and
 * listeners to its life. Logon creates the object, logs it on, asks for folder notifications,
 * stores it and then starts the queries. Logoff runs the other way: listeners first, then the
 * queries, the application last.
 */
#include "info/pim/pim_session.h"

#include <mutex>

#include <objbase.h>

#include "info/pim/pim_caches.h"
#include "info/pim/pim_listeners.h"

namespace {

struct Session {
  std::mutex lock;
  ComRef<IPOutlookApp2> application;
};

Session& TheSession() {
  static Session session;
  return session;
}

// Failures leave the folder's notifications as they were: the caches then only miss patches.
void WatchFolder(IPOutlookApp2& application, int folderId) {
  ComRef<IFolder> folder;
  if (FAILED(application.GetDefaultFolder(folderId, folder.out())) || !folder) return;
  ComRef<IItem> properties;
  if (FAILED(folder->QueryInterface(IID_IItem, properties.out_void())) || !properties) return;
  CEPROPVAL value{};
  value.propid = PIMPR_FOLDERNOTIFICATIONS;
  value.val.ulVal = PIMFOLDERNOTIFICATION_ALL;
  properties->SetProps(0, 1, &value);
}

void ReleaseApplication() {
  ComRef<IPOutlookApp2> application;
  {
    const std::lock_guard guard(TheSession().lock);
    // Moved out under the lock and logged off after it, so nobody asking for the application
    // meanwhile waits for the logoff or is handed the one being logged off.
    application = std::move(TheSession().application);
  }
  if (application) application->Logoff();
}

}  // namespace

ComRef<IPOutlookApp2> PimApplication() {
  const std::lock_guard guard(TheSession().lock);
  return TheSession().application;
}

bool PimLogon(HWND window) {
  {
    const std::lock_guard guard(TheSession().lock);
    if (TheSession().application) return true;
    ComRef<IPOutlookApp2> application;
    if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                                application.out_void())) ||
        !application)
      return false;
    if (FAILED(application->Logon(reinterpret_cast<LONG_PTR>(window)))) return false;
    WatchFolder(*application, olFolderCalendar);
    WatchFolder(*application, olFolderTasks);
    // Stored once the logon has succeeded: a failure above leaves the session empty, and a later
    // call can try again.
    TheSession().application = std::move(application);
  }
  // Started after the lock is released, as std::mutex is not recursive and PimApplication takes
  // the same one.
  StartPimQueries();
  return true;
}

bool PimRelogon(HWND window) {
  ReleaseApplication();
  return PimLogon(window);
}

void PimLogoff() {
  RemoveAllPimListeners();
  StopPimQueries();
  ReleaseApplication();
}
