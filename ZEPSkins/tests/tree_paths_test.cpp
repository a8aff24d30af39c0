/*
 * Checks how the browser's path helpers go up one level and split a path into folder names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/tree_paths.h"

namespace zepskins {
namespace {

TEST(TreePathsTest, UpGoesToTheParentAndStopsAtTheRoot) {
  // A trailing backslash is not a level of its own: "\a\b\c\" goes up to "\a\b", and the result
  // has no trailing backslash unless it is the root.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"\\", u"\\"},
      {u"\\Storage Card\\", u"\\"},
      {u"\\Storage Card\\Themes\\", u"\\Storage Card"},
      {u"\\Storage Card\\Themes", u"\\Storage Card"},
      {u"\\a\\b\\c\\", u"\\a\\b"},
  };
  for (const auto& [path, up] : cases) EXPECT_EQ(UpPath(path), up) << std::string(path.begin(), path.end());
}

TEST(TreePathsTest, PartsAreTheFolderNamesRootFirst) {
  EXPECT_TRUE(PathParts(u"\\").empty());
  EXPECT_EQ(PathParts(u"\\Storage Card\\Themes\\"), (std::vector<std::u16string>{u"Storage Card", u"Themes"}));
  EXPECT_EQ(PathParts(u"\\Storage Card"), (std::vector<std::u16string>{u"Storage Card"}));
}

}  // namespace
}  // namespace zepskins
