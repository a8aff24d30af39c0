// A test's own X server (Xvfb) and a small X client of it: what a person at that display sees of
// a window (its pixels, as the X server holds them) and does to it (pointer and keys, through the
// XTEST extension, as a real mouse and keyboard would).
//
//   auto server = ce::testing::xvfb::XvfbServer::Start();   // sets $DISPLAY while it lives
//   auto client = ce::testing::xvfb::XClient::Connect(server->display());
//   const auto window = client->FindWindow("Morvix device");
//   const auto picture = client->Capture(*window);
//
// A test program that uses it links ce_xvfb_testing; the tests skip when Xvfb is missing.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ce::testing::xvfb {

class XvfbServer {
 public:
  // Null when Xvfb is missing or did not come up; the screen is width x height at 24 bits.
  static std::unique_ptr<XvfbServer> Start(int width = 1024, int height = 768);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N"
  const std::string& display() const { return display_; }

 private:
  XvfbServer(pid_t pid, std::string display, std::string previous, bool had_previous)
      : pid_(pid), display_(std::move(display)), previous_(std::move(previous)), had_previous_(had_previous) {}
  pid_t pid_;
  std::string display_;
  std::string previous_;  // $DISPLAY before, put back when the server goes
  bool had_previous_;
};

// A window's pixels, 0xRRGGBB, top row first.
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // The picture at another size, each pixel taken from the middle of the area it covers: a window
  // that shows a screen scaled up, back at the screen's size.
  WindowPicture SampledTo(int to_width, int to_height) const;
};

// Whether two 0xRRGGBB colours are one colour of an RGB565 screen (which widens 5 and 6 bits to 8
// in more than one way).
bool SameScreenColour(std::uint32_t a, std::uint32_t b);

class XClient {
 public:
  static std::unique_ptr<XClient> Connect(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The mapped top-level window whose title is `title`.
  std::optional<unsigned long> FindWindow(const std::string& title);
  // What the window shows now; nothing when it is gone or unmapped.
  std::optional<WindowPicture> Capture(unsigned long window);

  // The pointer at (x, y) of the window, its left button pressed or let go; keys by X keysym name
  // ("Right", "F1", "Return"), pressed and let go. The window gets the keyboard first, as a window
  // manager gives it to the window clicked.
  bool MovePointer(unsigned long window, int x, int y);
  bool Button(bool down);
  bool Click(unsigned long window, int x, int y);
  bool Key(unsigned long window, const std::string& keysym);

 private:
  explicit XClient(void* display) : display_(display) {}
  void* display_;  // Display*
};

}  // namespace ce::testing::xvfb
