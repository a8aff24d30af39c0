/*
 * Checks dock records on disk: what is written, what a load accepts and corrects, and which files
 * a load or a removal may touch. Tests put hand-built record bytes into a theme folder, load the
 * page from it, and compare fields, file bytes or whole folder snapshots. A dock's children lie in
 * a folder of their own below the page folder, so a dock's state is spread over its record, that
 * folder and the remembered visibility, which the fixture clears before a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <windows.h>

#include "engine/items/dock_visibility.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/handles/unique_handle.h"
#include "items/dock/dock.h"
#include "items/dock/tests/dock_files.h"
#include "items/item_types.h"

namespace {

const std::u16string kTheme = u"\\Themes\\Docks\\";
const std::u16string kPage = kTheme + u"Page_Home";

// Every file below `folder` with its bytes.
void Snapshot(const std::u16string& folder, std::map<std::u16string, Bytes>& out) {
  WIN32_FIND_DATA found{};
  foundation::UniqueFind find(FindFirstFile((AddBackslash(folder) + u"*").c_str(), &found));
  // A folder that is missing adds nothing, so a snapshot of it equals one of an absent tree.
  if (!find) return;
  do {
    const std::u16string name = found.cFileName;
    // Following these two entries would make the recursion walk the same folder again without end.
    if (name == u"." || name == u"..") continue;
    const std::u16string path = AddBackslash(folder) + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Folders get an entry too, marked by the trailing backslash, so that an empty folder made
      // or removed between two snapshots shows up as a difference.
      out[path + u"\\"] = Bytes{};
      Snapshot(path, out);
    } else {
      out[path] = FileBytes(path);
    }
  } while (FindNextFile(find.get(), &found));
}

class DockRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    dock_visibility::Clear();
  }

  // The page folder read afresh.
  std::unique_ptr<Page> LoadPage(const std::u16string& folder = kPage) {
    auto page = std::make_unique<Page>(folder);
    page->Load(false);
    return page;
  }

  // Returns a pointer borrowed from the page, or null if it holds no dock; it is valid only while
  // that page lives.
  static Dock* FirstDock(Page& page) {
    for (auto& item : page.items) {
      if (auto* dock = dynamic_cast<Dock*>(item.get())) return dock;
    }
    return nullptr;
  }
};

TEST_F(DockRecordTest, SavedDockRecordHoldsTheFieldsAndTheFolderItDerives) {
  Page page{kPage};
  Dock dock;
  dock.typeId = kDock;
  dock.owner = &page;
  // This rectangle is 100 wide and 40 high, in step with the width and height set below.
  dock.rect = {10, 20, 110, 60};
  dock.name = u"Apps";
  dock.colourStyle = true;
  dock.width = 100;
  dock.height = 40;
  dock.colour = 0x00FF00;
  dock.relativeChildren = true;
  page.SaveItem(&dock);
  DockFields expected{.rect = {10, 20, 110, 60}, .folder = "\\Themes\\Docks\\Page_Home\\Dock_Apps"};
  EXPECT_EQ(FileBytes(ItemFilePath(kPage, dock.fileNumber)), ItemFile(kDock, DockPayload(expected)));

  // Pinning changes both the folder the record goes to and the folder text stored inside it,
  // though nothing else in the dock has changed.
  dock.pinned = true;
  page.SaveItem(&dock);
  expected.folder = "\\Themes\\Docks\\Pinned\\Dock_Apps";
  EXPECT_EQ(FileBytes(ItemFilePath(kTheme + u"Pinned", dock.fileNumber)), ItemFile(kDock, DockPayload(expected)));
}

// What the program wrote it reads and writes again unchanged, the dock and each child.
TEST_F(DockRecordTest, DockAndChildrenRoundTripByteForByte) {
  const DockFields fields{.rect = {10, 20, 110, 60}, .folder = "\\Themes\\Docks\\Page_Home\\Dock_Apps"};
  // The last argument is the z-order. The back button gets the higher file number, 7, and the
  // front one 3, so sorting by file number instead of z-order would give the wrong sequence.
  const Bytes back = ItemFile(kButton, ButtonPayload(5, 4, 0));
  const Bytes front = ItemFile(kButton, ButtonPayload(20, 4, 1));
  PutFile(ItemFilePath(kPage, 0), ItemFile(kDock, DockPayload(fields)));
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 3), front);
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 7), back);

  std::map<std::u16string, Bytes> written, rewritten;
  // A fatal assertion returns from the lambda only, so the comparisons after the call still run,
  // against an empty map if the load failed.
  const auto loadAndSave = [this](std::map<std::u16string, Bytes>& out) {
    auto page = LoadPage();
    Dock* dock = FirstDock(*page);
    ASSERT_NE(dock, nullptr);
    ASSERT_EQ(dock->children.size(), 2u);
    EXPECT_EQ(dock->children[0]->fileNumber, 7);  // z-order 0 first
    EXPECT_EQ(dock->children[1]->fileNumber, 3);
    page->SaveItem(dock);
    for (auto& child : dock->children) dock->SaveItem(child.get());
    Snapshot(kTheme, out);
  };
  loadAndSave(written);
  EXPECT_EQ(written[ItemFilePath(kPage + u"\\Dock_Apps", 3)], front);
  EXPECT_EQ(written[ItemFilePath(kPage + u"\\Dock_Apps", 7)], back);
  // The second pass starts from the files the first one wrote, so any drift in writing would show
  // as a difference between the maps.
  loadAndSave(rewritten);
  EXPECT_EQ(written, rewritten);
}

// The dock against the top edge moves up from where the record put it; its children's page
// rectangles count from the stored place.
TEST_F(DockRecordTest, ChildrenOfADockedDockAreConvertedFromItsStoredPlace) {
  DockFields fields{.rect = {10, 20, 110, 60}, .alignment = 4, .relative = false};
  PutFile(ItemFilePath(kPage, 0), ItemFile(kDock, DockPayload(fields)));
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 0), ItemFile(kButton, ButtonPayload(15, 25, 0)));
  auto page = LoadPage();
  Dock* dock = FirstDock(*page);
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->rect.top, 0);
  ASSERT_EQ(dock->children.size(), 1u);
  // The stored place gives 15 - 10 = 5 and 25 - 20 = 5. Counting from the moved dock, whose top is
  // 0, would leave the child's top at 25.
  EXPECT_EQ(dock->children[0]->GetRect()->left, 5);
  EXPECT_EQ(dock->children[0]->GetRect()->top, 5);
}

TEST_F(DockRecordTest, ChildrenInPageCoordinatesAreConvertedOnceAndTheSecondLoadChangesNothing) {
  DockFields fields{.rect = {10, 20, 110, 60}, .folder = "\\Themes\\Docks\\Page_Home\\Dock_Apps", .relative = false};
  PutFile(ItemFilePath(kPage, 0), ItemFile(kDock, DockPayload(fields)));
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 0), ItemFile(kButton, ButtonPayload(15, 25, 0)));

  {
    auto page = LoadPage();
    Dock* dock = FirstDock(*page);
    ASSERT_NE(dock, nullptr);
    ASSERT_EQ(dock->children.size(), 1u);
    EXPECT_EQ(dock->children[0]->GetRect()->left, 5);
    EXPECT_EQ(dock->children[0]->GetRect()->top, 5);
  }
  // Loading alone rewrites the child's file in dock coordinates; nothing in this test calls a
  // save.
  EXPECT_EQ(FileBytes(ItemFilePath(kPage + u"\\Dock_Apps", 0)), ItemFile(kButton, ButtonPayload(5, 5, 0)));

  std::map<std::u16string, Bytes> before, after;
  Snapshot(kTheme, before);
  {
    auto page = LoadPage();
    Dock* dock = FirstDock(*page);
    ASSERT_NE(dock, nullptr);
    // The flag must have been written back with the children. Were it still false, this load would
    // subtract the dock's corner again and give 5 - 10 = -5 for the left edge.
    EXPECT_TRUE(dock->relativeChildren);
    EXPECT_EQ(dock->children[0]->GetRect()->left, 5);
  }
  Snapshot(kTheme, after);
  EXPECT_EQ(before, after);
}

// A record's folder, a name that climbs, a dock inside a dock, sizes out of range: the dock stays
// in its own folder of the theme, and deleting it touches nothing else.
TEST_F(DockRecordTest, HostileRecordsTouchNothingOutsideTheTheme) {
  PutFile(u"\\Windows\\keep.txt", Bytes{'k'});
  PutFile(u"\\Outside\\0.item", ItemFile(kButton, ButtonPayload(0, 0, 0)));
  // In the expected names each separator or reserved character becomes one underscore while dots
  // stay: "a/b:c" turns into "a_b_c", and the six characters after it into six underscores. The
  // stored folder has no influence on the result.
  const struct Case {
    std::string name;
    std::string folder;
    std::u16string expectedFolder;
  } cases[] = {
      {"Apps", "\\Windows", kPage + u"\\Dock_Apps"},
      {"..\\..\\..\\Outside", "[Path2]\\..\\..", kPage + u"\\Dock_.._.._.._Outside"},
      {"a/b:c*?\"<>|", "\\", kPage + u"\\Dock_a_b_c______"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // Out of range sizes are corrected on load: opacity 900 becomes 100, width 100000 becomes
    // 2048, and height -5 becomes 50.
    DockFields fields{.name = c.name, .opacity = 900, .folder = c.folder, .width = 100000, .height = -5};
    PutFile(ItemFilePath(kPage, 0), ItemFile(kDock, DockPayload(fields)));
    // A dock among the children is never read: no recursion, nothing of its folder touched.
    PutFile(ItemFilePath(c.expectedFolder, 0), ItemFile(kDock, DockPayload(DockFields{.name = "Inner"})));
    PutFile(ItemFilePath(c.expectedFolder, 1), ItemFile(kButton, ButtonPayload(1, 1, 0)));

    std::map<std::u16string, Bytes> outsideBefore;
    Snapshot(u"\\Windows", outsideBefore);
    Snapshot(u"\\Outside", outsideBefore);

    auto page = LoadPage();
    Dock* dock = FirstDock(*page);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->GetFolder(), c.expectedFolder);
    ASSERT_EQ(dock->children.size(), 1u);
    EXPECT_EQ(dock->width, 2048);
    EXPECT_EQ(dock->height, 50);
    EXPECT_EQ(dock->opacity, 100);
    // Removal takes the dock's whole folder, including the inner dock record that the load passed
    // over.
    page->RemoveItem(dock);

    std::map<std::u16string, Bytes> outsideAfter;
    Snapshot(u"\\Windows", outsideAfter);
    Snapshot(u"\\Outside", outsideAfter);
    EXPECT_EQ(outsideBefore, outsideAfter);
    EXPECT_FALSE(DirectoryExists(c.expectedFolder));
  }
}

TEST_F(DockRecordTest, UnreadableAndUnknownChildrenAreSkippedAndStay) {
  PutFile(ItemFilePath(kPage, 0), ItemFile(kDock, DockPayload(DockFields{})));
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 0), ItemFile(kButton, ButtonPayload(1, 1, 0)));
  // Type 99 stands for an item the factory does not know, and the single byte in the next file is
  // too short for a record. Both files must outlast the load, as skipping a child is not deleting
  // it.
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 1), ItemFile(99, Bytes{1, 2, 3}));
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 2), Bytes{4});
  auto page = LoadPage();
  Dock* dock = FirstDock(*page);
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->children.size(), 1u);
  EXPECT_TRUE(FileExists(ItemFilePath(kPage + u"\\Dock_Apps", 1)));
  EXPECT_TRUE(FileExists(ItemFilePath(kPage + u"\\Dock_Apps", 2)));
}

TEST_F(DockRecordTest, RememberedStateIsPerPageAndHideByDefaultCountsOnlyOnFirstRead) {
  DockFields fields{.hideByDefault = true};
  PutFile(ItemFilePath(kPage, 0), ItemFile(kDock, DockPayload(fields)));
  // Both pages hold a dock with the same default name, so only the page part of the key keeps
  // their states apart.
  PutFile(ItemFilePath(kTheme + u"Page_Work", 0), ItemFile(kDock, DockPayload(fields)));
  {
    auto home = LoadPage();
    auto work = LoadPage(kTheme + u"Page_Work");
    Dock* homeDock = FirstDock(*home);
    ASSERT_NE(homeDock, nullptr);
    EXPECT_FALSE(homeDock->IsVisible());
    // This replaces the state remembered at the first read, which is why the later load finds the
    // dock shown although its record still says hidden by default.
    homeDock->SetVisible(true);
    EXPECT_TRUE(homeDock->IsVisible());
    EXPECT_TRUE(homeDock->background.IsLoaded());
  }
  EXPECT_EQ(dock_visibility::Find(u"Home::Apps"), std::optional<bool>(true));
  EXPECT_EQ(dock_visibility::Find(u"Work::Apps"), std::optional<bool>(false));
  auto again = LoadPage();
  EXPECT_TRUE(FirstDock(*again)->IsVisible());
}

TEST_F(DockRecordTest, HiddenDockHoldsNoPictureAndShowingLoadsIt) {
  PutFile(ItemFilePath(kPage, 0), ItemFile(kDock, DockPayload(DockFields{})));
  auto page = LoadPage();
  Dock* dock = FirstDock(*page);
  ASSERT_NE(dock, nullptr);
  dock->SetVisible(false);
  // Hiding must give up the picture, not merely stop drawing it.
  EXPECT_FALSE(dock->background.IsLoaded());
  EXPECT_EQ(dock_visibility::Find(u"Home::Apps"), std::optional<bool>(false));
  dock->SetVisible(true);
  EXPECT_TRUE(dock->background.IsLoaded());
}

}  // namespace
