// The volume window's picture: the captured screen under the skin's background, the title band,
// the arrow, the two buttons and the slider, composed into one frame that goes to the display and
// into the window itself (so that the window looks the same when the screen is composed again).
#include <ce/shell_dialogs.h>

#include "ZEPAudio/volume_control.h"
#include "ZEPAudio/volume_levels.h"
#include "foundation/sound/sound_settings.h"

namespace {

// Indexed by mode_, so the order follows kModeSystem, kModeRinger and kModeCall; ModeOfRequest
// keeps other numbers out.
constexpr const WCHAR* kTitles[] = {u"System", u"Ringer", u"Call"};

SIZE SizeOf(const AlphaImage& image) { return {image.Width(), image.Height()}; }

}  // namespace

// Needs the frame already sized by Show. The last arrow rectangle is fed back in, because Call
// mode has no arrow and takes the slider's top from it.
VolumeLayout VolumeControl::LayOut() const {
  VolumeLayoutInput in;
  in.width = frame_.Width();
  in.height = frame_.Height();
  in.dpiX = library_.dpiX;
  in.dpiY = library_.dpiY;
  in.mode = mode_;
  in.phone = phone_;
  in.arrow = SizeOf(skin_.arrow);
  in.button = SizeOf(skin_.button);
  in.slideWidth = skin_.slideOn.Width();
  in.previousArrow = layout_.arrow;
  return LayOutVolume(in);
}

void VolumeControl::Repaint() {
  if (window_ && IsWindowVisible(window_)) Paint();
}

// Composes from back to front, since each layer is drawn over the one before: capture, background,
// pictures, slider, then text. The layout is kept in layout_, where HitTest and PaintFrame find
// the rectangles just drawn.
void VolumeControl::Paint() {
  PixelSurface* const frame = frame_.GetSurface(false);
  if (!frame || !IsWindowVisible(window_)) return;
  SHFullScreen(window_, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
  layout_ = LayOut();
  RasterContext context{};
  RasterInit(&context, frame);
  capture_.Draw(&context, 0, 0);
  const int width = frame_.Width();
  const int height = frame_.Height();
  const AlphaImage& background = skin_.background;
  // A picture of zero size would make the tiling loops run forever.
  if (background.Width() > 0 && background.Height() > 0) {
    for (int y = 0; y < height; y += background.Height())
      for (int x = 0; x < width; x += background.Width()) background.Draw(&context, x, y);
  }
  if (layout_.arrowShown && layout_.arrowIsPicture) skin_.arrow.Draw(&context, layout_.arrow.left, 0);

  // Read once, so both buttons show the same mode.
  const int soundMode = GetSoundMode();
  if (layout_.buttonsShown) {
    (soundMode == kSoundModeVibrate ? skin_.pressed : skin_.button).Draw(&context, layout_.vibrate.left, layout_.vibrate.top);
    (soundMode == kSoundModeSilent ? skin_.pressed : skin_.button).Draw(&context, layout_.silent.left, layout_.silent.top);
  }

  // Rows of the slider from the top, filled from the bottom up to the level.
  const RECT& slider = layout_.slider;
  const int rowHeight = skin_.slideOff.Height();
  if (rowHeight > 0 && slider.bottom > slider.top) {
    // Multiplied before dividing to keep the fraction: 200 pixels at level 3 of 10 fill 60, and
    // rows starting in the lowest 60 use slideOn.
    const int filled = (slider.bottom - slider.top) * GetLevel() / StepsOf(mode_);
    for (int y = slider.top; y < slider.bottom; y += rowHeight)
      (y >= slider.bottom - filled ? skin_.slideOn : skin_.slideOff).Draw(&context, slider.left, y);
  }

  // Text goes through a device context on the same frame, released again before the frame is
  // copied out.
  if (const HDC dc = frame_.GetDC()) {
    PaintFrame(dc);
    frame_.ReleaseDC(dc);
  }

  // There is no surface until the window has been activated, and Lock can fail; the copy into the
  // window below happens regardless.
  if (display_ && display_->Lock()) {
    RasterBlit(display_.get(), 0, 0, frame, nullptr);
    display_->Unlock();
  }
  const HDC target = GetDC(window_);
  if (const HDC source = frame_.GetDC()) {
    BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
    frame_.ReleaseDC(source);
  }
  ReleaseDC(window_, target);
}

// Draws text alone, over pictures already in the frame; the arrow becomes a character when the
// skin has no picture for it.
void VolumeControl::PaintFrame(HDC dc) {
  RECT title = layout_.title;
  titleFont_.DrawText(dc, kTitles[mode_], title, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
  if (layout_.arrowShown && !layout_.arrowIsPicture) {
    RECT arrow = layout_.arrow;
    const bool system = mode_ == kModeSystem;
    titleFont_.DrawText(dc, system ? u">" : u"<", arrow, (system ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE,
                        true);
  }
  if (layout_.buttonsShown) {
    RECT vibrate = layout_.vibrate;
    RECT silent = layout_.silent;
    buttonFont_.DrawText(dc, u"Vibrate", vibrate, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
    buttonFont_.DrawText(dc, u"Silent", silent, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
  }
}
