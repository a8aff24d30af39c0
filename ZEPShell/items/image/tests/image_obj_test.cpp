/*
 * Tests the image widget against bitmap files written to the device: its saved record, how the
 * picture is placed and painted, contact and web sources, taps and lookup by name. The fixture
 * sets the theme folder, the item types and two blue pictures before each test, and its page owns
 * the images that tests build. The last test covers only the naming of cached web pictures and
 * needs no fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "engine/events/ui_thread_work.h"
#include "engine/items/contact_picture.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/surfaces/surface.h"
#include "items/dock/dock.h"
#include "items/image/image_obj.h"
#include "items/image/tests/bitmap_file.h"
#include "items/image/web_image_cache.h"
#include "items/item_types.h"

namespace {

const std::u16string kTheme = u"\\Themes\\Pictures\\";

// An item file is the type id, the payload's size in bytes, then the payload.
Bytes ItemFile(ItemType type, const Bytes& payload) {
  return Concat({Int32(static_cast<std::uint32_t>(type)), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// Allows each channel to be off by 8, because a display with 5 or 6 bits a channel rounds colours:
// 255 may come back as 248.
bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

class ImageObjTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // COM has to be ready on this thread before the imaging factory is acquired; the factory is
    // then kept for the whole suite.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(AcquireImagingFactory());
  }
  static void TearDownTestSuite() { ReleaseImagingFactory(); }
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    // The two sizes mirror each other, 20 x 40 and 40 x 20, so the drawing cases cover both
    // orientations.
    PutFile(u"\\img\\tall.bmp", SolidBitmapFile(20, 40, RGB(0, 0, 255)));
    PutFile(u"\\img\\wide.bmp", SolidBitmapFile(40, 20, RGB(0, 0, 255)));
  }

  // Builds the image directly instead of through the item factory, so the type id and owner are
  // filled in here. The owner is a plain pointer to the fixture's page, which outlives the images.
  std::unique_ptr<ImageObj> Image(const std::u16string& name) {
    auto image = std::make_unique<ImageObj>();
    image->typeId = kImageObj;
    image->name = name;
    image->owner = &page;
    return image;
  }

  Page page{kTheme + u"Page_Home"};
};

TEST_F(ImageObjTest, RecordReadAndSavedAgainIsTheSameBytesWithTheReservedFieldEmptied) {
  // One layout serves as both the input and the expected output, differing only in the reserved
  // string. The rectangle is 50 - 10 = 40 wide and 50 - 20 = 30 high, the same as the box, so
  // sizing the item on load does not change the saved bytes.
  const auto payload = [](const char* reserved) {
    return Concat({Int32(10), Int32(20), Int32(50), Int32(50), Int32(1),        // rect, z-order
                   WireString("\\img\\tall.bmp"), WireString(reserved),         // source, reserved
                   Int32(40), Int32(30), Int32(5), WireString("Photo"),          // box, interval, name
                   Bytes{0}, Bytes{1}, Bytes{1}, Bytes{1}, Bytes{1}});           // fits, stretch, keep, periodic, under
  };
  const std::u16string path = ItemFilePath(page.GetFolder(), 3);
  PutFile(path, ItemFile(kImageObj, payload("left over")));
  std::unique_ptr<Item> item = LoadItemFile(path, &page, 3, false);
  auto* image = dynamic_cast<ImageObj*>(item.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetName(), u"Photo");
  EXPECT_TRUE(image->PassesTaps());
  // The height of the file's picture shows that reading the record also loaded the image.
  EXPECT_EQ(image->picture.Height(), 40);
  // Emptied first, so the comparison can only succeed on bytes that SaveItem wrote.
  PutFile(path, Bytes{});
  page.SaveItem(image);
  EXPECT_EQ(FileBytes(path), ItemFile(kImageObj, payload("")));
}

// One combination of flags, with the pixels that must be blue and those that must stay black.
struct DrawCase {
  const char16_t* picture;
  bool fits;
  bool stretch;
  bool keep;
  RECT size;                       // the item's rectangle, at (0, 0)
  std::vector<POINT> painted;      // pixels of the picture
  std::vector<POINT> bare;         // pixels left as they were
};

// Scaling the 20 x 40 picture into the 60 x 60 box gives a width of 20 * 60 / 40 = 30 and a left
// edge of (60 - 30) / 2 = 15, so it covers columns 15 to 44. The probes at 16 and 43 lie just
// inside and those at 13 and 46 just outside, which leaves room for rounding at the edges. The
// wide picture is the same with the axes swapped.
TEST_F(ImageObjTest, PictureFillsTheBoxByItsFlags) {
  const std::vector<DrawCase> cases = {
      {u"\\img\\tall.bmp", true, true, true, {0, 0, 20, 40}, {{0, 0}, {19, 39}}, {{21, 10}, {5, 41}}},
      {u"\\img\\tall.bmp", false, false, true, {0, 0, 60, 60}, {{0, 0}, {19, 39}}, {{21, 10}, {5, 41}, {59, 59}}},
      {u"\\img\\tall.bmp", false, true, false, {0, 0, 60, 60}, {{0, 0}, {59, 59}, {30, 30}}, {{61, 61}}},
      // Portrait: the box's height, 30 wide, centred across.
      {u"\\img\\tall.bmp", false, true, true, {0, 0, 60, 60}, {{16, 0}, {43, 59}}, {{13, 30}, {46, 30}}},
      // Landscape: the box's width, 30 high, centred down.
      {u"\\img\\wide.bmp", false, true, true, {0, 0, 60, 60}, {{0, 16}, {59, 43}}, {{30, 13}, {30, 46}}},
  };
  for (const auto& c : cases) {
    auto image = Image(u"p");
    image->source = c.picture;
    image->fitsImage = c.fits;
    image->stretch = c.stretch;
    image->keepAspect = c.keep;
    image->width = 60;
    image->height = 60;
    image->OnLoaded();
    // The item sits at (0, 0), so right and bottom are its width and height. The case index is
    // printed on failure.
    EXPECT_EQ(image->rect.right, c.size.right) << static_cast<int>(&c - cases.data());
    EXPECT_EQ(image->rect.bottom, c.size.bottom) << static_cast<int>(&c - cases.data());
    Surface surface(RECT{0, 0, 100, 100});
    // Black beneath a blue picture makes every pixel the image leaves alone recognisable.
    surface.FillRect(surface.rect, RGB(0, 0, 0));
    image->Draw(&surface);
    for (const POINT p : c.painted)
      EXPECT_TRUE(Near(GetPixel(surface.dc, p.x, p.y), RGB(0, 0, 255))) << (&c - cases.data()) << " " << p.x << "," << p.y;
    for (const POINT p : c.bare)
      EXPECT_TRUE(Near(GetPixel(surface.dc, p.x, p.y), RGB(0, 0, 0))) << (&c - cases.data()) << " " << p.x << "," << p.y;
  }
}

// A contact's picture: 12 x 6 for the contact 42, none for any other.
HBITMAP ContactPicture(std::int32_t oid) {
  if (oid != 42) return nullptr;
  const HDC screen = GetDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 6);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// The reader set here is global and is taken away at the end, so later tests do not get this
// picture.
TEST_F(ImageObjTest, ContactSourcesShowTheContactsPicture) {
  SetContactPictureReader(ContactPicture);
  auto image = Image(u"face");
  image->SetPath(u"oid://42", false);
  EXPECT_EQ(image->picture.Width(), 12);
  EXPECT_EQ(image->rect.bottom - image->rect.top, 6);
  // SetPath without saving shows the picture but leaves the stored source as it was.
  EXPECT_EQ(image->source, u"");
  image->SetPath(u"oid://7", false);
  // When the reader has no picture, the previous contact's must not stay on show.
  EXPECT_NE(image->picture.Width(), 12);
  SetContactPictureReader(nullptr);
}

TEST_F(ImageObjTest, CapitalisedSchemeIsAFileAndMissingFilesShowNothing) {
  auto image = Image(u"p");
  // Web pictures are downloaded only for items with a file number, so it is set here to make the
  // scheme's capitals the only reason that no download starts.
  image->fileNumber = 2;
  image->source = u"HTTP://127.0.0.1/a.bmp";
  image->OnLoaded();
  EXPECT_FALSE(image->Downloading());
  EXPECT_FALSE(image->picture.IsLoaded());
  EXPECT_EQ(image->rect.right - image->rect.left, 0);
}

// Both images are 20 x 40 at (0, 0), so the point (5, 5) lies in each and the flag alone decides
// which is hit.
TEST_F(ImageObjTest, TapsPassThroughImagesThatSendThemUnder) {
  auto below = Image(u"below");
  auto above = Image(u"above");
  for (ImageObj* image : {below.get(), above.get()}) {
    image->source = u"\\img\\tall.bmp";
    image->OnLoaded();
  }
  above->sendTapUnder = true;
  // Plain pointers are taken before the moves below, which leave the unique_ptrs empty.
  ImageObj* const under = below.get();
  ImageObj* const over = above.get();
  page.items.push_back(std::move(below));
  // Added last, so it lies on top.
  page.items.push_back(std::move(above));
  // A page that no manager shows is never in author mode.
  EXPECT_EQ(page.HitTest(5, 5), under);
  over->sendTapUnder = false;
  EXPECT_EQ(page.HitTest(5, 5), over);
}

TEST_F(ImageObjTest, PageFindsImagesByNameInAnyCaseInsideDocksToo) {
  auto dock = std::make_unique<Dock>();
  dock->name = u"Tray";
  auto inner = Image(u"Inner");
  ImageObj* const innerImage = inner.get();
  dock->Children().children.push_back(std::move(inner));
  auto outer = Image(u"Outer");
  ImageObj* const outerImage = outer.get();
  page.items.push_back(std::move(outer));
  page.items.push_back(std::move(dock));
  EXPECT_EQ(page.FindImage(u"OUTER"), outerImage);
  EXPECT_EQ(page.FindImage(u"inner"), innerImage);
  // The dock has this name but is not an image, so the search must not return it.
  EXPECT_EQ(page.FindImage(u"Tray"), nullptr);
  StringList names;
  page.CollectImageNames(names);
  // Names follow the page's item order, with a dock's children listed at the dock's place.
  EXPECT_EQ(names, (StringList{u"Outer", u"Inner"}));
}

struct CacheCase {
  std::u16string url;
  std::u16string name;
};

// The name starts after the last slash of the whole address, even one inside the query, which is
// why the second case gives y. It then ends at the first ? or #, and backslashes and colons become
// underscores. Names that are only dots, or missing, also become underscores, so none can mean a
// parent folder.
TEST(WebImageCacheTest, CacheNamesStayInsideTheCacheFolder) {
  const std::vector<CacheCase> cases = {
      {u"http://host/pics/cam.jpg", u"cam.jpg"},
      {u"http://host/cam.jpg?size=2&x=/y", u"y"},
      {u"http://host/cam.jpg#top", u"cam.jpg"},
      {u"http://host/..\\..\\evil.bmp", u".._.._evil.bmp"},
      {u"http://host/a\\b:c.png", u"a_b_c.png"},
      {u"http://host/..", u"___"},
      {u"http://host/.", u"__"},
      {u"http://host/", u"_"},
      {u"http://host/?q", u"_"},
  };
  for (const auto& c : cases) EXPECT_EQ(WebCacheName(c.url), c.name);
  // The name is far too long, so it must be shortened to leave a path of MAX_PATH - 1 characters,
  // with room for the ending null. The folder, the item's number and the extension have to survive
  // the cut.
  const std::u16string path = WebCachePath(u"\\T\\", 7, u"http://host/" + std::u16string(400, u'x') + u".png");
  EXPECT_EQ(path.size(), static_cast<std::size_t>(MAX_PATH - 1));
  EXPECT_TRUE(path.starts_with(u"\\T\\WebImageCache\\7_"));
  EXPECT_TRUE(path.ends_with(u"x.png"));
}

}  // namespace
