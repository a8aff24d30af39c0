#include <gtest/gtest.h>

#include <string>

#include "foundation/registry/registry_value_path.h"

namespace {

TEST(RegistryValuePath, SplitsRootKeyPathAndValueName) {
  struct Case {
    std::u16string text;
    ValuePathError error;
    int root;
    std::u16string keyPath;
    std::u16string valueName;
  };
  const std::u16string longKey(400, u'k');
  const Case cases[] = {
      {u"HKEY_LOCAL_MACHINE\\System\\State\\Battery", ValuePathError::kNone, 2, u"System\\State", u"Battery"},
      {u"hkey_current_user\\Key\\Value", ValuePathError::kNone, 1, u"Key", u"Value"},
      {u"HKEY_CLASSES_ROOT\\\\Value", ValuePathError::kNone, 0, u"", u"Value"},
      {u"HKEY_CURRENT_USER\\Key\\", ValuePathError::kNone, 1, u"Key", u""},
      // Nothing is cut: a key path longer than a file path keeps its value name.
      {u"HKEY_CURRENT_USER\\" + longKey + u"\\Tail", ValuePathError::kNone, 1, longKey, u"Tail"},
      {u"HKLM\\Key\\Value", ValuePathError::kBadRoot, -1, u"", u""},
      {u"HKEY_USERS\\Key\\Value", ValuePathError::kBadRoot, -1, u"", u""},
      {u"", ValuePathError::kBadRoot, -1, u"", u""},
      {u"\\Key\\Value", ValuePathError::kBadRoot, -1, u"", u""},
      {u"HKEY_LOCAL_MACHINE\\Value", ValuePathError::kNoValue, -1, u"", u""},
      {u"HKEY_LOCAL_MACHINE", ValuePathError::kNoValue, -1, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    RegistryValuePath path;
    EXPECT_EQ(SplitRegistryValuePath(c.text, path), c.error);
    EXPECT_EQ(path.root, c.root);
    EXPECT_EQ(path.keyPath, c.keyPath);
    EXPECT_EQ(path.valueName, c.valueName);
  }
}

TEST(RegistryValuePath, JoinedTextSplitsBackAndAnUnknownRootHasNoName) {
  for (const RegistryValuePath& path : {RegistryValuePath{2, u"A\\B", u"V"}, RegistryValuePath{0, u"K", u""}}) {
    const std::u16string text = JoinRegistryValuePath(path);
    RegistryValuePath back;
    ASSERT_EQ(SplitRegistryValuePath(text, back), ValuePathError::kNone);
    EXPECT_EQ(back.root, path.root);
    EXPECT_EQ(back.keyPath, path.keyPath);
    EXPECT_EQ(back.valueName, path.valueName);
  }
  EXPECT_EQ(JoinRegistryValuePath({1, u"", u"Value"}), u"HKEY_CURRENT_USER\\Value");
  EXPECT_EQ(JoinRegistryValuePath({7, u"Key", u"Value"}), u"\\Key\\Value");
  EXPECT_EQ(WatchedRootKey(3), nullptr);
}

}  // namespace
