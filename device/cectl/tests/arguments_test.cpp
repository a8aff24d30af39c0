/*
 * Pins down how command-line text becomes numbers, sizes, keys, messages, registry paths, registry
 * data and times, and which text is refused. The parsers return an optional, so a refusal is an
 * empty result and not an exception. Simple cases stand as direct expectations, while keys, paths
 * and data run through parameterised suites in which each table row is a test of its own. Registry
 * data is also printed again from the parsed bytes, which ties the parser and the formatter
 * together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "arguments.h"

namespace cectl {
namespace {

TEST(Arguments, IntegersInDecimalAndHexWithinBounds) {
  EXPECT_EQ(ParseInteger("42"), 42);
  EXPECT_EQ(ParseInteger("-7"), -7);
  EXPECT_EQ(ParseInteger("0x1F"), 31);
  // The result must be wider than 32 bits: this value stays 4294967295 and does not turn into -1.
  EXPECT_EQ(ParseInteger("0xFFFFFFFF"), 0xFFFFFFFFll);
  EXPECT_FALSE(ParseInteger(""));
  EXPECT_FALSE(ParseInteger("12a"));
  EXPECT_FALSE(ParseInteger("0x"));
  EXPECT_FALSE(ParseInteger("99999999999999999999999"));
  // 500 is a good number but lies above the upper bound of 480, and gives the same empty result as
  // bad text.
  EXPECT_FALSE(ParseInteger("500", 0, 480));
}

TEST(Arguments, ByteSizesWithBinaryUnits) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> bytes;
  };
  // Units are powers of 1024, in either case and with an optional B, so 1536K is 1536 * 1024 =
  // 1572864. The last two rows fix the upper limit: 4294967296G is 2^32 * 2^30 = 2^62 and passes,
  // while one G more is refused although 64 unsigned bits could hold it.
  for (const Case& c : {Case{"4096", 4096}, Case{"1536K", 1536ull << 10}, Case{"64m", 64ull << 20},
                        Case{"2GB", 2ull << 30}, Case{"0", 0}, Case{"10kb", 10ull << 10}, Case{"", std::nullopt},
                        Case{"K", std::nullopt}, Case{"-1M", std::nullopt}, Case{"1.5G", std::nullopt},
                        Case{"12T", std::nullopt}, Case{"5 M", std::nullopt}, Case{"4294967296G", 1ull << 62}, Case{"4294967297G", std::nullopt}})
    EXPECT_EQ(ParseByteSize(c.text), c.bytes) << c.text;
}

struct KeyCase {
  const char* name;
  int vk;  // -1: not a key
};

class KeyNameTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNameTest, NamesThePlatformsKeys) {
  const auto vk = ParseKeyName(GetParam().name);
  if (GetParam().vk < 0)
    EXPECT_FALSE(vk);
  else
    EXPECT_EQ(vk, GetParam().vk);
}

// Several names share a key, as softleft and f1 do, and case does not matter. A single letter
// gives the code of its capital, so "a" expects 'A'. Tests are named by row index because the
// empty name could not serve as a test name; a row inserted in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNameTest,
    ::testing::Values(KeyCase{"up", VK_UP}, KeyCase{"DOWN", VK_DOWN}, KeyCase{"left", VK_LEFT},
                      KeyCase{"right", VK_RIGHT}, KeyCase{"enter", VK_RETURN}, KeyCase{"f1", VK_F1},
                      KeyCase{"softleft", VK_F1}, KeyCase{"f2", VK_F2}, KeyCase{"softright", VK_F2},
                      KeyCase{"f3", VK_F3}, KeyCase{"talk", VK_F3}, KeyCase{"f4", VK_F4}, KeyCase{"end", VK_F4},
                      KeyCase{"pageup", VK_PRIOR}, KeyCase{"volup", 175}, KeyCase{"pagedown", VK_NEXT},
                      KeyCase{"voldown", 174}, KeyCase{"f6", 117}, KeyCase{"f7", 118}, KeyCase{"escape", VK_ESCAPE}, KeyCase{"backspace", VK_BACK},
                      KeyCase{"tab", VK_TAB}, KeyCase{"space", VK_SPACE}, KeyCase{"a", 'A'}, KeyCase{"Z", 'Z'},
                      KeyCase{"7", '7'}, KeyCase{"f13", -1}, KeyCase{"", -1}, KeyCase{"ab", -1}),
    [](const auto& info) { return std::to_string(info.index); });

// 0x400 is 1024, the value of WM_USER, and 16 is WM_CLOSE in decimal. A name that is no known WM_
// message is refused, as is 70000, which exceeds the 16-bit maximum of 65535.
TEST(Arguments, MessagesByNumberOrWmName) {
  EXPECT_EQ(ParseMessageNumber("WM_CLOSE"), WM_CLOSE);
  EXPECT_EQ(ParseMessageNumber("wm_lbuttondown"), WM_LBUTTONDOWN);
  EXPECT_EQ(ParseMessageNumber("0x400"), WM_USER);
  EXPECT_EQ(ParseMessageNumber("16"), 16u);
  EXPECT_FALSE(ParseMessageNumber("TaskBarTitleChanged"));
  EXPECT_FALSE(ParseMessageNumber("70000"));
}

// A null sub_key and an empty one differ: null expects a refusal, empty expects the root key
// itself, as in the "HKU" row.
struct PathCase {
  const char* text;
  HKEY root;
  const char16_t* sub_key;  // null: refused
};

class RegistryPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(RegistryPathTest, ShortAndLongRootNames) {
  const auto path = ParseRegistryPath(GetParam().text);
  if (!GetParam().sub_key) {
    EXPECT_FALSE(path);
    return;
  }
  // Stops the test here on failure, since the lines below dereference path.
  ASSERT_TRUE(path);
  EXPECT_EQ(path->root, GetParam().root);
  EXPECT_EQ(path->sub_key, GetParam().sub_key);
}

// Root names work in short and long form and in any case. The trailing backslash of
// "System\\State\\" is dropped, and a path must start with a known root.
INSTANTIATE_TEST_SUITE_P(
    Paths, RegistryPathTest,
    ::testing::Values(PathCase{"HKCU\\Software\\X", HKEY_CURRENT_USER, u"Software\\X"},
                      PathCase{"HKEY_CURRENT_USER\\Software\\X", HKEY_CURRENT_USER, u"Software\\X"},
                      PathCase{"hklm\\System\\State\\", HKEY_LOCAL_MACHINE, u"System\\State"},
                      PathCase{"HKEY_CLASSES_ROOT\\.txt", HKEY_CLASSES_ROOT, u".txt"},
                      PathCase{"HKU", HKEY_USERS, u""}, PathCase{"HKXX\\Software", nullptr, nullptr},
                      PathCase{"Software\\X", nullptr, nullptr}),
    [](const auto& info) { return std::to_string(info.index); });

struct DataCase {
  const char* type;
  const char* data;
  std::vector<BYTE> bytes;  // empty with refused
  bool refused;
  const char* printed;
};

class RegistryDataTest : public ::testing::TestWithParam<DataCase> {};

// Parses the text, compares the raw bytes and prints them again. The printed form is the
// formatter's own and need not equal the input: "0a 1B ff" comes back as 0a1bff.
TEST_P(RegistryDataTest, ReadsAndPrintsEachType) {
  const auto& param = GetParam();
  const auto data = ParseRegistryData(param.type, param.data);
  if (param.refused) {
    EXPECT_FALSE(data);
    return;
  }
  ASSERT_TRUE(data);
  EXPECT_EQ(data->bytes, param.bytes);
  EXPECT_EQ(FormatRegistryData(data->type, data->bytes.data(), data->bytes.size()), param.printed);
}

// Strings are stored as little-endian UTF-16 with a terminator, so "Hi" takes 6 bytes. In
// REG_MULTI_SZ a typed backslash and 0 separate the entries, and a further terminator closes the
// list: a, 0, b, 0, 0 make 10 bytes. A DWORD accepts -1 as 4294967295, but 0x100000000 needs 33
// bits and is refused.
INSTANTIATE_TEST_SUITE_P(
    Data, RegistryDataTest,
    ::testing::Values(DataCase{"REG_SZ", "Hi", {'H', 0, 'i', 0, 0, 0}, false, "REG_SZ Hi"},
                      DataCase{"reg_expand_sz", "", {0, 0}, false, "REG_EXPAND_SZ "},
                      DataCase{"REG_MULTI_SZ", "a\\0b", {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}, false,
                               "REG_MULTI_SZ a\\0b"},
                      DataCase{"REG_DWORD", "0x01020304", {4, 3, 2, 1}, false, "REG_DWORD 16909060"},
                      DataCase{"REG_DWORD", "-1", {255, 255, 255, 255}, false, "REG_DWORD 4294967295"},
                      DataCase{"REG_BINARY", "0a 1B ff", {0x0a, 0x1b, 0xff}, false, "REG_BINARY 0a1bff"},
                      DataCase{"REG_BINARY", "abc", {}, true, ""}, DataCase{"REG_BINARY", "zz", {}, true, ""},
                      DataCase{"REG_DWORD", "many", {}, true, ""}, DataCase{"REG_DWORD", "0x100000000", {}, true, ""},
                      DataCase{"REG_QWORD", "1", {}, true, ""}),
    [](const auto& info) { return std::to_string(info.index); });

// Stored data need not match its type. Two bytes cannot make a DWORD, so they are shown in
// hexadecimal, as binary data is.
TEST(Arguments, DwordOfTheWrongSizePrintsAsBytes) {
  const BYTE two[] = {1, 2};
  EXPECT_EQ(FormatRegistryData(REG_DWORD, two, 2), "REG_DWORD 0102");
}

// One tick is 100 nanoseconds, the unit of a Windows FILETIME.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 2026-12-17T08:30:00Z in ticks since 1601.
constexpr std::int64_t kMorning = 116'444'736'000'000'000 + 1797496200ll * kTicksPerSecond;

// Without a zone the time counts as UTC. An offset is subtracted: 10:30 at +02:00 and 03:30 at
// -0500 are both 08:30 UTC. The refused texts include a day that does not exist, a date without a
// time, hour 24, a year before the 1601 epoch and an incomplete offset.
TEST(Arguments, IsoTimesInUtcOrWithAnOffset) {
  EXPECT_EQ(ParseIsoTime("2026-12-17T08:30:00Z"), kMorning);
  EXPECT_EQ(ParseIsoTime("2026-12-17T08:30"), kMorning);
  EXPECT_EQ(ParseIsoTime("2026-12-17 10:30:00+02:00"), kMorning);
  EXPECT_EQ(ParseIsoTime("2026-12-17T03:30:00-0500"), kMorning);
  EXPECT_EQ(ParseIsoTime("2026-12-17T08:30:05Z"), kMorning + 5 * kTicksPerSecond);
  for (const char* bad : {"2026-02-30T00:00:00Z", "2026-12-17", "2026-12-17T24:00:00Z", "2026-12-17T08:30:00Q",
                          "1600-01-01T00:00:00Z", "2026-12-17T08:30:00+2"})
    EXPECT_FALSE(ParseIsoTime(bad)) << bad;
}

}  // namespace
}  // namespace cectl
