// The screen: surfaces and damage from the clients, composition, screenshots, size and
// rotation, and full frames presented by the window in front.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "gwes/screen/compositor.h"
#include "gwes/screen/display_config.h"
#include "gwes/screen/screenshot.h"
#include "ce/window.h"
#include "server_records.h"

namespace ce::gwes::device {

using wire::Kind;

namespace {

constexpr std::uint16_t kScreenBackground = 0x0000;
// Limits each side of a resized screen and of a presented frame; 4096 itself is allowed.
constexpr int kMaxScreenSide = 4096;

}  // namespace

bool DeviceServer::HandleScreen(Connection& connection, wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  switch (frame.kind) {
    case Kind::kSurface: {
      const auto id = reader.U32(), width = reader.U32(), height = reader.U32(), stride = reader.U32();
      // The sizes are unsigned on the wire, so they are bounded before the casts to int below. A
      // surface without a descriptor has nothing to map.
      if (reader.Failed() || !frame.fd || *width > 8192 || *height > 8192 || *stride > 16384) return false;
      const auto it = FindTop(*id);
      // The window may have gone while the frame was on its way; that is no malformed request, so
      // it is ignored and true is returned.
      if (it == z_order_.end() || it->owner != connection.id) return true;
      auto surface = Surface::Map(frame.fd.release(), static_cast<int>(*width), static_cast<int>(*height),
                                  static_cast<int>(*stride), false);
      if (!surface) return false;
      it->surface = std::move(surface);
      DamageTop(*it);
      return true;
    }
    case Kind::kDamage: {
      const auto l = reader.I32(), t = reader.I32(), r = reader.I32(), b = reader.I32();
      if (reader.Failed()) return false;
      // Damage is only noted here and painted at the next ComposeIfDamaged. It is clipped first:
      // on a 240 by 320 screen, {-10, 0, 300, 50} adds {0, 0, 240, 50}.
      damage_.Union(IntersectRects(RECT{*l, *t, *r, *b}, screen_->Bounds()));
      return true;
    }
    case Kind::kSync: {
      // Composing a new image clears the hash, so one is then taken of that image. Without new
      // damage the earlier hash stays, and drawing done between two syncs still shows as a change.
      ComposeIfDamaged();
      // A screen DC is made after a sync: what it draws shows against this image.
      if (!screen_hash_) screen_hash_ = ScreenHash();
      Reply(connection, frame.seq, wire::Writer().U32(0));
      return true;
    }
    case Kind::kScreenDrawn: {
      // If damage was pending, this clears screen_hash_. An empty optional differs from any hash,
      // so the drawing then counts as a frame besides the composed one.
      ComposeIfDamaged();
      // A screen DC released without drawing into it (its size or pixels read) shows nothing new.
      const std::size_t hash = ScreenHash();
      if (screen_hash_ != hash) {
        ++frames_;
        if (on_frame_) on_frame_();
      }
      screen_hash_ = hash;
      return true;
    }
    case Kind::kFrameCount: {
      // Pending damage is composed first so that the count includes it.
      ComposeIfDamaged();
      Reply(connection, frame.seq, wire::Writer().U64(frames_));
      return true;
    }
    case Kind::kScreenshot: {
      const auto path = reader.Text();
      if (!path) return false;
      ComposeIfDamaged();
      bool ok;
      {
        std::lock_guard lock(screen_mutex_);
        ok = WritePng(*screen_, std::filesystem::path(std::string(path->begin(), path->end())));
      }
      Reply(connection, frame.seq, wire::Writer().U32(ok));
      return true;
    }
    case Kind::kResizeScreen: {
      const auto width = reader.U32(), height = reader.U32();
      if (reader.Failed()) return false;
      const bool ok = *width > 0 && *height > 0 && *width <= kMaxScreenSide && *height <= kMaxScreenSide;
      if (ok) ResizeScreen(static_cast<int>(*width), static_cast<int>(*height), connection.id);
      // The descriptor is that of the surface in use after the call: the new one, or the current
      // one if the size did not change. A refused size sends none.
      Reply(connection, frame.seq, wire::Writer().U32(ok), ok ? screen_->SharedFd() : -1);
      return true;
    }
    case Kind::kRotate: {
      const auto orientation = reader.U32();
      if (!orientation) return false;
      // The range is checked first, so an orientation outside it is never written. The size is
      // then read back from the configuration, and requester 0 means that the asking process is
      // told to fit its windows too.
      const bool ok = *orientation <= DMDO_270 && WriteOrientation(*orientation);
      if (ok) {
        const DisplayConfig config = ReadDisplayConfig();
        ResizeScreen(config.Width(), config.Height(), 0);
      }
      Reply(connection, frame.seq, wire::Writer().U32(ok));
      return true;
    }
    case Kind::kPresent: {
      const auto id = reader.U32(), width = reader.U32(), height = reader.U32(), stride = reader.U32();
      const auto l = reader.I32(), t = reader.I32(), r = reader.I32(), b = reader.I32();
      if (reader.Failed() || !frame.fd) return false;
      bool ok = false;
      // Only the owner of the foreground window may present, so a frame from a window behind does
      // not cover the one in front.
      const auto it = FindTop(*id);
      // A frame measured before the screen turned still writes what overlaps it.
      if (it != z_order_.end() && it->owner == connection.id && foreground_ == *id && *width <= kMaxScreenSide &&
          *height <= kMaxScreenSide) {
        const auto frame_surface = Surface::Map(frame.fd.release(), static_cast<int>(*width),
                                                static_cast<int>(*height), static_cast<int>(*stride), false);
        if (frame_surface) {
          // Older damage is painted before the frame goes in; left pending, it would be composed
          // over the new pixels later.
          ComposeIfDamaged();
          // Clipping to the frame's own bounds keeps the copy from reading past its pixels. Source
          // and target corner are the same, so pixel (10, 20) of the frame lands at (10, 20) of
          // the screen.
          const RECT part = IntersectRects(RECT{*l, *t, *r, *b}, frame_surface->Bounds());
          {
            std::lock_guard lock(screen_mutex_);
            screen_->CopyFrom(*frame_surface, part, POINT{part.left, part.top});
            ApplyScreenEffect();
          }
          ++frames_;
          screen_hash_.reset();
          ok = true;
          if (on_frame_) on_frame_();
        }
      }
      if (ok && pace_presents_) {
        // The frame is in; its answer waits for the next 60 Hz slot, which paces the presenter.
        constexpr auto kFrameTime = std::chrono::microseconds(16667);
        const auto now = Clock::now();
        // With the last slot at 100 ms, a present at 105 ms is answered at about 116.7 ms. One at
        // 130 ms is already past that, so its slot is 130 ms and it is answered at once, without
        // making up for the missed slots.
        next_present_slot_ = std::max(now, next_present_slot_ + kFrameTime);
        if (next_present_slot_ > now) {
          // The connection is kept by id, since the client may go before its slot comes.
          paced_answers_.push_back(PacedAnswer{connection.id, frame.seq, next_present_slot_});
          return true;
        }
      }
      Reply(connection, frame.seq, wire::Writer().U32(ok));
      return true;
    }
    default: return false;
  }
}

// Replaces the shared surface, then tells the window clients in two rounds: first the new surface
// to all of them, then the old and new size to all but the requester. So each client has the new
// surface before it is asked to fit its windows.
void DeviceServer::ResizeScreen(int width, int height, ConnectionId requester) {
  const int old_width = screen_->width();
  const int old_height = screen_->height();
  if (width == old_width && height == old_height) return;
  {
    // Other holders of the mutex must not see screen_ while it is swapped, as the old surface is
    // destroyed here.
    std::lock_guard lock(screen_mutex_);
    screen_ = std::make_unique<Surface>(width, height, Surface::Memory::kShared);
  }
  // Damage noted so far is in the old screen's bounds; the new surface has to be painted whole.
  damage_.Clear();
  damage_.Union(screen_->Bounds());
  screen_hash_.reset();
  wire::Writer w;
  w.U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height));
  // Queue can drop a client and so change connections_, which would break a walk over it. The ids
  // are gathered first and each is looked up again before use.
  std::vector<ConnectionId> ids;
  for (const auto& [id, connection] : connections_)
    if (connection->hello && connection->role == wire::Role::kWindows) ids.push_back(id);
  for (ConnectionId id : ids)
    if (Connection* connection = Find(id)) Queue(*connection, Kind::kScreenChanged, 0, w, screen_->SharedFd());
  // Each process fits its own windows to the new screen; the one that asked does so itself.
  wire::Writer resized;
  resized.U32(static_cast<std::uint32_t>(old_width)).U32(static_cast<std::uint32_t>(old_height));
  resized.U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height));
  for (ConnectionId id : ids)
    if (Connection* connection = Find(id); connection && id != requester)
      Queue(*connection, Kind::kDeliverScreenResize, 0, resized);
}

// Does nothing without damage, so handlers can call it freely before they read the image, and
// frames_ grows only when something was painted.
void DeviceServer::ComposeIfDamaged() {
  if (damage_.Empty()) return;
  // A moved or blacked-out image is recomposed whole: no part of it can be kept.
  if (effect_.Active()) damage_.Union(screen_->Bounds());
  // Layers hold plain pointers to the surfaces; z_order_ keeps those alive until the composition
  // is done.
  std::vector<Layer> layers;
  layers.reserve(z_order_.size());
  for (const TopWindow& window : z_order_)
    if (window.record.visible && window.surface) layers.push_back(Layer{RectOf(window.record), window.surface.get()});
  {
    std::lock_guard lock(screen_mutex_);
    // The effect is applied under the same lock as the composition, so a screenshot cannot catch
    // the image between the two.
    ComposeScreen(*screen_, std::move(damage_), layers, kScreenBackground);
    ApplyScreenEffect();
  }
  // damage_ was moved from above, so it is cleared to be surely empty before it is used again.
  damage_.Clear();
  ++frames_;
  screen_hash_.reset();
  if (on_frame_) on_frame_();
}

// Hashes stride times height bytes, padding at the row ends included. It takes screen_mutex_
// itself, so it is called without the lock held.
std::size_t DeviceServer::ScreenHash() {
  std::lock_guard lock(screen_mutex_);
  const std::string_view bytes(reinterpret_cast<const char*>(screen_->Pixels()),
                               static_cast<std::size_t>(screen_->stride()) * static_cast<std::size_t>(screen_->height()));
  return std::hash<std::string_view>{}(bytes);
}


}  // namespace ce::gwes::device
