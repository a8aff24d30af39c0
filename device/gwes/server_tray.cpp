// The task bar's tray: the notifications that programs of any process put straight into the bar,
// each with its icon's pixels (an icon handle means nothing outside its process). Any process may
// change or remove one; they go with the process that added them. A tap on an icon is handed to
// the process of the notification's sink, which tells its window.
#include <algorithm>

#include "server_records.h"

namespace ce::gwes::device {

using wire::Kind;

namespace {

// The parts of a notification the tray keeps that an update can change.
constexpr std::uint32_t kUpdatePriority = 0x1;
constexpr std::uint32_t kUpdateDuration = 0x2;
constexpr std::uint32_t kUpdateIcon = 0x4;

}  // namespace

void DeviceServer::DropTray(ConnectionId id) {
  if (std::erase_if(tray_, [id](const TrayEntry& entry) { return entry.owner == id; }) && on_tray_changed_)
    on_tray_changed_();
}

bool DeviceServer::HandleTray(Connection& connection, wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  const auto find = [this](const std::array<std::uint8_t, 16>& clsid, std::uint32_t id) {
    return std::find_if(tray_.begin(), tray_.end(),
                        [&](const TrayEntry& entry) { return entry.record.clsid == clsid && entry.record.id == id; });
  };
  const auto changed = [this] {
    if (on_tray_changed_) on_tray_changed_();
  };
  switch (frame.kind) {
    case Kind::kTrayAdd: {
      auto record = reader.Tray();
      if (reader.Failed()) return false;
      const bool fits = tray_.size() < wire::kMaxTrayEntries && find(record->clsid, record->id) == tray_.end();
      if (fits) tray_.insert(tray_.begin(), TrayEntry{connection.id, std::move(*record)});
      Reply(connection, frame.seq, wire::Writer().U32(fits ? 1 : 0));
      if (fits) changed();
      return true;
    }
    case Kind::kTrayUpdate: {
      const auto mask = reader.U32();
      auto record = reader.Tray();
      if (reader.Failed()) return false;
      const auto entry = find(record->clsid, record->id);
      if (entry != tray_.end()) {
        if (*mask & kUpdatePriority) entry->record.priority = record->priority;
        if (*mask & kUpdateDuration) entry->record.duration = record->duration;
        if (*mask & kUpdateIcon) {
          entry->record.side = record->side;
          entry->record.icon = std::move(record->icon);
        }
      }
      Reply(connection, frame.seq, wire::Writer().U32(entry != tray_.end() ? 1 : 0));
      if (entry != tray_.end() && (*mask & kUpdateIcon)) changed();
      return true;
    }
    case Kind::kTrayRemove: {
      const auto clsid = reader.Clsid();
      const auto id = reader.U32();
      if (reader.Failed()) return false;
      const auto entry = find(*clsid, *id);
      const bool found = entry != tray_.end();
      if (found) tray_.erase(entry);
      Reply(connection, frame.seq, wire::Writer().U32(found ? 1 : 0));
      if (found) changed();
      return true;
    }
    case Kind::kTrayList: {
      wire::Writer w;
      w.U32(static_cast<std::uint32_t>(tray_.size()));
      for (const TrayEntry& entry : tray_) w.Tray(entry.record);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kTrayTap: {
      const auto from = reader.U32();
      const auto clsid = reader.Clsid();
      const auto id = reader.U32();
      if (reader.Failed()) return false;
      const auto entry = find(*clsid, *id);
      if (entry == tray_.end()) return true;
      // A sink that is not a top-level window is looked for in the process that added the icon.
      Connection* sink_owner = OwnerOf(entry->record.sink);
      if (!sink_owner) sink_owner = Find(entry->owner);
      if (sink_owner) {
        wire::Writer w;
        w.U32(*from).U32(entry->record.sink).U32(entry->record.id).U64(entry->record.lparam);
        Queue(*sink_owner, Kind::kTrayTapped, 0, w);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace ce::gwes::device
