/*
 * Two table-driven tests pin down how a registry value's text splits into root number, key path
 * and value name, and how the parts join again. The first covers accepted texts and both kinds of
 * refusal, the second a round trip from parts to text and back.
 */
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
  // 400 units is more than the 260 of a Windows file path, so a buffer of that size inside the
  // split would show here.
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
    // Narrowing each unit to a char keeps the trace readable because the cases are plain ASCII.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    RegistryValuePath path;
    EXPECT_EQ(SplitRegistryValuePath(c.text, path), c.error);
    // A refused text must leave root at -1 and both strings empty, so these checks run for the
    // error cases too.
    EXPECT_EQ(path.root, c.root);
    EXPECT_EQ(path.keyPath, c.keyPath);
    EXPECT_EQ(path.valueName, c.valueName);
  }
}

TEST(RegistryValuePath, JoinedTextSplitsBackAndAnUnknownRootHasNoName) {
  struct Case {
    RegistryValuePath path;
    std::u16string text;
  };
  const Case cases[] = {
      {{2, u"A\\B", u"V"}, u"HKEY_LOCAL_MACHINE\\A\\B\\V"},
      {{0, u"K", u""}, u"HKEY_CLASSES_ROOT\\K\\"},
      // A key read from a file that already ends in a backslash gets no second one.
      {{1, u"Software\\Watched\\", u"Level"}, u"HKEY_CURRENT_USER\\Software\\Watched\\Level"},
      // An empty key keeps its separator, so that confirming the unchanged text is not refused.
      {{1, u"", u"Value"}, u"HKEY_CURRENT_USER\\\\Value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    const std::u16string text = JoinRegistryValuePath(c.path);
    EXPECT_EQ(text, c.text);
    RegistryValuePath back;
    ASSERT_EQ(SplitRegistryValuePath(text, back), ValuePathError::kNone);
    // The key path is not compared, since a trailing backslash is lost on the way:
    // "Software\Watched\" comes back as "Software\Watched". Joining again must still give the same
    // text.
    EXPECT_EQ(back.root, c.path.root);
    EXPECT_EQ(back.valueName, c.path.valueName);
    EXPECT_EQ(JoinRegistryValuePath(back), text);
  }
  // Root 7 contributes an empty name, so the text starts with the separator, a form the split
  // refuses as kBadRoot.
  EXPECT_EQ(JoinRegistryValuePath({7, u"Key", u"Value"}), u"\\Key\\Value");
  EXPECT_EQ(WatchedRootKey(3), nullptr);
}

}  // namespace
