// The dock's properties dialogs. DockDlg edits the name, edge, hiding options, background style
// and tap script, and changes the dock only on OK; its "Layout" row opens DockImg (an image and
// its opacity) or DockClr (a colour, its size and opacity) on working copies that Cancel keeps.
#pragma once

#include <cstdint>
#include <string>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"

class Dock;

enum DockDlgRow : int {
  kDockName = 100,
  kDockAlign = 200,
  kDockHideByDefault = 300,
  kDockHideAfterExecuting = 400,
  kDockStyle = 500,
  kDockLayout = 600,
  kDockScript = 700,
};

enum DockImgRow : int {
  kDockImgPath = 100,
  kDockImgOpacity = 200,
};

enum DockClrRow : int {
  kDockClrWidth = 100,
  kDockClrHeight = 200,
  kDockClrColour = 400,
  kDockClrOpacity = 500,
};

inline constexpr std::u16string_view kDockImageFilter = u"Graphics|*.jpg;*.bmp;*.gif;*.png;*.tga|All Files|*.*";
inline constexpr std::u16string_view kDockNameRefused = u",\\/:*\"<>|";

// The message with which OK of DockDlg refuses the name, or empty; `otherDockHasName`: the page
// finds another dock of that name.
std::u16string DockNameRefusal(const std::u16string& name, bool otherDockHasName);
// Whether DockImg's opacity row applies to the image at `path`: not for a TGA, not for a PNG with
// its own alpha.
bool DockOpacityApplies(const std::u16string& path);

class DockImg final : public LDialog {
 public:
  DockImg();
  std::u16string path;
  std::int32_t opacity = 100;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
};

class DockClr final : public LDialog {
 public:
  DockClr();
  std::int32_t width = 50;
  std::int32_t height = 50;
  std::int32_t colour = 0;
  std::int32_t opacity = 100;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
};

class DockDlg final : public ItemLDialog {
 public:
  DockDlg();

  // The rows and working copies take the dock's values; DoModal does it when the dialog starts.
  void FillFromItem();
  // What OK does: the refusal's message, or empty once the dock took the values.
  std::u16string StoreIntoItem();

  std::u16string imagePath;
  std::int32_t opacity = 100;
  std::int32_t width = 50;
  std::int32_t height = 50;
  std::int32_t colour = 0;
  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Dock* Edited() const;
  bool filled_ = false;
};
