// SHNotificationAdd, Update, Remove and GetData.
#include "ce/shell_notify.h"
#include "shell/notify/notification_bubble.h"
#include "shell/notify/notification_store.h"
#include "shell/notify/tray.h"
#include "windows.h"

namespace ce::shell {

int ActiveNotificationCount() { return NotificationCount(); }
HWND NotificationBubble() { return BubbleWindow(); }

}  // namespace ce::shell

extern "C" {

// The caller must set cbStruct, or the call is refused. A straight-to-tray notification goes to
// the tray if there is one; an empty result from AddToTray means there is none, and it is stored
// here like the others.
LRESULT SHNotificationAdd(SHNOTIFICATIONDATA* data) {
  if (!data || data->cbStruct < sizeof(SHNOTIFICATIONDATA)) return ERROR_INVALID_PARAMETER;
  if (data->grfFlags & SHNF_STRAIGHTTOTRAY) {
    // On a running device the tray is the task bar's; a process on its own keeps it, unshown.
    if (const auto result = ce::shell::AddToTray(*data)) return *result;
  }
  if (!ce::shell::AddNotification(ce::shell::FromData(*data))) return ERROR_ALREADY_EXISTS;
  ce::shell::RefreshBubble();
  return ERROR_SUCCESS;
}

LRESULT SHNotificationUpdate(DWORD mask, SHNOTIFICATIONDATA* data) {
  if (!data || data->cbStruct < sizeof(SHNOTIFICATIONDATA)) return ERROR_INVALID_PARAMETER;
  // Only the fields named in mask change. A null text is stored as an empty one, since a string
  // cannot be built from a null pointer.
  const bool found = ce::shell::EditNotification(data->clsid, data->dwID, [&](ce::shell::Notification& n) {
    if (mask & SHNUM_PRIORITY) n.priority = data->npPriority;
    if (mask & SHNUM_DURATION) n.duration = data->csDuration;
    if (mask & SHNUM_ICON) n.icon = data->hicon;
    if (mask & SHNUM_HTML) n.html = data->pszHTML ? data->pszHTML : u"";
    if (mask & SHNUM_TITLE) n.title = data->pszTitle ? data->pszTitle : u"";
  });
  // Not in the store, so it may be in the tray; only when that has no answer either is it reported
  // as not found.
  if (!found) return ce::shell::UpdateInTray(mask, *data).value_or(ERROR_NOT_FOUND);
  if (HWND bubble = ce::shell::BubbleWindow()) InvalidateRect(bubble, nullptr, FALSE);
  ce::shell::RefreshBubble();
  return ERROR_SUCCESS;
}

LRESULT SHNotificationRemove(const CLSID* clsid, DWORD id) {
  if (!clsid) return ERROR_INVALID_PARAMETER;
  // The same order as in an update: the store first, then the tray.
  if (!ce::shell::RemoveNotification(*clsid, id)) return ce::shell::RemoveFromTray(*clsid, id).value_or(ERROR_NOT_FOUND);
  ce::shell::RefreshBubble();
  return ERROR_SUCCESS;
}

LRESULT SHNotificationGetData(const CLSID* clsid, DWORD id, SHNOTIFICATIONDATA* data) {
  if (!clsid || !data || data->cbStruct < sizeof(SHNOTIFICATIONDATA)) return ERROR_INVALID_PARAMETER;
  const auto found = ce::shell::FindNotification(*clsid, id);
  if (!found) return ERROR_NOT_FOUND;
  data->dwID = found->id;
  data->npPriority = found->priority;
  data->csDuration = found->duration;
  data->hicon = found->icon;
  data->grfFlags = found->flags;
  data->clsid = found->clsid;
  data->hwndSink = found->sink;
  // The texts are not handed out: both pointers come back null, so the caller has nothing to free
  // and must not read them.
  data->pszHTML = nullptr;
  data->pszTitle = nullptr;
  data->lParam = found->lparam;
  return ERROR_SUCCESS;
}

}  // extern "C"
