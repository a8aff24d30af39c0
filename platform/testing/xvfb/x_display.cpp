/*
 * Starts an Xvfb process and acts as an ordinary X client of it: finds windows by title, copies
 * their pixels and fakes pointer and key input. The server picks its display number and reports it
 * through a pipe; Start then puts it in DISPLAY, and Connect takes it as an argument. The input
 * calls end with XSync, so the server has handled the events before they return. Destroy clients
 * before their server, because Xlib ends the process when it uses a connection whose server has
 * gone.
 */
#include "testing/xvfb/x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace ce::testing::xvfb {
namespace {

// The descriptor under which the child sees the pipe's write end; the -displayfd argument names
// the same number.
constexpr int kReadyFd = 3;
constexpr int kStartTimeoutMs = 20000;

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// A window that went or lies partly off the screen fails the request: the call reports nothing
// rather than the default handler ending the test program.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The display number Xvfb writes once it accepts clients; empty when it ends or times out first.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  // One deadline covers all the reads together, since the number may arrive in several pieces
  // before its newline.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (text.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd wait{fd, POLLIN, 0};
    if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) != 1) return "";
    char buffer[16];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // Zero bytes means the last write end has closed: the server ended before it wrote a whole
    // line.
    if (got <= 0) return "";
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text.substr(0, text.find('\n'));
}

std::string WindowTitle(Display* display, Window window) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return "";
  std::string title(name);
  XFree(name);
  return title;
}

// Scales a channel of any mask width to 0..255. Mask 0xF800 gives shift 11 and bits 31, so a field
// of 16 becomes 16 * 255 / 31 = 131.
int ChannelOf(unsigned long pixel, unsigned long mask) {
  // With no bit set, the loop below would never find a place to stop.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long bits = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / bits);
}

}  // namespace

WindowPicture WindowPicture::SampledTo(int to_width, int to_height) const {
  WindowPicture sampled{to_width, to_height, {}};
  // A size of zero or less gives a picture without pixels, on which At must not be called.
  if (width <= 0 || height <= 0 || to_width <= 0 || to_height <= 0) return sampled;
  sampled.pixels.reserve(static_cast<std::size_t>(to_width) * to_height);
  for (int y = 0; y < to_height; ++y) {
    // The middle of the target row, (y + 0.5) * height / to_height, doubled to stay in integers.
    // From 480 rows to 240, y = 0 reads row 1 and y = 239 reads row 479, so the index stays below
    // height.
    const int from_y = static_cast<int>((2LL * y + 1) * height / (2LL * to_height));
    for (int x = 0; x < to_width; ++x)
      sampled.pixels.push_back(At(static_cast<int>((2LL * x + 1) * width / (2LL * to_width)), from_y));
  }
  return sampled;
}

bool SameScreenColour(std::uint32_t a, std::uint32_t b) {
  // Keeps the top 5, 6 and 5 bits of red, green and blue: a full red widened to 0xF8 or to 0xFF
  // compares equal.
  constexpr std::uint32_t kScreenBits = 0xF8FCF8;
  return (a & kScreenBits) == (b & kScreenBits);
}

std::unique_ptr<XvfbServer> XvfbServer::Start(int width, int height) {
  int ready[2];
  // O_CLOEXEC keeps the original pipe ends out of the server; the copy that adddup2 makes lacks
  // the flag and is inherited.
  if (::pipe2(ready, O_CLOEXEC) != 0) return nullptr;
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(kReadyFd), "-screen", "0", screen,
                                "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  // The parent's write end is closed by now; were it open, a server that died early would cost the
  // full timeout instead of giving end of file.
  const std::string number = spawned == 0 ? ReadDisplayNumber(ready[0]) : "";
  ::close(ready[0]);
  if (spawned != 0) return nullptr;
  // The process did start, so it has to be ended and reaped here; no XvfbServer will exist to do
  // it.
  if (number.empty()) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return nullptr;
  }
  const char* previous = std::getenv("DISPLAY");
  // The old value is copied into the object before setenv, which may invalidate the pointer from
  // getenv. The flag tells an unset DISPLAY from an empty one.
  std::unique_ptr<XvfbServer> server(
      new XvfbServer(pid, ":" + number, previous ? previous : "", previous != nullptr));
  ::setenv("DISPLAY", server->display_.c_str(), 1);
  return server;
}

XvfbServer::~XvfbServer() {
  if (had_previous_)
    ::setenv("DISPLAY", previous_.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

std::unique_ptr<XClient> XClient::Connect(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return nullptr;
  // Xlib has one error handler for the whole process, so it covers other connections too and stays
  // after this client is gone.
  XSetErrorHandler(IgnoreError);
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(connection, &event_base, &error_base, &major, &minor)) {
    XCloseDisplay(connection);
    return nullptr;
  }
  return std::unique_ptr<XClient>(new XClient(connection));
}

XClient::~XClient() { XCloseDisplay(Dpy(display_)); }

std::optional<unsigned long> XClient::FindWindow(const std::string& title) {
  Display* display = Dpy(display_);
  Window root_return = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) return std::nullopt;
  std::optional<unsigned long> found;
  // XQueryTree lists children from the bottom of the stack up, so among several viewable windows
  // with this title the lowest one wins.
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        WindowTitle(display, children[i]) == title)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

std::optional<WindowPicture> XClient::Capture(unsigned long window) {
  Display* display = Dpy(display_);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return std::nullopt;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  WindowPicture picture{attributes.width, attributes.height, {}};
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // The image's own masks locate the channels, so the result is 0xRRGGBB whatever the server's
      // pixel layout.
      picture.pixels.push_back(static_cast<std::uint32_t>(ChannelOf(pixel, image->red_mask) << 16 |
                                                          ChannelOf(pixel, image->green_mask) << 8 |
                                                          ChannelOf(pixel, image->blue_mask)));
    }
  }
  XDestroyImage(image);
  return picture;
}

bool XClient::MovePointer(unsigned long window, int x, int y) {
  Display* display = Dpy(display_);
  int root_x = 0, root_y = 0;
  Window child = 0;
  // XTEST moves the pointer in screen coordinates, so the window's are translated first.
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child))
    return false;
  XTestFakeMotionEvent(display, DefaultScreen(display), root_x, root_y, CurrentTime);
  XSync(display, False);
  return true;
}

bool XClient::Button(bool down) {
  Display* display = Dpy(display_);
  // The button acts wherever the pointer is, so MovePointer has to come first.
  XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
  XSync(display, False);
  return true;
}

bool XClient::Click(unsigned long window, int x, int y) {
  // A failed move stops the chain, and no button is pressed at a stale position.
  return MovePointer(window, x, y) && Button(true) && Button(false);
}

bool XClient::Key(unsigned long window, const std::string& keysym) {
  Display* display = Dpy(display_);
  const KeySym sym = XStringToKeysym(keysym.c_str());
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
  // Zero stands for an unknown name or a keysym that no key carries; focus is left alone then.
  if (code == 0) return false;
  // Faked keys go to the window with the focus, so it is set before they are sent.
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
  return true;
}

}  // namespace ce::testing::xvfb
