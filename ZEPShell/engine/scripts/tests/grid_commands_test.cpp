/*
 * Runs grid commands as one-step scripts against a page filled with fake grids and images, then
 * compares what the fakes noted. A line goes through ParseScriptLine and RunScript, the command
 * finds its grid by name, and the fake grid adds a short sentence to the shared list asked. An
 * empty list therefore means that no grid was reached. The list outlives a test, so it is cleared
 * in SetUp and again before each case of the table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/ui_thread_work.h"
#include "engine/items/grid_item.h"
#include "engine/items/image_item.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/scripts/execution/script_runner.h"
#include "engine/scripts/script_file.h"

namespace {

// What the page's grids were asked, in order.
std::vector<std::string> asked;

// Keeps one char per UTF-16 unit, which leaves only ASCII text intact; the names used here are
// ASCII.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class FakeImage final : public ImageItem {
 public:
  explicit FakeImage(std::u16string name) : name_(std::move(name)) {}
  void Draw(Surface*) override {}
  std::u16string GetName() const override { return name_; }
  void SetImage(const DibImage&) override {}
  void SetPath(const std::u16string&, bool) override {}
  bool PassesTaps() const override { return false; }

 private:
  std::u16string name_;
};

class FakeGrid final : public GridItem {
 public:
  explicit FakeGrid(std::u16string name) : name_(std::move(name)) {}
  void Draw(Surface*) override {}
  std::u16string GetFolder() override { return u""; }
  void GetChildArea(RECT&, Item*) override {}
  void GetBounds(RECT&) override {}
  void SaveItem(Item*) override {}
  void ExportItems() override {}
  std::u16string GetName() const override { return name_; }
  void Relocate(const std::u16string&) override {}
  bool GetChildRect(Item*, RECT&) override { return false; }
  void ToggleDeleteMode() override { asked.push_back(Narrow(name_) + " toggles remove mode"); }
  void LaunchSelected() override { asked.push_back(Narrow(name_) + " launches"); }
  // Notes both names, so a case can tell a wrong image from a wrong grid.
  void ShowSelectionInImage(ImageItem& image) override {
    asked.push_back(Narrow(name_) + " shows in " + Narrow(image.GetName()));
  }
  bool IsFreeSpotHit(int, int) override { return false; }

 private:
  std::u16string name_;
};

// The current page holds the grids "Apps" and "People" and the images "Photo" and "People".
class GridCommandsTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    // RunScript puts off a run that starts on another thread than the UI thread. With the test's
    // own thread bound, Run has finished before the list is compared.
    BindUiThread();
    MakeFolder(u"Page_Home");
    manager = std::make_unique<PageManager>();
    // The pointer is dereferenced unchecked, so the page folder has to be made before the manager.
    Page& page = *manager->GetCurrentPage();
    page.items.push_back(std::make_unique<FakeImage>(u"Photo"));
    page.items.push_back(std::make_unique<FakeGrid>(u"Apps"));
    // This image stands ahead of the grid of the same name: a lookup that took the first item
    // called "People" would stop here and "ExecGridItem:PEOPLE" would launch nothing.
    page.items.push_back(std::make_unique<FakeImage>(u"People"));
    page.items.push_back(std::make_unique<FakeGrid>(u"People"));
    asked.clear();
  }

  static void Run(const std::string& line) {
    const std::optional<ScriptEntry> step = ParseScriptLine(Wide(line));
    // A failed assertion leaves only Run, not the test that called it.
    ASSERT_TRUE(step) << line;
    RunScript(0, 0, Script{*step}, nullptr, u"");
  }

  std::unique_ptr<PageManager> manager;
};

// "GridContactImage:Apps,photo" is split at the comma into a grid and an image, both found
// ignoring case; the note says "Photo" because it takes the name from the image found, not from
// the argument. A missing part, an unknown name or a third part leads to no call. The "%s%n,%s"
// line expects format-like text to be handled as plain names.
TEST_F(GridCommandsTest, GridCommandsActOnTheGridNamedInAnyCase) {
  const struct {
    const char* line;
    std::vector<std::string> asked;
  } cases[] = {
      {"GridRemove:apps", {"Apps toggles remove mode"}},
      {"GridRemove:Nowhere", {}},
      {"GridRemove:", {}},
      {"ExecGridItem:PEOPLE", {"People launches"}},
      {"ExecGridItem:Photo", {}},
      {"GridContactImage:Apps,photo", {"Apps shows in Photo"}},
      {"GridContactImage:people", {"People shows in People"}},
      {"GridContactImage:Apps", {}},
      {"GridContactImage:Apps,Nowhere", {}},
      {"GridContactImage:Nowhere,Photo", {}},
      {"GridContactImage:Apps,Photo,People", {}},
      {"GridContactImage:%s%n,%s", {}},
  };
  for (const auto& c : cases) {
    asked.clear();
    Run(c.line);
    EXPECT_EQ(asked, c.asked) << c.line;
  }
}

TEST_F(GridCommandsTest, WithoutAPageTheGridCommandsDoNothing) {
  manager.reset();
  for (const char* line : {"GridRemove:Apps", "ExecGridItem:Apps", "GridContactImage:Apps,Photo"}) Run(line);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
