// The task bar's tray as a process of a running device sees it: notifications go to gwes with
// their icon's pixels, and a tap on one comes back to the process of its sink, which builds the
// notification record there (a record's address means nothing in another process).
#include "ce/shell_notify.h"
#include "gwes/message/dispatch.h"
#include "gwes/message/sent_message.h"
#include "gwes/remote/remote_window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {

using wire::Kind;

namespace {

bool Succeeded(const std::optional<wire::Frame>& reply) {
  if (!reply) return false;
  wire::Reader reader(reply->payload);
  return reader.U32().value_or(0) != 0;
}

}  // namespace

bool RemoteWindowServer::AddToTray(const wire::TrayRecord& record) {
  wire::Writer w;
  w.Tray(record);
  return Succeeded(Call(Kind::kTrayAdd, w));
}

bool RemoteWindowServer::UpdateInTray(std::uint32_t mask, const wire::TrayRecord& record) {
  wire::Writer w;
  w.U32(mask).Tray(record);
  return Succeeded(Call(Kind::kTrayUpdate, w));
}

bool RemoteWindowServer::RemoveFromTray(const std::array<std::uint8_t, 16>& clsid, std::uint32_t id) {
  wire::Writer w;
  w.Clsid(clsid).U32(id);
  return Succeeded(Call(Kind::kTrayRemove, w));
}

std::vector<wire::TrayRecord> RemoteWindowServer::TrayIcons() {
  std::vector<wire::TrayRecord> icons;
  const auto reply = Call(Kind::kTrayList, wire::Writer());
  if (!reply) return icons;
  wire::Reader reader(reply->payload);
  const auto count = reader.U32().value_or(0);
  for (std::uint32_t i = 0; i < count && i < wire::kMaxTrayEntries; ++i) {
    auto record = reader.Tray();
    if (!record) break;
    icons.push_back(std::move(*record));
  }
  return icons;
}

void RemoteWindowServer::TapTrayIcon(DWORD from, const std::array<std::uint8_t, 16>& clsid, std::uint32_t id) {
  wire::Writer w;
  w.U32(from).Clsid(clsid).U32(id);
  Send(Kind::kTrayTap, w);
}

void RemoteWindowServer::DeliverTrayTap(wire::Reader& reader) {
  const auto from = reader.U32(), sink = reader.U32(), id = reader.U32();
  const auto lparam = reader.U64();
  if (reader.Failed()) return;
  std::shared_ptr<ThreadQueue> target;
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(ToHwnd(*sink), false)) target = window->queue;
  }
  if (!target) return;
  // Runs on the sink's thread, as a message sent to it; nobody here waits for it.
  auto sent = std::make_shared<SentMessage>();
  sent->call = [hwnd = ToHwnd(*sink), from = ToHwnd(*from), id = *id, lparam = static_cast<LPARAM>(*lparam)] {
    NMSHN info{};
    info.hdr.hwndFrom = from;
    info.hdr.idFrom = id;
    info.hdr.code = SHNN_SHOW;
    info.lParam = lparam;
    return CallWindowProcOf(hwnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
  };
  target->PushSent(sent);
}

}  // namespace ce::gwes
