// The soft key and theme scripts follow the shell's notifications and reminders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "engine/scripts/script_file.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "program/kernel/kernel.h"
#include "program/kernel/page_host.h"
#include "program/window/main_window.h"

namespace {

// The tests write this key themselves, in place of the system that would set it when a reminder
// comes up.
const char16_t* kReminders = u"System\\State\\Shell\\Reminders";

// An active reminder is a one-byte binary value of 1, and an inactive one is the value's absence.
// The assertion returns only from this helper, so a failed key creation is reported but the
// calling test goes on.
void SetReminder(bool active) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kReminders, 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
  if (active) {
    const BYTE one = 1;
    RegSetValueEx(key, u"Active", 0, REG_BINARY, &one, 1);
  } else {
    RegDeleteValue(key, u"Active");
  }
  RegCloseKey(key);
}

// The runScript hook stands in for the script runner and records each script's first argument, so
// the order of theme scripts can be read from runs_.
class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the kernel is created, so a value left in the registry cannot count as a
    // reminder at its start.
    SetReminder(false);
    SetThemeFolder(u"\\NotifyTheme\\");
    WriteScriptFile(u"\\NotifyTheme\\NotifyOn.script", Script{{1, u"On"}});
    WriteScriptFile(u"\\NotifyTheme\\NotifyOff.script", Script{{1, u"Off"}});
    hooks_.program.runScript = [this](const Script& script) { runs_.push_back(script.front().argument); };
    SetPageHostFactory(nullptr);
    CreateKernel(GetModuleHandle(nullptr), u"");
    kernel_ = GetKernel();
    ASSERT_NE(kernel_, nullptr);
  }

  void TearDown() override {
    DestroyKernel();
    SetReminder(false);
  }

  InstalledProgram hooks_;
  Kernel* kernel_ = nullptr;
  std::vector<std::u16string> runs_;
};

TEST_F(NotificationTest, AReminderRunsTheThemesScriptsOnceAtEachChangeAndKeepsTheStoredLabel) {
  kernel_->SetSoftKeys(false, u"Menu", u"Contacts");
  kernel_->OnNotification();
  EXPECT_TRUE(runs_.empty());

  SetReminder(true);
  kernel_->OnNotification();
  kernel_->OnNotification();
  EXPECT_EQ(runs_, (std::vector<std::u16string>{u"On"}));
  EXPECT_EQ(kernel_->leftLabel, u"Menu");
  // With the reminder active, SetSoftKeys leaves leftLabel alone, so "Other" is not stored and
  // "Menu" is still there when the reminder ends.
  kernel_->SetSoftKeys(false, u"Other", u"Contacts");
  EXPECT_EQ(kernel_->leftLabel, u"Menu");

  SetReminder(false);
  kernel_->OnNotification();
  EXPECT_EQ(runs_, (std::vector<std::u16string>{u"On", u"Off"}));
  EXPECT_EQ(kernel_->leftLabel, u"Menu");
  EXPECT_EQ(kernel_->rightLabel, u"Contacts");
}

}  // namespace
