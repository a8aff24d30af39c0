#include "pim/chooser/chooser_request.h"

#include <gtest/gtest.h>

#include "pimstore.h"

namespace {

using ce::pim::ChooserStep;
using ce::pim::ReadChooserRequest;

const CEPROPID kPhones[] = {PIMPR_ALL_PHONE};
const CEPROPID kPicture[] = {PIMPR_PICTURE};

CHOOSECONTACT Record(DWORD flags) {
  CHOOSECONTACT record{};
  record.cbSize = sizeof record;
  record.dwFlags = flags;
  return record;
}

CHOOSECONTACT PropertyRecord(UINT count, const CEPROPID* required) {
  CHOOSECONTACT record = Record(0x14);
  record.cRequiredProperties = count;
  record.rgpropidRequiredProperties = required;
  record.oidContactID = 0x10000007;
  return record;
}

TEST(ChooserRequestTest, TheTwoStepsReadWhatTheyReturn) {
  CHOOSECONTACT contact = Record(0x0A);
  WCHAR title[] = u"Speed Dial";
  contact.lpstrTitle = title;
  const auto first = ReadChooserRequest(contact);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->step, ChooserStep::kContact);
  EXPECT_TRUE(first->return_name);
  EXPECT_FALSE(first->return_value);
  EXPECT_EQ(first->title, u"Speed Dial");

  const auto second = ReadChooserRequest(PropertyRecord(1, kPhones));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->step, ChooserStep::kProperty);
  EXPECT_FALSE(second->return_name);
  EXPECT_TRUE(second->return_value);
  EXPECT_EQ(second->contact, 0x10000007u);
  EXPECT_EQ(second->required, std::vector<CEPROPID>{PIMPR_ALL_PHONE});
}

TEST(ChooserRequestTest, RecordsItCannotServeAreRefused) {
  CHOOSECONTACT small = Record(0x0A);
  small.cbSize = 52;  // the 32-bit layout's size
  CHOOSECONTACT stranger = Record(0x0A);
  stranger.hwndOwner = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7FFF1234));
  const CHOOSECONTACT refused[] = {
      small,
      stranger,
      Record(0x02),                         // neither step
      Record(0x1A),                         // both steps
      Record(0x0A | 0x40),                  // a flag it does not know
      PropertyRecord(0, kPhones),           // nothing required
      PropertyRecord(1, nullptr),           // a count without properties
      PropertyRecord(1, kPicture),          // a property it cannot offer
      PropertyRecord(0x80000000u, kPhones), // a count no caller means
  };
  for (const auto& record : refused)
    EXPECT_FALSE(ReadChooserRequest(record)) << std::hex << record.dwFlags << " " << record.cbSize;
}

}  // namespace
