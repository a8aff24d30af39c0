/*
 * Checks how cities are numbered, first by matching plain text lists in memory and then against
 * values written to the real registry key. The registry tests go through ReadCityList, so they
 * also cover the order in which values are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "foundation/registry/registry.h"
#include "shared/settings_keys.h"
#include "shared/weather/city_list.h"

namespace {

// Only the text is filled in, because it is the one field MatchWeatherIndexes compares.
std::vector<CityListEntry> Stored(const std::vector<std::u16string>& texts) {
  std::vector<CityListEntry> entries;
  for (const auto& text : texts) entries.push_back({u"", text, u"", u""});
  return entries;
}

TEST(CityList, MemoryCitiesFindTheIndexOfTheirStoredText) {
  const struct {
    const char* what;
    std::vector<std::u16string> memory;
    std::vector<std::u16string> stored;
    std::vector<int> indexes;
  } cases[] = {
      {"same order", {u"A::1", u"B::2"}, {u"A::1", u"B::2"}, {0, 1}},
      // Saved by position past ten cities, read back in the text order of "0", "1", "10", "2".
      {"text order", {u"A::1", u"B::2", u"C::3", u"K::11"}, {u"A::1", u"B::2", u"K::11", u"C::3"}, {0, 1, 3, 2}},
      {"removed in memory, not saved yet", {u"A::1", u"C::3"}, {u"A::1", u"B::2", u"C::3"}, {0, 2}},
      {"added in memory, not saved yet", {u"A::1", u"N::9"}, {u"A::1"}, {0, -1}},
      {"same city twice takes both entries", {u"A::1", u"A::1", u"A::1"}, {u"A::1", u"B::2", u"A::1"}, {0, 2, -1}},
      {"name and code both count", {u"A::2", u"B::1"}, {u"A::1", u"B::2"}, {-1, -1}},
      {"nothing stored", {u"A::1"}, {}, {-1}},
      {"nothing in memory", {}, {u"A::1"}, {}},
  };
  // The case's name is printed on failure, since all cases share this one expectation.
  for (const auto& c : cases) {
    EXPECT_EQ(MatchWeatherIndexes(c.memory, Stored(c.stored)), c.indexes) << c.what;
  }
}

class StoredCityList : public ::testing::Test {
 protected:
  // Deleted before as well as after each test, so cities already under the key cannot shift the
  // expected indexes.
  void SetUp() override { RegDeleteKey(HKEY_CURRENT_USER, kCitiesKey); }
  void TearDown() override { RegDeleteKey(HKEY_CURRENT_USER, kCitiesKey); }
  // The assertion ends only this helper; a test whose key did not open goes on and fails at its
  // own expectations.
  static void Put(const std::u16string& name, const std::u16string& text) {
    CRegistry key;
    ASSERT_TRUE(key.Open(kCitiesKey, true));
    key.WriteString(name.c_str(), text);
  }
};

// ZEPSky and the settings both number the weather by this list: text order, and a value without
// "::" takes no place.
TEST_F(StoredCityList, ReadsUsableValuesInTheTextOrderOfTheirNames) {
  // Twelve names are enough to make text order differ from number order, as "10" and "11" come
  // right after "1".
  const std::u16string valueNames[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11"};
  for (int i = 0; i < 12; ++i) {
    // The letter records the order of writing: value "0" gets "a", "10" gets "k" and "11" gets
    // "l".
    const std::u16string name(1, static_cast<char16_t>(u'a' + i));
    // The fourth value has no "::".
    Put(valueNames[i], i == 3 ? name : name + u"::" + name + u"::x");
  }
  const std::vector<CityListEntry> entries = ReadCityList();
  std::u16string names;
  std::u16string order;
  for (const auto& entry : entries) {
    names += entry.name;
    order += entry.valueName + u",";
  }
  // The letters follow the sorted names: 0, 1, 10, 11 give a, b, k, l, then 2 gives c. The "d" of
  // value "3" is left out, and e to j follow.
  EXPECT_EQ(names, u"abklcefghij");
  EXPECT_EQ(order, u"0,1,10,11,2,4,5,6,7,8,9,");
  // Ends the test here when nothing was read, as indexing an empty vector below would be
  // undefined.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[2].text, u"k::k::x");
  EXPECT_EQ(entries[2].locationCode, u"k::x");
}

TEST_F(StoredCityList, MemoryListMatchesWhatIsStored) {
  Put(u"0", u"Oslo::NO");
  Put(u"1", u"Rome::IT");
  Put(u"10", u"Lima::PE");
  WeatherCity lima;
  lima.name = u"Lima";
  lima.locationCode = u"PE";
  WeatherCity oslo = lima;
  oslo.name = u"Oslo";
  oslo.locationCode = u"NO";
  // Sorted as text, the names are "0", "1", "10", so Lima is at 2 and Oslo at 0. The result
  // follows the order of the memory list, not that of the registry.
  EXPECT_EQ(StoredWeatherIndexes({lima, oslo}), (std::vector<int>{2, 0}));
}

}  // namespace
