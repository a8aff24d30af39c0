/*
 * Checks which "New" menu entries are read from the registry, and in what order. Register replaces
 * the whole extensions key with a test's own list, ReadNewMenuEntries reads it back, and Texts
 * reduces the result to the shown texts. The key lies under HKEY_LOCAL_MACHINE and is shared by
 * the tests, so each of them sets it up anew before reading. The tests delete whatever the key
 * held before.
 */
#include <gtest/gtest.h>

#include <newmenu.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scripts/commands/new_menu_entries.h"

namespace {

struct Extension {
  std::u16string classId;
  const char16_t* text;  // null: no default value
  int enabled;           // -1: no "Enabled" value
};

// Deletes the subkeys before the key itself. It asks for index 0 each time because the remaining
// subkeys move up after a deletion; a rising index would skip some. A key that can't be opened,
// such as a missing one, ends the call quietly.
void DeleteTree(HKEY root, const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, 0, &key) != ERROR_SUCCESS) return;
  WCHAR name[300];
  for (;;) {
    DWORD length = 300;
    if (RegEnumKeyEx(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    DeleteTree(key, name);
  }
  RegCloseKey(key);
  RegDeleteKey(root, path.c_str());
}

void Register(const std::vector<Extension>& extensions) {
  DeleteTree(HKEY_LOCAL_MACHINE, kNewMenuExtensionsKey);
  for (const Extension& e : extensions) {
    HKEY key = nullptr;
    const std::u16string path = std::u16string(kNewMenuExtensionsKey) + u"\\" + e.classId;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
    if (e.text) {
      const std::u16string text = e.text;
      // The size is in bytes and includes the closing null: "Note" takes (4 + 1) * 2 = 10.
      RegSetValueEx(key, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                    static_cast<DWORD>((text.size() + 1) * 2));
    }
    if (e.enabled >= 0) {
      const DWORD value = static_cast<DWORD>(e.enabled);
      RegSetValueEx(key, u"Enabled", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    RegCloseKey(key);
  }
}

std::vector<std::u16string> Texts() {
  std::vector<std::u16string> texts;
  for (const NewMenuEntry& entry : ReadNewMenuEntries()) texts.push_back(entry.text);
  return texts;
}

// Takes n from 0 to 99. The two digits land at positions 35 and 36, and the leading zero makes
// name order equal number order.
std::u16string Id(int n) {
  std::u16string id = u"{00000000-0000-0000-0000-0000000000";
  id += static_cast<char16_t>(u'0' + n / 10);
  id += static_cast<char16_t>(u'0' + n % 10);
  return id + u"}";
}

TEST(NewMenuEntries, EnabledExtensionsSortByTextCodeUnitsWithTheirClassIds) {
  // Capitals sort before small letters by code unit, so "Note" comes first and "note" last, and
  // "Word" precedes the longer "Word Document". A missing "Enabled" value counts as enabled, as
  // does 7; only 0 turns an extension off. The sixth has no text and is dropped.
  Register({{Id(1), u"note", -1},
            {Id(2), u"Word Document", 1},
            {Id(3), u"Excel Workbook", 0},
            {Id(4), u"Note", 7},
            {Id(5), u"Word", -1},
            {Id(6), nullptr, 1}});
  const std::vector<NewMenuEntry> entries = ReadNewMenuEntries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, u"Note");
  EXPECT_EQ(entries[0].classId, Id(4));
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Note", u"Word", u"Word Document", u"note"}));
}

TEST(NewMenuEntries, OnlyTheFirstTwentyFiveSubkeysCount) {
  // Subkeys list in name order, ids 0 to 29, their texts in the opposite order. Those from 25 on
  // are never looked at; the disabled ones among the first 25 (every fifth) are left out.
  std::vector<std::u16string> texts(30);
  std::vector<Extension> extensions;
  for (int n = 0; n < 30; ++n) {
    // Cuts the two digits out of an id: n = 24 gives 99 - 24 = 75, so "Item 75". The strings stay
    // in this vector because an Extension only points at its text.
    texts[n] = u"Item " + Id(99 - n).substr(35, 2);
    extensions.push_back({Id(n), texts[n].c_str(), n % 5 == 0 ? 0 : 1});
  }
  Register(extensions);
  const std::vector<std::u16string> shown = Texts();
  // Ids 0, 5, 10, 15 and 20 are disabled, which leaves 25 - 5 = 20.
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown.front(), u"Item 75");  // id 24
  EXPECT_EQ(shown.back(), u"Item 98");   // id 1
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST(NewMenuEntries, TextsThatDoNotFitOrAreMissingAreLeftOut) {
  const std::u16string longText(60, u'x');
  const std::u16string fitting(49, u'y');
  // Of the two long texts, 60 characters are too many and 49 still fit. An empty default value is
  // a text and is kept, sorted first; a missing one is not.
  Register({{Id(1), longText.c_str(), 1}, {Id(2), fitting.c_str(), 1}, {Id(3), nullptr, -1}, {Id(4), u"", -1}});
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"", fitting}));
}

TEST(NewMenuEntries, NoKeyNoEntries) {
  Register({});
  DeleteTree(HKEY_LOCAL_MACHINE, kNewMenuExtensionsKey);
  EXPECT_TRUE(ReadNewMenuEntries().empty());
}

}  // namespace
