// The display operations of the kit's API over DisplayDevice.
#include "ce/display_kit.h"
#include "ce/errors.h"
#include "display/display_device.h"

extern "C" {

// The parameters go both ways: Create writes the values actually used back into them. The caller
// owns the result and frees it with DisplayDestroy; null means failure.
DisplayDevice* DisplayCreate(HWND window, DisplayParams* params) {
  if (params == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return DisplayDevice::Create(window, *params, ce::display::CurrentScreenSink()).release();
}

BOOL DisplayGetParams(const DisplayDevice* display, DisplayParams* params) {
  if (display == nullptr || params == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *params = display->params();
  return TRUE;
}

BOOL DisplayAcquireBackBuffer(DisplayDevice* display) {
  if (display == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return display->Acquire() ? TRUE : FALSE;
}

// Returns null without setting an error, both for a null display and while no buffer is acquired.
// A successful or failed present ends the acquisition, so the pointer has to be fetched again
// after the next acquire.
const PixelBuffer* DisplayGetBackBuffer(DisplayDevice* display) {
  return display != nullptr ? display->BackBuffer() : nullptr;
}

BOOL DisplaySetPresentRect(DisplayDevice* display, const RECT* rect) {
  if (display == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The rectangle is copied, so the caller's may go away afterwards.
  display->SetPresentRect(*rect);
  return TRUE;
}

BOOL DisplayPresent(DisplayDevice* display) {
  if (display == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return display->Present() ? TRUE : FALSE;
}

// The owner deletes the display on leaving the scope; a null display does nothing.
void DisplayDestroy(DisplayDevice* display) { std::unique_ptr<DisplayDevice> owned(display); }

}  // extern "C"
