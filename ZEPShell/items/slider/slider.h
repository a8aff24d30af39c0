// Slider: a knob picture on a track picture that the user drags with the stylus. Dragging the knob
// to the far end runs the script's tap section ("Slide Complete"); letting go short of it springs
// the knob back and runs the "Incomplete" event; holding it still becomes a tap-and-hold on the
// page. While dragged it paints straight to the screen from a cached copy of what lies under it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/scriptable.h"
#include "foundation/images/dib_image.h"
#include "foundation/surfaces/surface.h"

// The way a complete slide goes, as the ".item" file stores it.
enum SliderDirection : std::int32_t {
  kSlideLeft = 0,
  kSlideRight = 1,
  kSlideUp = 2,
  kSlideDown = 3,
};

// The one style that loads pictures and takes the stylus.
inline constexpr std::int32_t kSliderImageStyle = 1;
// How long the knob is held still before the press becomes a tap-and-hold.
inline constexpr UINT kSliderHoldMs = 1000;

class Slider final : public Item, public Scriptable {
 public:
  Slider();
  ~Slider() override;

  bool WantsCapture(int x, int y) override;
  void BeginCapture(int x, int y) override;
  void OnCaptureMove(int x, int y) override;
  void EndCapture(int x, int y) override;
  void Draw(Surface* surface) override;
  // The item fields, then track path, knob path, two reserved paths, direction, style, near and
  // far border; the script to its file.
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;

  // Loads the pictures, sizes the rectangle from its top-left corner, puts the knob at its start
  // and makes the cache of the item's size.
  void Layout();
  // The knob's start along the slide, relative to the item's corner.
  POINT KnobStart() const;
  bool Vertical() const { return direction == kSlideUp || direction == kSlideDown; }
  bool HoldTimerRunning() const { return holdTimer_; }
  // The hold timer's work: the stylus goes up and the page takes a hold at the press point.
  void OnHoldTimer();

  DibImage trackImage;
  DibImage knobImage;
  std::array<DibImage, 2> reservedImages;
  std::int32_t direction = kSlideRight;
  std::int32_t style = kSliderImageStyle;
  std::unique_ptr<Surface> cache;
  std::u16string trackPath;
  std::u16string knobPath;
  std::array<std::u16string, 2> reservedPaths;
  std::int32_t nearBorder = 0;
  std::int32_t farBorder = 0;
  std::int32_t knobX = 0;
  std::int32_t knobY = 0;
  bool unloaded = false;
  bool captured = false;
  bool noIncomplete = false;

 private:
  static void CALLBACK HoldTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
  void StartHoldTimer();
  void KillHoldTimer();
  // Whether the knob stands at the end the slide completes at.
  bool AtCompletingEnd() const;
  // The item's rectangle on the main window: its own offset by its container's origin.
  RECT ScreenPlace() const;
  // Shows the knob where it is now straight on the screen, over the cache.
  void ShowKnobNow();
  void CompleteSlide();
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }

  bool holdTimer_ = false;
  // From the press until the stylus leaves the hold square, the hold fires or the capture ends;
  // the hold timer runs meanwhile wherever there is a main window to run it on.
  bool watchingHold_ = false;
};
