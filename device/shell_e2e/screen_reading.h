// What the shell tests read off a headless device as a person would see it: the windows on the
// screen with their rectangles, and whether a line of a stand-in's text shows in a screenshot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testing/e2e/headless_device.h"

namespace shell_e2e {

namespace e2e = ce::testing::e2e;

struct ListedWindow {
  std::string hwnd;  // as cectl takes it: "0x0000002A"
  std::string window_class;
  std::string title;
  bool visible = false;
  RECT rect{};
};

// "left,top,right,bottom" as cectl and the probes write a rectangle.
std::optional<RECT> ParseRect(const std::string& text);

// The device's top-level windows, topmost first.
std::vector<ListedWindow> ListWindows(e2e::HeadlessDevice& device);

// The topmost visible window of a class (and of a title, when one is given).
std::optional<ListedWindow> FindWindowListed(e2e::HeadlessDevice& device, const std::string& window_class,
                                             const std::optional<std::string>& title = std::nullopt);

// How a text is drawn on the screen: its font and colours.
struct TextLook {
  const char16_t* face = u"Tahoma";
  int height = 0;  // the font's height as LOGFONT has it (negative: the characters' height)
  BYTE quality = NONANTIALIASED_QUALITY;
  COLORREF text = RGB(0, 0, 0);
  COLORREF background = RGB(0xFF, 0xFF, 0xFF);
};

// The lines of a stand-in's window at `dpi`.
TextLook StandInLook(int dpi);

// Where `text`, drawn on one line in that look, shows in the image: the rectangle of its ink, the
// topmost place first.
std::optional<RECT> FindText(const e2e::Image& image, std::u16string_view text, const TextLook& look);

// Whether `text`, drawn as a stand-in draws its lines at `dpi`, shows anywhere in the image.
bool ShowsStandInLine(const e2e::Image& image, std::u16string_view text, int dpi);

// Pixels of the rectangle within a few steps of `colour`.
int PixelsNear(const e2e::Image& image, const RECT& rect, COLORREF colour);

}  // namespace shell_e2e
