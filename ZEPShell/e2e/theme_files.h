// Theme files for the end-to-end tests, spelled out byte by byte as the desktop stores them: the
// tests seed a theme on the device before the desktop starts and drive it from there.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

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
};

inline Bytes PageFile(const PageSetup& p) {
  return Framed(Concat({WireString(p.wallpaperPath), Int32(p.wallpaperKind), Int32(0), Byte(1), Byte(0),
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

// A 40 x 40 picture of one colour, a 24-bit bitmap file.
inline Bytes SolidBitmap(COLORREF color) {
  constexpr std::uint32_t side = 40;
  constexpr std::uint32_t pixels = side * side * 3;
  Bytes bytes = Concat({Bytes{'B', 'M'}, Int32(54 + pixels), Int32(0), Int32(54), Int32(40), Int32(side), Int32(side),
                        Bytes{1, 0, 24, 0}, Int32(0), Int32(pixels), Int32(2835), Int32(2835), Int32(0), Int32(0)});
  for (std::uint32_t i = 0; i < side * side; ++i) {
    bytes.push_back(GetBValue(color));
    bytes.push_back(GetGValue(color));
    bytes.push_back(GetRValue(color));
  }
  return bytes;
}

// A button at (left, top) of the page, unlabelled: without a picture the grey 32-pixel placeholder.
inline Bytes ButtonFile(int left, int top, const std::string& picture = "") {
  const Bytes payload = Concat({Int32(left), Int32(top), Int32(left + 32), Int32(top + 32), Int32(0), WireString(picture),
                                WireString(""), Int32(0), Byte(0), WireString(""), Int32(8), Int32(0), Int32(0xFFFFFF),
                                Int32(0), WireString("Tahoma"), Int32(3), Byte(0)});
  return Concat({Int32(9), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

}  // namespace theme_files
