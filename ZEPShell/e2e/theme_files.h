// Theme files for the end-to-end tests, spelled out byte by byte as the desktop stores them: the
// tests seed a theme on the device before the desktop starts and drive it from there.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/serial/tests/wire_bytes.h"
#include "testing/e2e/headless_device.h"

namespace theme_files {

inline const std::string kProgramFolder = "\\Program Files\\Murrelkin\\Morvix Desktop\\";
inline const std::string kShell = kProgramFolder + "ZEPShell.exe";
inline const std::string kTheme = kProgramFolder + "Themes\\Default Portrait\\";
inline const std::string kSettingsKey = "HKCU\\Software\\Murrelkin\\Morvix Desktop";

inline void PutFile(const std::string& device_path, const Bytes& bytes) {
  const std::filesystem::path path = ce::testing::e2e::HostPath(device_path);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes FileBytes(const std::string& device_path) {
  std::ifstream in(ce::testing::e2e::HostPath(device_path), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The page the desktop last showed, as it keeps it in the settings.
inline std::string LastPage(ce::testing::e2e::HeadlessDevice& device) {
  return device.RegGet(kSettingsKey, "LastPage").value_or("");
}

// The little-endian 32-bit field at `offset` of a file's bytes; -1 past its end.
inline std::int32_t FieldAt(const Bytes& file, std::size_t offset) {
  if (file.size() < offset + 4) return -1;
  return static_cast<std::int32_t>(file[offset] | file[offset + 1] << 8 | file[offset + 2] << 16 |
                                   file[offset + 3] << 24);
}

// The author-mode byte of the theme's "defaults.dat", after the length word and the first page's
// name; -1 when the file is shorter.
inline int AuthorModeStored() {
  const Bytes file = FileBytes(kTheme + "defaults.dat");
  const std::int32_t units = FieldAt(file, 4);
  if (units < 0) return -1;
  const std::size_t at = 8 + 2 * static_cast<std::size_t>(units);
  return file.size() > at ? file[at] : -1;
}

inline void PutScript(const std::string& device_path, const std::string& lines) {
  PutFile(device_path, Bytes(lines.begin(), lines.end()));
}

inline Bytes Byte(std::uint8_t value) { return {value}; }
inline Bytes Framed(const Bytes& payload) { return Concat({Int32(static_cast<std::uint32_t>(payload.size())), payload}); }

inline Bytes FontBytes(std::uint32_t size, std::uint32_t color) {
  return Concat({Int32(size), Int32(0), Int32(color), Int32(0), WireString("Tahoma")});
}

// "defaults.dat" of a theme that set nothing but its first page and author mode.
inline Bytes DefaultsFile(const std::string& firstPage, std::uint8_t authorMode = 0) {
  const Bytes tabs = Concat({WireString(""), WireString(""), WireString(""), FontBytes(6, 0), FontBytes(12, 0xFFFFFF), Int32(0)});
  return Framed(Concat({WireString(firstPage), Byte(authorMode), Int32(0), Byte(1), Byte(0), Byte(0), Int32(1), tabs, Int32(7),
                        Byte(0)}));
}

struct PageSetup {
  std::uint32_t dpadMode = 0;
  bool softKeys = false;
  bool slide = false;
  std::string previous{};
  std::string next{};
  std::uint32_t wallpaperColour = 0;  // the page's solid wallpaper colour (a COLORREF)
  // The rest of the page's wallpaper: picture or folder, kind, gradient's end colour, slideshow
  // minutes.
  std::string wallpaperPath{};
  std::uint32_t wallpaperKind = 0;
  std::uint32_t wallpaperColour2 = 0;
  std::uint32_t slideshowMinutes = 10;
  // The Today plugins the page shows.
  std::vector<std::string> plugins{};
};

inline Bytes WireStringList(const std::vector<std::string>& list) {
  Bytes out = Int32(static_cast<std::uint32_t>(list.size()));
  for (const std::string& text : list) out = Concat({out, WireString(text)});
  return out;
}

inline Bytes PageFile(const PageSetup& p) {
  return Framed(Concat({WireString(p.wallpaperPath), Int32(p.wallpaperKind), WireStringList(p.plugins), Byte(1), Byte(0),
                        Int32(p.wallpaperColour), Int32(p.wallpaperColour2),
                        Int32(p.dpadMode), Byte(1),
                        Byte(p.softKeys ? 1 : 0), WireString(p.softKeys ? "Left" : ""), WireString(p.softKeys ? "Right" : ""),
                        Int32(0), Byte(0), Byte(0), Byte(p.slide ? 1 : 0), Byte(0), WireString(p.previous),
                        WireString(p.next), Int32(p.slideshowMinutes)}));
}

// A tenth of a second of silence, 16-bit mono at 8 kHz.
inline Bytes SilentWave() {
  const std::uint32_t data = 1600;
  const auto text = [](const char* t) { return Bytes(t, t + 4); };
  return Concat({text("RIFF"), Int32(36 + data), text("WAVE"), text("fmt "), Int32(16), Bytes{1, 0, 1, 0}, Int32(8000),
                 Int32(16000), Bytes{2, 0, 16, 0}, text("data"), Int32(data), Bytes(data, 0)});
}

// A picture of one colour, a 24-bit bitmap file, each row padded to four bytes.
inline Bytes SolidBitmap(COLORREF color, std::uint32_t width, std::uint32_t height) {
  const std::uint32_t stride = (width * 3 + 3) & ~3u;
  const std::uint32_t pixels = stride * height;
  Bytes bytes = Concat({Bytes{'B', 'M'}, Int32(54 + pixels), Int32(0), Int32(54), Int32(40), Int32(width), Int32(height),
                        Bytes{1, 0, 24, 0}, Int32(0), Int32(pixels), Int32(2835), Int32(2835), Int32(0), Int32(0)});
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      bytes.push_back(GetBValue(color));
      bytes.push_back(GetGValue(color));
      bytes.push_back(GetRValue(color));
    }
    bytes.resize(bytes.size() + stride - width * 3, 0);
  }
  return bytes;
}

// A 40 x 40 picture of one colour.
inline Bytes SolidBitmap(COLORREF color) { return SolidBitmap(color, 40, 40); }

// A button at (left, top) of the page, unlabelled: without a picture the grey 32-pixel placeholder.
// A button of ButtonFile without a picture, shown at (left, top) of the screen: the placeholder's
// grey fills the 32-pixel square on the dark page; the page around it is dark.
inline bool ShowsButtonAt(const ce::testing::e2e::Image& shot, int left, int top) {
  const auto lightness = [&](int x, int y) {
    const COLORREF c = shot.At(x, y);
    return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
  };
  const auto grey = [&](int x, int y) { return lightness(x, y) >= 64; };
  return grey(left + 2, top + 2) && grey(left + 29, top + 29) && grey(left + 16, top + 16) && lightness(left - 4, top + 16) < 32;
}

inline Bytes ButtonFile(int left, int top, const std::string& picture = "") {
  const Bytes payload = Concat({Int32(left), Int32(top), Int32(left + 32), Int32(top + 32), Int32(0), WireString(picture),
                                WireString(""), Int32(0), Byte(0), WireString(""), Int32(8), Int32(0), Int32(0xFFFFFF),
                                Int32(0), WireString("Tahoma"), Int32(3), Byte(0)});
  return Concat({Int32(9), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// A clock's ".item" file, written field by field as theme files keep it: red hour and green minute
// hands three pixels wide, white Tahoma 12 for a digital face.
struct ClockRecord {
  int left = 0, top = 0;
  std::uint32_t kind = 0;
  std::int32_t zone = -1;
  std::string face;
  bool twelveHour = true;
};

inline Bytes ClockItem(const ClockRecord& c) {
  const Bytes payload = Concat({
      Int32(static_cast<std::uint32_t>(c.left)), Int32(static_cast<std::uint32_t>(c.top)),
      Int32(static_cast<std::uint32_t>(c.left)), Int32(static_cast<std::uint32_t>(c.top)), Int32(0),
      WireString(c.face), Int32(c.kind), Int32(static_cast<std::uint32_t>(c.zone)),
      Int32(RGB(255, 0, 0)), Int32(RGB(0, 255, 0)), Int32(3), Int32(3),
      Int32(0),                                                   // radius: half the face
      Byte(1), Byte(c.twelveHour ? 1 : 0), Byte(0), Byte(0),      // leading zero, 12-hour, AM/PM, faded
      Int32(12), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
      Int32(0x808080), Int32(0),                                  // faded colour, left aligned
      WireString(""), Byte(0), WireString(""), WireString(""),
      Int32(0), Int32(0), Int32(0), Int32(0),
  });
  return Concat({Int32(6), Framed(payload)});
}

// A custom text's ".item" file at (left, top): its z-order, the alignment (0 left, 1 centre),
// white bold Tahoma 10, the typed text.
inline Bytes TextItemFile(int left, int top, std::uint32_t z, std::uint32_t alignment, const std::string& text) {
  const auto at = [](int v) { return Int32(static_cast<std::uint32_t>(v)); };
  return Concat({Int32(3), Framed(Concat({at(left), at(top), at(left), at(top), Int32(z), Int32(alignment), Int32(10),
                                          Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
                                          WireString(text)}))});
}

// A weather icon of the large set at (left, top) of the page: the weather now (day 0) or of a
// forecast day, of a city of the list.
inline Bytes WeatherIconItem(int left, int top, std::uint32_t day, std::uint32_t city) {
  const Bytes payload = Concat({Int32(static_cast<std::uint32_t>(left)), Int32(static_cast<std::uint32_t>(top)),
                                Int32(static_cast<std::uint32_t>(left)), Int32(static_cast<std::uint32_t>(top)),
                                Int32(0), Int32(day), Int32(city), Int32(0)});
  return Concat({Int32(12), Framed(payload)});
}

// A month calendar's ".item" file, written field by field as theme files keep it: a bold Tahoma 8
// in the day colour, gridlines on, two pixels on each side of a number and one above and below.
struct CalendarRecord {
  int left = 0, top = 0;
  std::uint32_t firstDayOfWeek = 0;
  std::int32_t monthOffset = 0;
  bool month = true, year = true;
  std::string background = "[Path]\\marker.bmp";
  COLORREF day = RGB(0, 255, 0);
  COLORREF today = RGB(255, 0, 0);
  COLORREF weekend = RGB(0, 0, 255);
  std::string name{};
};

inline Bytes CalendarItem(const CalendarRecord& c) {
  const auto at = [](int v) { return Int32(static_cast<std::uint32_t>(v)); };
  const Bytes payload = Concat({
      at(c.left), at(c.top), at(c.left), at(c.top), Int32(0),
      Int32(8), Int32(1), Int32(c.day), Int32(0), WireString("Tahoma"),
      Int32(c.today), Int32(c.firstDayOfWeek), WireString(c.background), WireString(""),
      Int32(c.weekend), Int32(static_cast<std::uint32_t>(c.monthOffset)), Byte(c.month ? 1 : 0),
      WireString(c.name), Byte(1), Int32(1), Int32(2), Byte(c.year ? 1 : 0),
  });
  return Concat({Int32(10), Framed(payload)});
}

// An agenda of a fixed size, no title decoration, appointments in the first layout (time,
// subject, location each on its own line) for three days, each kind of text in a colour of its
// own; completing a task asks first.
struct AgendaRecord {
  int left = 10, top = 100, right = 310, bottom = 500;
  COLORREF titleInk = RGB(255, 255, 0);
  COLORREF timeInk = RGB(255, 0, 0);
  COLORREF subjectInk = RGB(0, 255, 0);
  COLORREF locationInk = RGB(0, 0, 255);
  COLORREF overdueInk = RGB(255, 0, 255);
  bool appointments = true;
  bool tasks = false;
  std::string upArrow{};
  std::string downArrow{};
  std::string name = "Work";
};

inline Bytes AgendaFile(const AgendaRecord& a) {
  const auto at = [](int v) { return Int32(static_cast<std::uint32_t>(v)); };
  const Bytes payload = Concat({
      at(a.left), at(a.top), at(a.right), at(a.bottom), Int32(0),
      FontBytes(8, a.timeInk), FontBytes(8, a.subjectInk), FontBytes(8, a.locationInk),
      Int32(2),                     // no decoration
      Int32(0),                     // first layout
      Int32(3),                     // three days
      Byte(0), Int32(0xFFFFFF),
      Byte(0), at(a.right - a.left), at(a.bottom - a.top),  // fixed size
      FontBytes(8, a.titleInk),
      Byte(1), Byte(1), Byte(a.tasks ? 1 : 0), Byte(0),
      WireString(""), WireString(""), WireString(""), WireString(a.upArrow), WireString(a.downArrow),
      FontBytes(8, 0xFFFFFF), FontBytes(8, a.overdueInk), WireString(""),
      Byte(1), Byte(1), Byte(0),
      WireString(a.name), Int32(0), Byte(1), Byte(a.appointments ? 1 : 0), Byte(1),
  });
  return Concat({Int32(14), Framed(payload)});
}

// An image widget; a width and height of 0 take the picture's own size.
struct ImageRecord {
  int left = 0, top = 0;
  std::string source;
  std::string name;
  int width = 0, height = 0;
  bool fits = true;
  bool stretch = false;
  bool keep = true;
  bool passTaps = false;
};

inline Bytes ImageFile(const ImageRecord& i) {
  const Bytes payload = Concat({Int32(i.left), Int32(i.top), Int32(i.left), Int32(i.top), Int32(0), WireString(i.source),
                                WireString(""), Int32(i.width), Int32(i.height), Int32(0), WireString(i.name),
                                Byte(i.fits ? 1 : 0), Byte(i.stretch ? 1 : 0), Byte(i.keep ? 1 : 0), Byte(0),
                                Byte(i.passTaps ? 1 : 0)});
  return Concat({Int32(15), Framed(payload)});
}

}  // namespace theme_files
