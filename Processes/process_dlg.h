// ProcessDlg: the running processes with the heap memory each uses, the device's process count
// and memory use; ends the chosen process and asks the device for memory back.
#pragma once

#include <windows.h>

#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/handles/gdi_handles.h"
#include "process_list.h"

namespace processes {

class ProcessDlg : public CDialogWnd {
 public:
  // `heapBytes` gives each process's heap figure (the heap walk on the device).
  explicit ProcessDlg(HINSTANCE instance, HeapBytesSource heapBytes = GetProcessHeapBytes);

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LayoutProcessList(int width, int height);
  void RefreshProcessList();
  void PaintProcessSummary();
  void EndSelectedTask();
  void DefragmentRam();
  // Fills the list again and redraws the dialog.
  void Refresh();
  int ScaleX(int pixels) const { return foundation::ScalePixels(pixels, dpiX_); }
  int ScaleY(int pixels) const { return foundation::ScalePixels(pixels, dpiY_); }

  HeapBytesSource heapBytes_;
  HWND list_ = nullptr;
  foundation::UniqueFont font_;
  int dpiX_ = 96;
  int dpiY_ = 96;
};

}  // namespace processes
