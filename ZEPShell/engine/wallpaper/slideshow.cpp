#include "engine/wallpaper/slideshow.h"

#include "foundation/dates/date_value.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/images/dib_image.h"
#include "foundation/registry/registry.h"

namespace {

inline constexpr const char16_t* kSettingsKey = u"Software\\Murrelkin\\Morvix Desktop";
inline constexpr const char16_t* kShownValue = u"SlideShow";
inline constexpr int kMinutesPerDay = 1440;
inline constexpr const char16_t* kPictureExtensions[] = {u"png", u"jpg", u"bmp", u"gif"};

bool IsPictureName(const std::u16string& name) {
  const std::size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  const std::u16string_view extension = std::u16string_view(name).substr(dot + 1);
  for (const char16_t* accepted : kPictureExtensions) {
    if (extension == accepted) return true;
  }
  return false;
}

struct FindHandle {
  HANDLE handle;
  ~FindHandle() {
    if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
  }
};

}  // namespace

double SlideShow::IntervalInDays(int minutes) {
  const int days = minutes / kMinutesPerDay;
  return days + EncodeTime(minutes / 60 - days * 24, minutes % 60, 0, 0);
}

void SlideShow::Clear() {
  entries_.clear();
  current_ = 0;
}

void SlideShow::Load(const std::u16string& folder) {
  Clear();
  const std::u16string base = AddBackslash(folder);
  const std::u16string pattern = base + u"*.*";
  WIN32_FIND_DATA found{};
  const FindHandle search{FindFirstFile(pattern.c_str(), &found)};
  if (search.handle != INVALID_HANDLE_VALUE) {
    do {
      const std::u16string name(found.cFileName);
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsPictureName(name)) entries_.push_back(base + name);
    } while (FindNextFile(search.handle, &found));
  }
  CRegistry settings;
  settings.root = HKEY_CURRENT_USER;
  settings.Open(kSettingsKey, true);
  std::u16string shown;
  settings.ReadStringDef(kShownValue, shown, u"");
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (_wcsicmp(entries_[i].c_str(), shown.c_str()) == 0) {
      current_ = i;
      break;
    }
  }
}

void SlideShow::Show(HDC dc, int width, int height, int clientWidth, int clientHeight) {
  DibImage picture;
  bool loaded = false;
  for (std::size_t tried = 0; tried < entries_.size() && !loaded; ++tried) {
    const std::size_t i = (current_ + tried) % entries_.size();
    if (FileExists(entries_[i]) && picture.Load(entries_[i].c_str())) {
      current_ = i;
      loaded = true;
    }
  }
  if (!entries_.empty()) {
    CRegistry settings;
    settings.root = HKEY_CURRENT_USER;
    if (settings.Open(kSettingsKey, true)) settings.WriteString(kShownValue, entries_[current_]);
  }
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (loaded) {
    picture.Draw(dc, (clientWidth - picture.Width()) / 2, (clientHeight - picture.Height()) / 2, true);
  }
}

void SlideShow::StartInterval(int minutes, double now) {
  interval_ = IntervalInDays(minutes);
  lastChange_ = now;
}

bool SlideShow::Advance() {
  if (entries_.empty()) return false;
  const std::size_t from = current_;
  for (std::size_t step = 1; step < entries_.size(); ++step) {
    const std::size_t i = (from + step) % entries_.size();
    if (FileExists(entries_[i])) {
      current_ = i;
      return true;
    }
  }
  return false;
}
