#include "sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <string_view>

#include "ce/window.h"

namespace ce::gwes::device {
namespace {

// 0 until the display loop runs: frames before it are shown by its own first present.
std::atomic<Uint32> g_frame_event{0};
std::atomic<bool> g_frame_pending{false};

struct KeyMap {
  SDL_Keycode key;
  BYTE vk;
};
constexpr KeyMap kKeys[] = {
    {SDLK_LEFT, VK_LEFT},   {SDLK_RIGHT, VK_RIGHT}, {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},
    {SDLK_RETURN, VK_RETURN}, {SDLK_F1, VK_F1},     {SDLK_F2, VK_F2},         {SDLK_F3, VK_F3},
    {SDLK_F4, VK_F4},       {SDLK_PAGEUP, VK_VOLUME_UP}, {SDLK_PAGEDOWN, VK_VOLUME_DOWN},
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_BACK}, {SDLK_SPACE, VK_SPACE},
};

// A whole factor when the screen fits the host display at least once; smaller otherwise.
double ScaleFor(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || width <= 0 || height <= 0) return 1;
  const double fit = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
  return fit >= 1 ? static_cast<int>(fit) : fit;
}

}  // namespace

bool CanOpenDisplay() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  // SDL falls back to drivers that show nothing; those count as no display unless asked for.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool shows_nothing = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  if (shows_nothing && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

void PostFrameEvent() {
  const Uint32 type = g_frame_event.load();
  if (type == 0) return;
  if (g_frame_pending.exchange(true)) return;  // one pending frame event is enough
  SDL_Event event{};
  event.type = type;
  // A frame event that did not get in must not block every later one.
  if (SDL_PushEvent(&event) != 1) g_frame_pending = false;
}

void PostQuitEvent() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void RunDisplay(DeviceServer& server) {
  const Uint32 frame_event = SDL_RegisterEvents(1);
  if (frame_event == static_cast<Uint32>(-1)) return;
  int width = 0, height = 0;
  server.WithScreen([&](const Surface& screen) {
    width = screen.width();
    height = screen.height();
  });
  const double scale = ScaleFor(width, height);
  SDL_Window* window = SDL_CreateWindow("Morvix device", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, static_cast<int>(width * scale)),
                                        std::max(1, static_cast<int>(height * scale)), SDL_WINDOW_RESIZABLE);
  if (!window) return;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_Texture* texture = nullptr;
  int texture_w = 0, texture_h = 0;
  SDL_Event event;
  bool pen_down = false;
  const auto to_screen = [&](int x, int y) {
    int window_w, window_h;
    SDL_GetWindowSize(window, &window_w, &window_h);
    return POINT{static_cast<LONG>(static_cast<long long>(x) * texture_w / std::max(window_w, 1)),
                 static_cast<LONG>(static_cast<long long>(y) * texture_h / std::max(window_h, 1))};
  };
  const auto present = [&] {
    SDL_RenderClear(renderer);
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  };
  const auto show_screen = [&] {
    // Cleared before the screen is read: a frame that lands meanwhile posts a new event.
    g_frame_pending = false;
    server.WithScreen([&](const Surface& screen) {
      if (!texture || texture_w != screen.width() || texture_h != screen.height()) {
        if (texture) {
          // The screen turned: so does the window, centred again so that all of it stays on
          // the host's display.
          SDL_DestroyTexture(texture);
          const double turned = ScaleFor(screen.width(), screen.height());
          SDL_SetWindowSize(window, std::max(1, static_cast<int>(screen.width() * turned)),
                            std::max(1, static_cast<int>(screen.height() * turned)));
          SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        texture_w = screen.width();
        texture_h = screen.height();
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, texture_w,
                                    texture_h);
      }
      if (texture) SDL_UpdateTexture(texture, nullptr, screen.Row(0), screen.stride());
    });
    present();
  };
  // Frames may have been drawn before this loop listened for them: the window starts with the
  // screen as it is now.
  g_frame_event = frame_event;
  show_screen();
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == frame_event) {
      show_screen();
    } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
      pen_down = true;
      server.InjectPointer(MOUSEEVENTF_LEFTDOWN, to_screen(event.button.x, event.button.y));
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
      pen_down = false;
      server.InjectPointer(MOUSEEVENTF_LEFTUP, to_screen(event.button.x, event.button.y));
    } else if (event.type == SDL_MOUSEMOTION && pen_down) {
      server.InjectPointer(MOUSEEVENTF_MOVE, to_screen(event.motion.x, event.motion.y));
    } else if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && !event.key.repeat) {
      for (const KeyMap& key : kKeys)
        if (key.key == event.key.keysym.sym)
          server.InjectKey(key.vk, event.type == SDL_KEYUP ? KEYEVENTF_KEYUP : 0);
    } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      present();
    }
  }
  g_frame_event = 0;
  if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

}  // namespace ce::gwes::device
