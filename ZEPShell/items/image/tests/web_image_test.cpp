/*
 * Runs an image widget against a local HTTP server and checks what it requests, shows and leaves
 * in the theme's cache folder. The test thread plays the UI thread: a test sets a route, points
 * the widget at it with Show, then pumps messages and posted work until the download has ended.
 * The widget has file number 3, so "pic.bmp" is cached as "3_pic.bmp". The network must be up
 * before the widget loads, and the widget must be gone before the network is shut down.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <windows.h>

#include "engine/events/ui_thread_work.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/net/network.h"
#include "items/image/image_obj.h"
#include "items/image/image_obj_dlg.h"
#include "items/image/tests/bitmap_file.h"
#include "testing/local_http_server.h"

namespace {

using ce::net::testing::LocalHttpServer;
using ce::net::testing::Ok;
using ce::net::testing::Status;

// Ends in a backslash because the page folder and the cache folder are appended directly.
const std::u16string kTheme = u"\\Themes\\Web\\";

// Widens byte by byte, which is right for plain ASCII such as the server's addresses.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class WebImageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(AcquireImagingFactory());
  }
  static void TearDownTestSuite() { ReleaseImagingFactory(); }

  void SetUp() override {
    ASSERT_TRUE(InitNetwork());
    SetThemeFolder(kTheme);
    // Makes the test thread the one that receives handed-over work, which PumpUntil then runs.
    BindUiThread();
    image = std::make_unique<ImageObj>();
    image->typeId = kImageObj;
    image->owner = &page;
    image->fileNumber = 3;
    image->name = u"Cam";
  }

  void TearDown() override {
    image.reset();
    ShutdownNetwork();
  }

  // Runs the UI thread's messages and handed-over work until `done` or ten seconds.
  static bool PumpUntil(const std::function<bool()>& done) {
    // The steady clock keeps the limit at ten seconds even if the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      // Posted work and messages run before the check, so `done` sees their effects in the same
      // round. A condition that is never true turns the call into a plain ten-second wait, which
      // tests use to show that something does not happen.
      RunPostedUiWork();
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // OnLoaded starts the download, so a route has to be set before this is called.
  void Show(const std::string& path) {
    image->source = Wide(server.Url(path));
    image->OnLoaded();
  }

  LocalHttpServer server;
  Page page{kTheme + u"Page_Home"};
  std::unique_ptr<ImageObj> image;
};

// The server is asked for the full address with its query, while the cache name keeps just the
// last segment: "/cam/pic.bmp?size=2" becomes "3_pic.bmp". The height of 40 shows that the widget
// took its size from the downloaded picture.
TEST_F(WebImageTest, DownloadLandsInTheCacheAndShowsOneAtATime) {
  const Bytes picture = SolidBitmapFile(20, 40, RGB(0, 0, 255));
  server.Route("/cam/pic.bmp?size=2", Ok(AsText(picture)));
  Show("/cam/pic.bmp?size=2");
  // A second load while the first download runs starts none.
  image->LoadImage();
  ASSERT_TRUE(PumpUntil([&] { return !image->Downloading(); }));
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(image->rect.bottom - image->rect.top, 40);
  EXPECT_EQ(FileBytes(kTheme + u"WebImageCache\\3_pic.bmp"), picture);
  EXPECT_EQ(server.Requests()[0].headers["accept"], "image/*");
}

TEST_F(WebImageTest, FailedDownloadKeepsThePreviousFileAndPicture) {
  const Bytes picture = SolidBitmapFile(20, 40, RGB(0, 0, 255));
  server.Route("/pic.bmp", Ok(AsText(picture)));
  Show("/pic.bmp");
  ASSERT_TRUE(PumpUntil([&] { return !image->Downloading(); }));
  // The same address now answers with an error, so the second load does reach the server, which
  // makes two requests, but brings no picture.
  server.Route("/pic.bmp", Status(404, "Not Found", {}, "gone"));
  image->LoadImage();
  ASSERT_TRUE(PumpUntil([&] { return !image->Downloading(); }));
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_TRUE(image->picture.IsLoaded());
  EXPECT_EQ(FileBytes(kTheme + u"WebImageCache\\3_pic.bmp"), picture);
}

TEST_F(WebImageTest, UnsavedItemDownloadsNothing) {
  // The cache name is built from the file number, and -1 stands for an item that has no file yet.
  image->fileNumber = -1;
  server.Route("/pic.bmp", Ok("x"));
  Show("/pic.bmp");
  EXPECT_FALSE(image->Downloading());
  PumpUntil([] { return false; });
  EXPECT_TRUE(server.Requests().empty());
}

// The widget is destroyed right after its download starts. The request still reaches the server,
// and the last wait gives the late result time to arrive; the test passes if handling it does no
// harm.
TEST_F(WebImageTest, DeletedItemDropsItsDownload) {
  server.Route("/pic.bmp", Ok(AsText(SolidBitmapFile(4, 4, 0))));
  Show("/pic.bmp");
  image.reset();
  ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));
  // The result, handed to the UI thread, finds no item and is dropped.
  PumpUntil([] { return false; });
}

TEST_F(WebImageTest, PeriodicImageIsFetchedAgainEachInterval) {
  const HWND window = CreateWindowEx(0, u"STATIC", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetMainWindow(window);
  server.Route("/pic.bmp", Ok(AsText(SolidBitmapFile(4, 4, 0))));
  image->periodic = true;
  image->interval = 1;
  Show("/pic.bmp");
  EXPECT_TRUE(PumpUntil([&] { return server.Requests().size() >= 3; }));
  image.reset();
  const std::size_t seen = server.Requests().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  PumpUntil([] { return false; });
  // One more request is allowed, as it may already have been under way when the widget was
  // deleted.
  EXPECT_LE(server.Requests().size(), seen + 1);
  // The shell context lets go of the window before it is destroyed, so no stale handle stays
  // behind for later tests.
  SetMainWindow(nullptr);
  DestroyWindow(window);
}

TEST_F(WebImageTest, RenameInTheDialogDeletesTheCachedFile) {
  server.Route("/pic.bmp", Ok(AsText(SolidBitmapFile(4, 4, 0))));
  Show("/pic.bmp");
  ASSERT_TRUE(PumpUntil([&] { return !image->Downloading(); }));
  const std::u16string cached = kTheme + u"WebImageCache\\3_pic.bmp";
  ASSERT_FALSE(FileBytes(cached).empty());
  ImageObjDlg dialog;
  dialog.item = image.get();
  dialog.FillFromItem();
  // The same name in other letters keeps the file.
  dialog.SetText(kImageName, u"CAM");
  ASSERT_EQ(dialog.StoreIntoItem(), u"");
  // Storing may start a new download, so it has to end before the file is looked at.
  ASSERT_TRUE(PumpUntil([&] { return !image->Downloading(); }));
  EXPECT_FALSE(FileBytes(cached).empty());
  // From here the server answers with an error, so a new download cannot put the file back and
  // hide that the rename deleted it.
  server.Route("/pic.bmp", Status(500, "Broken"));
  dialog.SetText(kImageName, u"Door");
  ASSERT_EQ(dialog.StoreIntoItem(), u"");
  ASSERT_TRUE(PumpUntil([&] { return !image->Downloading(); }));
  EXPECT_TRUE(FileBytes(cached).empty());
  EXPECT_EQ(image->name, u"Door");
}

}  // namespace
