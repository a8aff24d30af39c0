// Image widgets of a loaded theme: the names the command editor offers, the dialog's refusal of a
// name the page already has (inside its docks too), and the launch animation settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/effects/launch_choice.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/scripts/editor/script_name_lists.h"
#include "items/dock/tests/dock_files.h"
#include "items/image/image_obj.h"
#include "items/image/image_obj_dlg.h"
#include "items/item_types.h"

namespace {

// Builds the body of an image item's file by hand. Only the left edge and the name vary between
// the test's images; the remaining fields are fixed, and their order has to match the order in
// which the image item reads them. The cast keeps the bit pattern of a negative left edge.
Bytes ImagePayload(const std::string& name, int left) {
  return Concat({Int32(static_cast<std::uint32_t>(left)), Int32(0), Int32(0), Int32(0), Int32(0), WireString(""),
                 WireString(""), Int32(0), Int32(0), Int32(0), WireString(name), Bytes{1}, Bytes{0}, Bytes{1}, Bytes{0},
                 Bytes{0}});
}

class ImageThemeTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    RegisterLauncherItemTypes(ItemTypes());
    const std::u16string page = themeFolder + u"Page_Home";
    // The dock's own items lie in a "Dock_Bar" folder under the page's folder, so "Photo" sits on
    // the page itself and "Inner" one level down. The files have to be written before the page
    // manager is built, as nothing later in the fixture loads them.
    PutFile(ItemFilePath(page, 0), ItemFile(kImageObj, ImagePayload("Photo", 0)));
    PutFile(ItemFilePath(page, 1), ItemFile(kDock, DockPayload({.name = "Bar"})));
    PutFile(ItemFilePath(page + u"\\Dock_Bar", 0), ItemFile(kImageObj, ImagePayload("Inner", 10)));
    manager = std::make_unique<PageManager>();
  }
  void TearDown() override {
    // The manager goes first, while what the base fixture set up is still there.
    manager.reset();
    ClearPinnedItems();
    ThemeTest::TearDown();
  }

  std::unique_ptr<PageManager> manager;
};

// "Bar" is missing from the expected names because it is a dock. The page's own image comes before
// the one inside the dock.
TEST_F(ImageThemeTest, CommandEditorListsThePagesImagesInsideDocksToo) {
  StringList names;
  AppendNames(GetScriptNameLists().images, names);
  EXPECT_EQ(names, (StringList{u"Photo", u"Inner"}));
}

// A name typed into the dialog and the message expected back; an empty message means the name was
// accepted.
struct NameCase {
  std::u16string name;
  std::u16string message;
};

// Names are compared without regard to case, so "photo" clashes with "Photo" and "INNER" with the
// image inside the dock. "Bar" passes, since only the names of images count.
TEST_F(ImageThemeTest, DialogRefusesANameAnotherImageOfThePageHas) {
  ImageObj fresh;
  fresh.owner = manager->GetCurrentPage();
  const std::vector<NameCase> cases = {
      {u"photo", u"An image with that name already exists"},
      {u"INNER", u"An image with that name already exists"},
      {u"Bar", u""},
  };
  for (const auto& c : cases) {
    ImageObjDlg dialog;
    dialog.item = &fresh;
    dialog.FillFromItem();
    dialog.SetText(kImageName, c.name);
    EXPECT_EQ(dialog.StoreIntoItem(), c.message) << std::string(c.name.begin(), c.name.end());
  }
  // The image keeps its own name.
  ImageItem* photo = manager->GetCurrentPage()->FindImage(u"Photo");
  ASSERT_NE(photo, nullptr);
  ImageObjDlg dialog;
  dialog.item = photo;
  dialog.FillFromItem();
  // Storing the unchanged "Photo" has to succeed, so the search for a clash must not count the
  // edited image itself.
  EXPECT_EQ(dialog.StoreIntoItem(), u"");
}

struct ZoomCase {
  bool override;
  bool show;
  bool own;
  bool zooms;
};

// Without the override the launcher's own choice decides and the show setting is ignored: {false,
// false, true} still zooms. With the override the show setting decides and the own choice is
// ignored: {true, false, true} does not zoom.
TEST_F(ImageThemeTest, LaunchAnimationSettingsOverrideTheLaunchersOwnChoice) {
  const std::vector<ZoomCase> cases = {
      {false, false, true, true}, {false, true, false, false}, {true, false, true, false}, {true, true, false, true},
  };
  for (const auto& c : cases) {
    manager->overrideLaunchAnimations = c.override;
    manager->showLaunchAnimations = c.show;
    EXPECT_EQ(ZoomOnLaunch(c.own), c.zooms);
  }
}

}  // namespace
