/*
 * Shows a picture from the web, a contact or a file, and can refresh it on a timer. OnLoaded,
 * SetPath, Reload and the timer all lead to LoadImage, which picks the kind of source; a web
 * picture comes from its cache file first and again once a download ends. `source` is what gets
 * saved, while `loadSource` is what is shown now and may differ. Timers and downloads can outlast
 * the item, so their callbacks are checked before they touch it.
 */
#include "items/image/image_obj.h"

#include <algorithm>
#include <thread>
#include <unordered_set>

#include "engine/items/container.h"
#include "engine/items/contact_picture.h"
#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/record_limits.h"
#include "engine/serial/serializer.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/surfaces/surface.h"
#include "foundation/text/decimal_text.h"
#include "items/image/web_image_cache.h"

namespace {

constexpr std::u16string_view kContactScheme = u"oid://";
constexpr char16_t kContactFallback[] = u"grid_contact.png";
// How often a web picture of an item not yet saved looks again for its file number.
constexpr std::int64_t kUnsavedRetryMs = 2000;
// The longest period a timer takes.
constexpr std::int64_t kLongestPeriodMs = 0x7FFFFFFF;

// The image widgets alive, which their timers' callbacks look for: a timer's id is its item.
std::unordered_set<const ImageObj*>& LiveImages() {
  static std::unordered_set<const ImageObj*> live;
  return live;
}

}  // namespace

ImageObj::ImageObj() { LiveImages().insert(this); }

ImageObj::~ImageObj() {
  StopTimer();
  LiveImages().erase(this);
}

bool ImageObj::HandlesHold(int, int) { return true; }

// The order of these calls is the record's layout, so moving one would misread files already
// saved.
void ImageObj::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeString(source);
  // Holds the place of a string in the record: what is read is dropped, and an empty one is
  // written.
  std::u16string reserved;
  serializer->SerializeString(reserved);
  SerializeCoordinate(*serializer, width);
  SerializeCoordinate(*serializer, height);
  serializer->SerializeInt(interval);
  serializer->SerializeString(name);
  serializer->SerializeBool(fitsImage);
  serializer->SerializeBool(stretch);
  serializer->SerializeBool(keepAspect);
  serializer->SerializeBool(periodic);
  serializer->SerializeBool(sendTapUnder);
  SerializeItemScript(script, serializer, *this);
}

void ImageObj::OnLoaded() {
  loadSource = source;
  LoadImage();
}

// Invalidates before and after because the change may resize the item: the first call covers the
// old area, the second the new. When a picture shrinks from 100 to 40 pixels, only the first
// reaches the strip left over.
template <class Change>
void ImageObj::Repaint(Change change) {
  Invalidate();
  change();
  Invalidate();
}

void ImageObj::Resize() {
  rect.right = rect.left + (fitsImage ? picture.Width() : width);
  rect.bottom = rect.top + (fitsImage ? picture.Height() : height);
}

void ImageObj::StartTimer(std::int64_t milliseconds) {
  const HWND window = GetMainWindow();
  if (!window) return;
  // The clamp comes before the cast, so a long interval becomes the longest period instead of
  // wrapping to a short one.
  const UINT period = static_cast<UINT>(std::clamp<std::int64_t>(milliseconds, 1, kLongestPeriodMs));
  timerRunning_ = SetTimer(window, reinterpret_cast<UINT_PTR>(this), period, OnRefreshTimer) != 0;
}

void ImageObj::StopTimer() {
  if (!timerRunning_) return;
  timerRunning_ = false;
  if (const HWND window = GetMainWindow()) KillTimer(window, reinterpret_cast<UINT_PTR>(this));
}

void CALLBACK ImageObj::OnRefreshTimer(HWND window, UINT, UINT_PTR id, DWORD) {
  auto* image = reinterpret_cast<ImageObj*>(id);
  // KillTimer does not remove timer messages already queued, so one can arrive after its item is
  // gone. The pointer is only compared until it is found in the set.
  if (!LiveImages().contains(image)) {
    KillTimer(window, id);
    return;
  }
  if (image->unloaded) {
    image->StopTimer();
    return;
  }
  image->LoadImage();
}

void ImageObj::LoadImage() {
  StopTimer();
  const bool web = IsWebSource(loadSource);
  // The cache path is built from the file number, which an unsaved item lacks, so the load is put
  // off and tried again.
  if (web && fileNumber < 0) {
    StartTimer(kUnsavedRetryMs);
    return;
  }
  // Widened before multiplying: 3,000,000 seconds make 3,000,000,000 ms, too many for a 32-bit
  // int.
  if (periodic && interval >= 1) StartTimer(static_cast<std::int64_t>(interval) * 1000);
  Repaint([this, web] {
    if (web) {
      if (cachePath.empty()) cachePath = WebCachePath(AddBackslash(GetThemeFolder()), fileNumber, loadSource);
      // A picture already shown is kept during a refresh, so the item does not go blank while the
      // download runs.
      if (!picture.IsLoaded()) LoadFromCache();
      StartDownload();
    } else if (loadSource.starts_with(kContactScheme)) {
      picture.Free();
      const std::int32_t oid = ParseDecimal(std::u16string_view(loadSource).substr(kContactScheme.size()));
      if (const HBITMAP bitmap = LoadContactPicture(oid)) {
        picture.CopyBitmap(bitmap);
        DeleteObject(bitmap);
      } else {
        picture.Load((GetAppFolder() + kContactFallback).c_str(), 1.0, false);
      }
    } else {
      picture.Free();
      if (!loadSource.empty()) picture.Load(loadSource.c_str(), 1.0, false);
    }
    Resize();
  });
}

void ImageObj::LoadFromCache() {
  DibImage fresh;
  // Loads into a separate image, so that when both tries fail the old picture stays.
  if (fresh.Load(cachePath.c_str(), 1.0, false) || fresh.Load(cachePath.c_str(), 1.0, false)) picture = fresh;
}

void ImageObj::StartDownload() {
  if (downloading_) return;
  downloading_ = true;
  CreateFolderPath(GetParentFolder(cachePath));
  // The thread only downloads; the picture is swapped on the UI thread, and not at all for an
  // item deleted or unloaded meanwhile.
  std::function<void()> finished = OnUiThread([this] { FinishDownload(); });
  // The thread works on copies of the address and path, never on members that may change or vanish
  // meanwhile.
  std::thread([url = loadSource, path = cachePath, finished = std::move(finished)] {
    DownloadToCache(url, path);
    finished();
  }).detach();
}

void ImageObj::FinishDownload() {
  // Cleared even for an unloaded item, or Reload could never start another download.
  downloading_ = false;
  if (unloaded) return;
  Repaint([this] {
    LoadFromCache();
    Resize();
  });
}

void ImageObj::DeleteCacheFile() {
  // Only a web picture with a file number has a cache file; a contact's or the user's own file is
  // left alone.
  if (!IsWebSource(loadSource) || fileNumber < 0) return;
  const std::u16string path =
      cachePath.empty() ? WebCachePath(AddBackslash(GetThemeFolder()), fileNumber, loadSource) : cachePath;
  DeleteFile(path.c_str());
}

void ImageObj::Draw(Surface* surface) {
  if (!surface || !picture.IsLoaded()) return;
  const int pw = picture.Width();
  const int ph = picture.Height();
  if (!stretch || fitsImage) {
    picture.Draw(surface->dc, rect.left, rect.top, true);
    return;
  }
  if (!keepAspect) {
    picture.DrawStretched(surface->dc, rect.left, rect.top, width, height, 0, 0, pw, ph, true);
    return;
  }
  int drawnWidth = width;
  int drawnHeight = height;
  // Fits the longer side and centres the rest. A 40 x 80 picture in a 100 x 60 item is drawn 40 *
  // 60 / 80 = 30 wide and 60 high, starting (100 - 30) / 2 = 35 from the left.
  if (ph > pw) {
    drawnWidth = static_cast<int>(static_cast<std::int64_t>(pw) * height / ph);
  } else {
    drawnHeight = static_cast<int>(static_cast<std::int64_t>(ph) * width / pw);
  }
  const int x = rect.left + (rect.right - rect.left - drawnWidth) / 2;
  const int y = rect.top + (rect.bottom - rect.top - drawnHeight) / 2;
  picture.DrawStretched(surface->dc, x, y, drawnWidth, drawnHeight, 0, 0, pw, ph, true);
}

void ImageObj::Unload() {
  StopTimer();
  picture.Free();
  // Makes a later timer tick or finished download leave the picture alone until Reload.
  unloaded = true;
}

void ImageObj::Reload() {
  if (!unloaded) return;
  unloaded = false;
  LoadImage();
}

void ImageObj::OnTap(int x, int y) { Host().RunScript(x, y, script, this, u""); }

void ImageObj::OnHold(int x, int y) { Host().RunScript(x, y, script, this, kEventOnHold); }

// Leaves `loadSource` as it was, so the next LoadImage goes by the old source again.
void ImageObj::SetImage(const DibImage& image) {
  Repaint([this, &image] {
    picture = image;
    Resize();
  });
}

void ImageObj::SetPath(const std::u16string& path, bool save) {
  loadSource = path;
  // The path belongs to the previous source; kept, it would send the new address to the old cache
  // file.
  cachePath.clear();
  if (save) {
    source = path;
    if (owner) owner->SaveItem(this);
  }
  LoadImage();
}
