/*
 * Checks how values are written, read, listed and deleted: exact bytes for each type, size
 * queries, names and their case, listing order, and the errors for short buffers and bad
 * arguments. The tests write below the fixture's fresh key and read back by name or by index.
 * Sizes of data are in bytes while lengths of names are in characters, and both are overwritten by
 * the calls, so the tests set them again before reuse.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "kernel/registry/tests/registry_test_util.h"

namespace {

using namespace registry_test;
using ::testing::ElementsAre;

constexpr LONG kSuccess = ERROR_SUCCESS;

class RegistryValues : public RegistryTest {};

// One case of the round trip: a type with the exact bytes to store, and a label that names the
// case when a check fails.
struct RoundTrip {
  const char* label;
  DWORD type;
  std::vector<BYTE> data;
};

// Copies the text's bytes, inner zeros included, and adds no terminator; callers append one where
// they want it stored.
std::vector<BYTE> Bytes(const std::u16string& text) {
  std::vector<BYTE> bytes(text.size() * sizeof(char16_t));
  std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}

TEST_F(RegistryValues, EveryTypeRoundTripsItsExactBytes) {
  // The lengths are given where a zero inside the text would end it early: one, zero, two, zero,
  // zero make 9 characters. The cases also cover empty data and a value of 100000 bytes.
  const RoundTrip cases[] = {
      {"dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
      {"binary with zeros", REG_BINARY, {0, 1, 0, 0xFF, 0, 0, 0, 0}},
      {"empty binary", REG_BINARY, {}},
      {"string", REG_SZ, Bytes(std::u16string(u"Hello \u00E9\u4E2D", 8) + u'\0')},
      {"expandable", REG_EXPAND_SZ, Bytes(std::u16string(u"%Windows%\\x") + u'\0')},
      {"multi string", REG_MULTI_SZ, Bytes(std::u16string(u"one\0two\0\0", 9))},
      {"none", REG_NONE, {}},
      {"large", REG_BINARY, std::vector<BYTE>(100000, 0xA5)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    // The cases overwrite the same value, so nothing of the previous type or length may remain.
    ASSERT_EQ(RegSetValueEx(base(), u"V", 0, test.type, test.data.data(),
                            static_cast<DWORD>(test.data.size())),
              kSuccess);
    DWORD type = 0xDEAD;
    // The 16 spare bytes show that the size comes from the stored value and not from the buffer.
    // They also keep the buffer from being empty for empty data, where a null pointer would turn
    // the read into a size query.
    std::vector<BYTE> read(test.data.size() + 16, 0xCC);
    DWORD size = static_cast<DWORD>(read.size());
    ASSERT_EQ(RegQueryValueEx(base(), u"V", nullptr, &type, read.data(), &size), kSuccess);
    EXPECT_EQ(type, test.type);
    ASSERT_EQ(size, test.data.size());
    read.resize(size);
    EXPECT_EQ(read, test.data);
  }
}

TEST_F(RegistryValues, QueryValueProbesTheSize) {
  ASSERT_EQ(SetString(base(), u"Text", u"abc"), kSuccess);
  DWORD type = 0;
  DWORD size = 0;
  ASSERT_EQ(RegQueryValueEx(base(), u"Text", nullptr, &type, nullptr, &size), kSuccess);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 8u);  // three characters and the terminator, in bytes

  char16_t buffer[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  // Six bytes would hold abc without its terminator. That is too short, and the call reports the 8
  // it needs.
  size = 6;
  EXPECT_EQ(RegQueryValueEx(base(), u"Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                            &size),
            static_cast<LONG>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 8u);
  size = 8;
  ASSERT_EQ(RegQueryValueEx(base(), u"Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                            &size),
            kSuccess);
  EXPECT_EQ(std::u16string(buffer), u"abc");

  // A buffer without a size gives the call no limit to write within, so it is refused.
  EXPECT_EQ(RegQueryValueEx(base(), u"Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                            nullptr),
            static_cast<LONG>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(RegQueryValueEx(base(), u"Missing", nullptr, nullptr, nullptr, &size),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryValues, ValueNamesIgnoreCaseAndKeepTheCaseTheyWereCreatedWith) {
  ASSERT_EQ(SetString(base(), u"SlideShow", u"first"), kSuccess);
  // Finds the value under another spelling and replaces its data, while the name keeps the
  // spelling of the first write.
  ASSERT_EQ(SetString(base(), u"SLIDESHOW", u"second"), kSuccess);
  char16_t text[16];
  DWORD size = sizeof(text);
  ASSERT_EQ(RegQueryValueEx(base(), u"Slideshow", nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                            &size),
            kSuccess);
  EXPECT_EQ(std::u16string(text), u"second");
  EXPECT_THAT(ValueNames(base()), ElementsAre(u"SlideShow"));
  EXPECT_EQ(RegDeleteValue(base(), u"slideSHOW"), kSuccess);
  EXPECT_THAT(ValueNames(base()), ElementsAre());
}

TEST_F(RegistryValues, TheDefaultValueIsTheEmptyName) {
  // A null name and an empty one mean the same value, so each write is read back through the other
  // form.
  ASSERT_EQ(SetDword(base(), nullptr, 5), kSuccess);
  EXPECT_EQ(GetDword(base(), u""), 5u);
  ASSERT_EQ(SetDword(base(), u"", 6), kSuccess);
  EXPECT_EQ(GetDword(base(), nullptr), 6u);
  // One entry only: the two writes did not make two values.
  EXPECT_THAT(ValueNames(base()), ElementsAre(u""));
}

TEST_F(RegistryValues, ValuesAreListedInCreationOrderAndKeepTheirPlaceWhenRewritten) {
  for (const char16_t* name : {u"z", u"Y", u"x"}) ASSERT_EQ(SetDword(base(), name, 1), kSuccess);
  // Rewriting leaves z in first place, whereas Y, deleted and written again below, moves to the
  // end.
  ASSERT_EQ(SetDword(base(), u"z", 2), kSuccess);
  EXPECT_THAT(ValueNames(base()), ElementsAre(u"z", u"Y", u"x"));
  ASSERT_EQ(RegDeleteValue(base(), u"Y"), kSuccess);
  ASSERT_EQ(SetDword(base(), u"Y", 3), kSuccess);
  EXPECT_THAT(ValueNames(base()), ElementsAre(u"z", u"x", u"Y"));
  EXPECT_THAT(ValueNames(base()), ElementsAre(u"z", u"x", u"Y"));
}

TEST_F(RegistryValues, EnumValueReturnsDataAndReportsShortBuffers) {
  ASSERT_EQ(SetDword(base(), u"Number", 42), kSuccess);
  char16_t name[8];
  DWORD length = 8;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  ASSERT_EQ(RegEnumValue(base(), 0, name, &length, nullptr, &type,
                         reinterpret_cast<BYTE*>(&value), &size),
            kSuccess);
  EXPECT_EQ(std::u16string(name, length), u"Number");
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(value, 42u);

  length = 8;
  // The name fits this time, so the error comes from the data: 2 bytes offered, 4 needed.
  size = 2;
  EXPECT_EQ(RegEnumValue(base(), 0, name, &length, nullptr, nullptr,
                         reinterpret_cast<BYTE*>(&value), &size),
            static_cast<LONG>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 4u);
  // Number has 6 characters and no room is left for the terminator. No data is asked for, so the
  // name alone causes the error.
  length = 6;
  EXPECT_EQ(RegEnumValue(base(), 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_MORE_DATA));
  length = 8;
  // The key holds one value, so index 1 is already past the end.
  EXPECT_EQ(RegEnumValue(base(), 1, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_NO_MORE_ITEMS));
}

TEST_F(RegistryValues, DeletingAMissingValueFailsWithFileNotFound) {
  EXPECT_EQ(RegDeleteValue(base(), u"Never"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  // A flush succeeds even though this test has stored nothing in the key.
  EXPECT_EQ(RegFlushKey(base()), kSuccess);
}

TEST_F(RegistryValues, TooLongNamesAreRefused) {
  // One character over the limit; the same text is tried as a value name and then as a key name.
  const std::u16string long_name(MAX_REG_VALUE_NAME + 1, u'n');
  EXPECT_EQ(SetDword(base(), long_name.c_str(), 1), static_cast<LONG>(ERROR_INVALID_PARAMETER));
  Key key;
  EXPECT_EQ(Create(base(), long_name.c_str(), key), static_cast<LONG>(ERROR_INVALID_PARAMETER));
}

}  // namespace
