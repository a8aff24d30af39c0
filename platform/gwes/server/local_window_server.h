// The window server of a process without the device server: its own windows only, composited into
// a private screen image.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "gwes/server/window_server.h"

namespace ce::gwes {

// Public methods that touch the window list or damage take mutex_ themselves. It is not recursive,
// so they must not call one another while holding it; shared work belongs in the Locked helpers.
class LocalWindowServer final : public WindowServer {
 public:
  LocalWindowServer(int screen_width, int screen_height);

  DWORD AllocateWindowId() override;
  void ReleaseWindowId(DWORD id) override;

  void AddTopLevel(DWORD id, const TopLevelState& state) override;
  void RemoveTopLevel(DWORD id) override;
  void UpdateTopLevel(DWORD id, const TopLevelState& state) override;
  void PlaceTopLevel(DWORD id, ZPlace place, DWORD after) override;
  std::vector<DWORD> TopLevelZOrder() override;
  DWORD Foreground() override;
  // This server knows no windows of other processes, so remote queries come back empty and
  // broadcasts to them do nothing.
  std::optional<WindowInfo> DescribeRemote(DWORD) override { return std::nullopt; }
  std::vector<WindowInfo> ListRemote() override { return {}; }
  void SetForeground(DWORD id) override;

  bool PostToRemote(DWORD id, UINT msg, WPARAM wp, LPARAM lp) override;
  std::optional<LRESULT> SendToRemote(DWORD id, UINT msg, WPARAM wp, LPARAM lp,
                                      DWORD timeout_ms) override;
  void SendToRemoteAll(const std::vector<DWORD>&, UINT, WPARAM, LPARAM, DWORD) override {}

  UINT RegisterMessageName(std::u16string_view name) override;

  std::shared_ptr<Surface> CreateSurface(DWORD id, int width, int height) override;
  void Damage(const RECT& rect) override;
  void Damage(const Region& region) override;
  void Compose() override;
  SIZE ScreenSize() override;
  void ResizeScreen(int width, int height) override;
  void ReadScreen(const RECT& rect, Surface& target) override;
  Surface& ScreenImage() override;
  void ScreenDrawn() override {}

  void InjectKey(BYTE vk, BYTE scan, DWORD flags) override;
  void InjectPointer(DWORD flags, POINT screen_point) override;
  void SetPenCapture(DWORD) override {}

 private:
  // Holds its own copy of the state, so a change to a window reaches composition only through
  // UpdateTopLevel.
  struct Entry {
    DWORD id;
    TopLevelState state;
  };
  // Gives end() for an unknown id; the iterator is good only until the next insertion or removal.
  std::vector<Entry>::iterator FindLocked(DWORD id);
  void DamageEntryLocked(const Entry& entry);
  void ComposeLocked();

  std::mutex mutex_;
  // Raised by 2 before use, so the first id handed out is 0x10002.
  DWORD next_id_ = 0x10000;
  std::vector<Entry> z_order_;  // topmost first
  DWORD foreground_ = kNoWindow;
  // Keys are case-folded names, so lookups must fold first.
  std::map<std::u16string, UINT> message_names_;
  // The next id to give out; 0x10000 means that none is left.
  UINT next_message_ = 0xC000;
  Surface screen_;
  // Screen area awaiting redrawing. It may reach past the screen's edges, since ComposeScreen
  // clips it.
  Region damage_;
};

}  // namespace ce::gwes
