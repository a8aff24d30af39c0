// Image lists: adding with a 1-bit mask, a key colour and icons, removing, and drawing normal,
// transparent, with a background colour and selected.
#include <gtest/gtest.h>

#include <vector>

#include "commctrl.h"
#include "windows.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A memory DC over a 32-bit bitmap, freed at the end of the test.
class Canvas {
 public:
  Canvas(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 4096, 4096};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  // Selects the bitmap out so it can be handed to an image list.
  HBITMAP Release() {
    SelectObject(dc_, old_);
    return bitmap_;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

bool Near(COLORREF a, COLORREF b) {
  auto close = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// Two 4 x 4 images side by side: the first red, the second green; the left half of each masked.
struct Strip {
  Canvas picture{8, 4};
  HBITMAP mask = nullptr;
  Strip() {
    picture.Fill(kRed);
    HBRUSH green = CreateSolidBrush(kGreen);
    RECT right{4, 0, 8, 4};
    FillRect(picture.dc(), &right, green);
    DeleteObject(green);
    picture.Release();
    // 1-bit rows padded to 16 bits: 1 = transparent, the left two pixels of each image.
    const BYTE rows[4][2] = {{0xCC, 0}, {0xCC, 0}, {0xCC, 0}, {0xCC, 0}};
    mask = CreateBitmap(8, 4, 1, 1, rows);
  }
  ~Strip() { DeleteObject(mask); }
};

class ImageListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (list_) ImageList_Destroy(list_);
  }
  HIMAGELIST list_ = ImageList_Create(4, 4, ILC_MASK | ILC_COLOR16, 1, 1);
};

TEST_F(ImageListTest, AddWithAMaskLeavesMaskedPixelsUntouched) {
  Strip strip;
  ASSERT_EQ(ImageList_Add(list_, strip.picture.bitmap(), strip.mask), 0);
  EXPECT_EQ(ImageList_GetImageCount(list_), 2);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list_, &cx, &cy));
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 4);

  Canvas target(16, 8);
  target.Fill(kBlue);
  EXPECT_TRUE(ImageList_Draw(list_, 1, target.dc(), 2, 2, ILD_TRANSPARENT));
  EXPECT_TRUE(Near(GetPixel(target.dc(), 2, 2), kBlue));   // masked
  EXPECT_TRUE(Near(GetPixel(target.dc(), 3, 5), kBlue));
  EXPECT_TRUE(Near(GetPixel(target.dc(), 4, 2), kGreen));  // opaque: the second image
  EXPECT_TRUE(Near(GetPixel(target.dc(), 5, 5), kGreen));
  EXPECT_TRUE(Near(GetPixel(target.dc(), 6, 2), kBlue));   // outside the image

  // With a background colour, ILD_NORMAL fills the masked pixels with it; ILD_TRANSPARENT not.
  EXPECT_EQ(ImageList_SetBkColor(list_, kMagenta), CLR_NONE);
  EXPECT_TRUE(ImageList_Draw(list_, 0, target.dc(), 8, 0, ILD_NORMAL));
  EXPECT_TRUE(Near(GetPixel(target.dc(), 8, 0), kMagenta));
  EXPECT_TRUE(Near(GetPixel(target.dc(), 10, 0), kRed));
  EXPECT_TRUE(ImageList_Draw(list_, 0, target.dc(), 8, 4, ILD_TRANSPARENT));
  EXPECT_TRUE(Near(GetPixel(target.dc(), 8, 4), kBlue));
  EXPECT_FALSE(ImageList_Draw(list_, 2, target.dc(), 0, 0, ILD_NORMAL));
}

TEST_F(ImageListTest, SelectedDrawingBlendsTheImageWithTheHighlight) {
  Strip strip;
  ImageList_Add(list_, strip.picture.bitmap(), strip.mask);
  Canvas target(4, 4);
  target.Fill(kBlue);
  EXPECT_TRUE(ImageList_Draw(list_, 0, target.dc(), 0, 0, ILD_SELECTED));
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF expected = RGB((255 + GetRValue(highlight)) / 2, GetGValue(highlight) / 2, GetBValue(highlight) / 2);
  EXPECT_TRUE(Near(GetPixel(target.dc(), 3, 3), expected));
  EXPECT_TRUE(Near(GetPixel(target.dc(), 0, 0), kBlue));  // masked pixels stay untouched
}

TEST_F(ImageListTest, AddMaskedIconsAndRemove) {
  Canvas picture(4, 4);
  picture.Fill(kMagenta);
  SetPixel(picture.dc(), 1, 1, kGreen);
  picture.Release();
  EXPECT_EQ(ImageList_AddMasked(list_, picture.bitmap(), kMagenta), 0);

  // An icon of another size is scaled to the list's.
  Canvas colour(8, 8);
  colour.Fill(kRed);
  colour.Release();
  const std::vector<BYTE> clear(2 * 8, 0);
  HBITMAP mask = CreateBitmap(8, 8, 1, 1, clear.data());
  ICONINFO info{TRUE, 0, 0, mask, colour.bitmap()};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(ImageList_AddIcon(list_, icon), 1);
  EXPECT_EQ(ImageList_ReplaceIcon(list_, 0, icon), 0);
  EXPECT_EQ(ImageList_ReplaceIcon(list_, 5, icon), -1);
  DestroyIcon(icon);
  DeleteObject(mask);
  EXPECT_EQ(ImageList_AddMasked(list_, picture.bitmap(), kMagenta), 2);
  EXPECT_EQ(ImageList_GetImageCount(list_), 3);

  // Removing the first moves the rest down.
  EXPECT_TRUE(ImageList_Remove(list_, 0));
  Canvas target(4, 4);
  target.Fill(kBlue);
  ImageList_Draw(list_, 1, target.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_TRUE(Near(GetPixel(target.dc(), 1, 1), kGreen));
  EXPECT_TRUE(Near(GetPixel(target.dc(), 0, 0), kBlue));
  ImageList_Draw(list_, 0, target.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_TRUE(Near(GetPixel(target.dc(), 0, 0), kRed));
  EXPECT_FALSE(ImageList_Remove(list_, 7));
  EXPECT_TRUE(ImageList_Remove(list_, -1));
  EXPECT_EQ(ImageList_GetImageCount(list_), 0);
}

TEST_F(ImageListTest, ADestroyedOrForeignHandleIsRefused) {
  EXPECT_TRUE(ImageList_Destroy(list_));
  SetLastError(0);
  EXPECT_EQ(ImageList_GetImageCount(list_), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(ImageList_Destroy(list_));
  list_ = nullptr;
  EXPECT_EQ(ImageList_Add(reinterpret_cast<HIMAGELIST>(0x1234), nullptr, nullptr), -1);
  EXPECT_EQ(ImageList_Create(0, 4, ILC_MASK, 1, 1), nullptr);
  // Without ILC_MASK the mask is ignored: every pixel is drawn.
  HIMAGELIST opaque = ImageList_Create(4, 4, ILC_COLOR16, 1, 1);
  Strip strip;
  EXPECT_EQ(ImageList_Add(opaque, strip.picture.bitmap(), strip.mask), 0);
  Canvas target(4, 4);
  target.Fill(kBlue);
  ImageList_Draw(opaque, 0, target.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_TRUE(Near(GetPixel(target.dc(), 0, 0), kRed));
  EXPECT_TRUE(ImageList_Destroy(opaque));
}

}  // namespace
