// The speed dial dialog's contact row runs the system's contact chooser twice, a contact and then
// one of its numbers, while a second thread plays the user with injected keys.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <objbase.h>
#include <pimstore.h>

#include "foundation/handles/com_ref.h"
#include "items/speeddial/contact.h"
#include "items/speeddial/contact_dlg.h"
#include "testing/input_injection.h"

namespace {

using ce::testing::InjectKey;

// Polls every 5 ms and gives up after 10 seconds, so a window that fails to show ends the wait
// with false.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Saves a real contact in the device's store for the chooser to list, and removes it after the
// test. The dialog starts from another contact, id 9 with number 111, so a change and a lack of
// change can both be seen.
class ContactChooserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2, app_.out_void()),
              S_OK);
    ASSERT_EQ(app_->Logon(0), S_OK);
    ComRef<IDispatch> item;
    ASSERT_EQ(app_->CreateItem(olContactItem, item.out()), S_OK);
    ASSERT_EQ(item->QueryInterface(IID_IContact, contact_.out_void()), S_OK);
    std::u16string name = u"Cole, Ben";
    std::u16string mobile = u"555-0101";
    contact_->put_FileAs(name.data());
    contact_->put_MobileTelephoneNumber(mobile.data());
    ASSERT_EQ(contact_->Save(), S_OK);
    contact_->get_Oid(&oid_);
    dial_.contactId = 9;
    dial_.phoneNumber = u"111";
    dialog_.item = &dial_;
    dialog_.FillFromItem();
  }
  void TearDown() override {
    // TearDown also runs when an assertion stops SetUp halfway, hence the null checks.
    if (contact_) contact_->Delete();
    if (app_) app_->Logoff();
  }

  // Runs the contact row while each key answers the next chooser window that shows; the number
  // of windows answered.
  std::size_t ChooseWith(const std::vector<BYTE>& keys) {
    // Both threads touch these two, so they are atomic. The chooser blocks the calling thread,
    // which is why the keys come from another one.
    std::atomic<bool> returned{false};
    std::atomic<std::size_t> answered{0};
    std::thread user([&] {
      HWND previous = nullptr;
      for (const BYTE key : keys) {
        HWND chooser = nullptr;
        // The wait ends for a new visible chooser or because the call has returned. The second
        // test of returned tells these apart, so no key is sent after the last window.
        if (!WaitFor([&] {
              chooser = FindWindow(u"Dialog", nullptr);
              return returned || (chooser && chooser != previous && IsWindowVisible(chooser));
            }) ||
            returned) {
          return;
        }
        // Remembered so that the second key waits for the second chooser and doesn't go to the
        // first while it closes.
        previous = chooser;
        InjectKey(key);
        ++answered;
        WaitFor([&] { return returned || !IsWindow(chooser); });
      }
    });
    dialog_.ChooseContactAndNumber();
    returned = true;
    // The join comes before the count is read and before the locals that the thread refers to go
    // away.
    user.join();
    return answered;
  }

  ComRef<IPOutlookApp2> app_;
  ComRef<IContact> contact_;
  LONG oid_ = 0;
  Contact dial_;
  ContactDlg dialog_;
};

TEST_F(ContactChooserTest, TheChosenContactAndNumberFillTheRows) {
  ASSERT_EQ(ChooseWith({VK_RETURN, VK_RETURN}), 2u);
  EXPECT_EQ(dialog_.contactId, oid_);
  EXPECT_EQ(dialog_.contactName, u"Cole, Ben");
  EXPECT_EQ(dialog_.GetText(kContactDlgName), u"Cole, Ben");
  EXPECT_EQ(dialog_.GetText(kContactDlgNumber), u"555-0101");
}

// Escape alone ends the first step; Return and then Escape picks a contact but no number. In the
// second case the first call has already succeeded, yet id 9 must remain.
TEST_F(ContactChooserTest, CancelAtEitherStepChangesNothing) {
  for (const std::vector<BYTE>& keys : {std::vector<BYTE>{VK_ESCAPE}, std::vector<BYTE>{VK_RETURN, VK_ESCAPE}}) {
    SCOPED_TRACE(keys.size());
    ASSERT_EQ(ChooseWith(keys), keys.size());
    EXPECT_EQ(dialog_.contactId, 9);
    EXPECT_EQ(dialog_.GetText(kContactDlgNumber), u"111");
  }
}

}  // namespace
