// ImageObj: a named widget that shows one picture: a file, a contact's picture ("oid://" and its
// object id) or a web picture ("http://"), downloaded into the theme's cache on a worker thread.
// The picture shows at its own size or in a box, stretched or scaled keeping its proportions, and
// may be reloaded every few seconds. Taps and holds run its script; it may let taps through to
// what lies beneath.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "engine/items/image_item.h"
#include "engine/items/scriptable.h"
#include "foundation/images/dib_image.h"

class ImageObj final : public ImageItem, public Scriptable {
 public:
  ImageObj();
  ~ImageObj() override;

  bool HandlesHold(int x, int y) override;
  void Draw(Surface* surface) override;
  // The item fields, then source, an empty reserved string, width, height, interval, name and the
  // flags fits image, stretch, keep aspect, periodic and send tap under; the script to its file.
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;

  std::u16string GetName() const override { return name; }
  void SetImage(const DibImage& image) override;
  void SetPath(const std::u16string& path, bool save) override;
  bool PassesTaps() const override { return sendTapUnder; }

  // Restarts the refresh timer and loads the picture of the load source; a web picture is
  // downloaded (once the item has a file number) and shows when the download ends.
  void LoadImage();
  // The item takes the picture's size, or the box's.
  void Resize();
  // Deletes the web picture cached for the item, so the next load downloads it again.
  void DeleteCacheFile();
  // Whether a download runs for the item.
  bool Downloading() const { return downloading_; }

  std::u16string source;
  std::u16string cachePath;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t interval = 0;
  std::u16string name;
  bool fitsImage = true;
  bool stretch = false;
  bool keepAspect = true;
  bool periodic = false;
  bool unloaded = false;
  bool sendTapUnder = false;
  std::u16string loadSource;
  DibImage picture;

 private:
  static void CALLBACK OnRefreshTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
  void StartTimer(std::int64_t milliseconds);
  void StopTimer();
  void StartDownload();
  void FinishDownload();
  void LoadFromCache();
  // Repaints where the item was and, after `change`, where it is.
  template <class Change>
  void Repaint(Change change);

  bool timerRunning_ = false;
  bool downloading_ = false;
};
