// The directory of top-level windows: ids, z-order in two bands (topmost first), the foreground
// window, look-ups, and the registered message names.
#include <algorithm>

#include "ce/window.h"
#include "server_records.h"
#include "shell/desktop/desktop_window.h"

namespace ce::gwes::device {

using wire::Kind;

namespace {

// Counted per connection when a window is added; an add past it is ignored without an answer, and
// the connection is kept.
constexpr long kMaxWindowsPerProcess = 4096;

// Only ASCII a to z is folded, so names differing in the case of any other letter stay distinct:
// "Tray_é" becomes "TRAY_é".
std::u16string FoldCase(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return folded;
}

}  // namespace

// A linear scan from the front, giving end() for an unknown id. Any insert into or erase from
// z_order_ invalidates the iterator, so look the window up again afterwards.
std::vector<DeviceServer::TopWindow>::iterator DeviceServer::FindTop(DWORD id) {
  return std::find_if(z_order_.begin(), z_order_.end(), [id](const TopWindow& w) { return w.record.id == id; });
}

DeviceServer::Connection* DeviceServer::OwnerOf(DWORD window) {
  const auto it = FindTop(window);
  return it == z_order_.end() ? nullptr : Find(it->owner);
}

// Keeps every topmost window ahead of the others by inserting at the front of the window's own
// band. With T1, T2, A, B in the list, an ordinary C goes in before A and a topmost T3 before T1.
void DeviceServer::InsertTop(TopWindow window) {
  auto position = z_order_.begin();
  if (!window.record.topmost)
    position = std::find_if(z_order_.begin(), z_order_.end(), [](const TopWindow& w) { return !w.record.topmost; });
  DamageTop(*z_order_.insert(position, std::move(window)));
}

// Hidden windows add nothing. A change to a window's place or visibility needs this before and
// after it, so that both the area it left and the area it now covers are composed again.
void DeviceServer::DamageTop(const TopWindow& window) {
  if (window.record.visible) damage_.Union(RectOf(window.record));
}

// The window that went must already be out of z_order_, or it could be picked again. Only
// foreground_ changes here; the z-order stays as it is.
void DeviceServer::ActivateNext() {
  const auto takes = [](const wire::TopRecord& r) {
    return r.visible && !r.topmost && !(r.style & WS_DISABLED) && !(r.ex_style & WS_EX_NOACTIVATE);
  };
  auto next = std::find_if(z_order_.begin(), z_order_.end(), [&](const TopWindow& w) { return takes(w.record); });
  if (next == z_order_.end())
    next = std::find_if(z_order_.begin(), z_order_.end(), [](const TopWindow& w) {
      return w.record.visible && w.record.class_name == shell::kDesktopClass;
    });
  // Set before the callback runs, and 0 when no window qualifies; the callback runs in that case
  // too.
  foreground_ = next == z_order_.end() ? 0 : next->record.id;
  if (on_foreground_changed_) on_foreground_changed_();
  if (next == z_order_.end()) return;
  Connection* owner = Find(next->owner);
  if (!owner) return;
  wire::Writer w;
  w.U32(next->record.id).U32(WM_ACTIVATE).U64(WA_ACTIVE).U64(0);
  Queue(*owner, Kind::kDeliverPost, 0, w);
}

// The process that made the change tells its own windows; a window of another process that was in
// front learns here that it lost the keys.
void DeviceServer::TellDeactivated(DWORD previous, DWORD next, const Connection& changer) {
  const auto it = FindTop(previous);
  if (it == z_order_.end() || it->owner == changer.id) return;
  Connection* owner = Find(it->owner);
  if (!owner) return;
  wire::Writer w;
  w.U32(previous).U32(WM_ACTIVATE).U64(WA_INACTIVE).U64(next);
  Queue(*owner, Kind::kDeliverPost, 0, w);
}

// Returns false for a payload that does not parse or a kind not handled here. A well-formed
// request that cannot be applied, such as one naming an unknown window, still returns true.
bool DeviceServer::HandleDirectory(Connection& connection, wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  switch (frame.kind) {
    case Kind::kAllocateId: {
      // The step comes before the reply, so the first id given out is 0x10002.
      next_window_id_ += 2;  // even, never reused while the device runs
      wire::Writer w;
      w.U32(next_window_id_);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kAddTop:
    case Kind::kUpdateTop: {
      auto record = reader.Top();
      if (!record) return false;
      // The pid comes from the connection, replacing whatever the client put in the record.
      record->pid = static_cast<std::uint32_t>(connection.pid);
      const auto it = FindTop(record->id);
      if (it == z_order_.end()) {
        if (frame.kind == Kind::kUpdateTop) return true;
        const auto owned = std::count_if(z_order_.begin(), z_order_.end(),
                                         [&](const TopWindow& w) { return w.owner == connection.id; });
        if (owned >= kMaxWindowsPerProcess) return true;
        InsertTop(TopWindow{std::move(*record), connection.id, nullptr});
        return true;
      }
      if (it->owner != connection.id) return true;  // not its window: ignored
      // Must come before the record is overwritten below, while the old title is still there to
      // compare.
      if (it->record.id == foreground_ && it->record.title != record->title && on_foreground_changed_)
        on_foreground_changed_();
      DamageTop(*it);
      // Compared as booleans, so two different nonzero values count as the same band.
      const bool band_changed = (it->record.topmost != 0) != (record->topmost != 0);
      it->record = std::move(*record);
      DamageTop(*it);
      if (band_changed) {
        // Moved out first because erase destroys the element and invalidates the iterator. The
        // window lands at the front of its new band; an update that stays within its band keeps
        // its position.
        TopWindow moved = std::move(*it);
        z_order_.erase(it);
        InsertTop(std::move(moved));
      }
      return true;
    }
    case Kind::kRemoveTop: {
      const auto id = reader.U32();
      if (!id) return false;
      const auto it = FindTop(*id);
      if (it != z_order_.end() && it->owner == connection.id) {
        DamageTop(*it);
        z_order_.erase(it);
        // Runs after the erase, so the search cannot choose the window being removed.
        if (foreground_ == *id) ActivateNext();
      }
      return true;
    }
    case Kind::kPlaceTop: {
      const auto id = reader.U32(), place = reader.U32(), after = reader.U32();
      if (reader.Failed()) return false;
      const auto it = FindTop(*id);
      if (it == z_order_.end()) return true;
      // Taken out before the band's bounds are found, since the erase would invalidate them.
      TopWindow window = std::move(*it);
      z_order_.erase(it);
      const bool topmost = window.record.topmost != 0;
      const auto not_topmost = [](const TopWindow& w) { return !w.record.topmost; };
      const auto band_begin = topmost ? z_order_.begin() : std::find_if(z_order_.begin(), z_order_.end(), not_topmost);
      const auto band_end = topmost ? std::find_if(z_order_.begin(), z_order_.end(), not_topmost) : z_order_.end();
      auto position = band_begin;
      // 1 puts the window at the back of its band and 2 just behind the window `after`; any other
      // value, or an unknown `after`, leaves it at the front.
      if (*place == 1) {
        position = band_end;
      } else if (*place == 2) {
        const auto anchor = FindTop(*after);
        // The clamp keeps the window in its band: with T1, T2, A in the list, placing an ordinary
        // B behind T1 asks for index 1 and gets 2, just before A.
        if (anchor != z_order_.end()) position = std::clamp(anchor + 1, band_begin, band_end);
      }
      DamageTop(*z_order_.insert(position, std::move(window)));
      return true;
    }
    case Kind::kSetForeground: {
      const auto id = reader.U32();
      if (!id) return false;
      // 0 clears the foreground. An unknown id, or the one already in front, changes nothing and
      // calls nobody.
      if ((*id == 0 || FindTop(*id) != z_order_.end()) && foreground_ != *id) {
        const DWORD previous = foreground_;
        foreground_ = *id;
        if (on_foreground_changed_) on_foreground_changed_();
        if (*id != 0) TellDeactivated(previous, *id, connection);
      }
      return true;
    }
    case Kind::kZOrder: {
      wire::Writer w;
      w.U32(static_cast<std::uint32_t>(z_order_.size()));
      for (const TopWindow& window : z_order_) w.U32(window.record.id);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kForeground: {
      wire::Writer w;
      w.U32(foreground_);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kDescribe: {
      const auto id = reader.U32();
      if (!id) return false;
      const auto it = FindTop(*id);
      wire::Writer w;
      // The flag goes first; the record follows only when it is 1.
      w.U32(it != z_order_.end());
      if (it != z_order_.end()) w.Top(it->record);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kList: {
      wire::Writer w;
      w.U32(static_cast<std::uint32_t>(z_order_.size()));
      for (const TopWindow& window : z_order_) w.Top(window.record);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kRegisterName: {
      const auto name = reader.Text();
      if (!name) return false;
      UINT id = 0;
      if (!name->empty()) {
        // A name already registered, in any ASCII case, gets its existing id back; a new one takes
        // the next id from 0xC000 up.
        auto [it, added] = message_names_.try_emplace(FoldCase(*name), next_message_);
        // Once 0xFFFF has been given out, a new name is taken out of the map again and answered
        // with 0, as an empty name is; earlier names still resolve.
        if (added && next_message_ > 0xFFFF) {
          message_names_.erase(it);
        } else {
          if (added) ++next_message_;
          id = it->second;
        }
      }
      wire::Writer w;
      w.U32(id);
      Reply(connection, frame.seq, w);
      return true;
    }
    default: return false;
  }
}


}  // namespace ce::gwes::device
