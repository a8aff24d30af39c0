#include "pim/chooser/chooser_choices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ce::pim::ContactChoices;
using ce::pim::ItemKind;
using ce::pim::PimItem;
using ce::pim::PropertyChoices;

PimItem Contact(DWORD oid, std::u16string name, std::u16string mobile = u"", std::u16string work = u"",
                std::u16string home = u"") {
  PimItem item;
  item.kind = ItemKind::kContact;
  item.oid = oid;
  item.file_as = std::move(name);
  item.mobile = std::move(mobile);
  item.work = std::move(work);
  item.home = std::move(home);
  return item;
}

TEST(ContactChoicesTest, ContactsComeByNameIgnoringCaseAndOtherItemsStayOut) {
  PimItem task;
  task.kind = ItemKind::kTask;
  task.oid = 0xC0000001;
  task.subject = u"Aardvark";
  const std::vector<PimItem> items = {Contact(0x10000001, u"cole, Ben"), task, Contact(0x10000002, u"Adams, Amy"),
                                      Contact(0x10000003, u"Baker, Bo"), Contact(0x10000005, u"adams, amy"),
                                      Contact(0x10000004, u"")};
  const auto choices = ContactChoices(items);
  std::vector<std::u16string> rows;
  std::vector<DWORD> oids;
  for (const auto& choice : choices) {
    rows.push_back(choice.row);
    oids.push_back(choice.oid);
  }
  // Equal names keep the order of their OIDs; a contact without a name shows as one.
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"(No name)", u"Adams, Amy", u"adams, amy", u"Baker, Bo", u"cole, Ben"}));
  EXPECT_EQ(oids, (std::vector<DWORD>{0x10000004, 0x10000002, 0x10000005, 0x10000003, 0x10000001}));
  EXPECT_EQ(choices.front().name, u"");
}

TEST(ContactChoicesTest, NumbersComeWithTheirKindsAsTheRequiredPropertiesAsk) {
  const PimItem full = Contact(0x10000001, u"Cole, Ben", u"555-0101", u"555-0102", u"555-0103");
  const PimItem partial = Contact(0x10000002, u"Adams, Amy", u"", u"", u"555-0199");
  const struct {
    const PimItem* contact;
    std::vector<CEPROPID> required;
    std::vector<std::u16string> rows;
  } cases[] = {
      {&full, {PIMPR_ALL_PHONE}, {u"Mobile: 555-0101", u"Work: 555-0102", u"Home: 555-0103"}},
      {&full, {PIMPR_HOME_TELEPHONE_NUMBER, PIMPR_MOBILE_TELEPHONE_NUMBER}, {u"Mobile: 555-0101", u"Home: 555-0103"}},
      {&full, {PIMPR_BUSINESS_TELEPHONE_NUMBER, PIMPR_ALL_PHONE}, {u"Mobile: 555-0101", u"Work: 555-0102", u"Home: 555-0103"}},
      {&partial, {PIMPR_ALL_PHONE}, {u"Home: 555-0199"}},
      {&partial, {PIMPR_MOBILE_TELEPHONE_NUMBER}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::u16string> rows;
    for (const auto& choice : PropertyChoices(*c.contact, c.required)) rows.push_back(choice.row);
    EXPECT_EQ(rows, c.rows) << c.required.size();
  }
  const auto work = PropertyChoices(full, std::vector<CEPROPID>{PIMPR_BUSINESS_TELEPHONE_NUMBER});
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].id, PIMPR_BUSINESS_TELEPHONE_NUMBER);
  EXPECT_EQ(work[0].value, u"555-0102");
}

}  // namespace
