/*
 * Shared ground for the PIM device tests: it installs the probe, runs it on one common device and
 * reads results back from the screen and the device log. A test takes a log mark, runs the probe,
 * then calls Arrived, which polls Logged for the first matching line after that mark.
 */
#include "pim_e2e_fixture.h"

#include "screen_reading.h"
#include "testing/e2e/shared_device.h"

namespace pim_e2e {
namespace {

// The tests share the device.
e2e::SharedDevice& g_shared = e2e::SharedDevice::Register({}, [] {
  e2e::InstallFile(e2e::BuildFolder() / "pimprobe", e2e::HostPath(kProbe));
});

// A soft key's label: the dialog font (Tahoma 8 pt) in white on the menu bar's blue.
shell_e2e::TextLook SoftKeyLook() {
  shell_e2e::TextLook look;
  // Points to pixels, rounded: (768 + 36) / 72 gives 11, and the minus sign asks for character
  // height rather than cell height.
  look.height = -((8 * 96 + 36) / 72);
  look.quality = CLEARTYPE_QUALITY;
  look.text = RGB(0xFF, 0xFF, 0xFF);
  look.background = RGB(0x31, 0x4A, 0x7B);
  return look;
}

// Whether the label shows inside the menu bar's half that holds `key`.
bool OnSoftKey(const e2e::Image& shot, std::u16string_view label, POINT key) {
  const auto found = shell_e2e::FindText(shot, label, SoftKeyLook());
  // Left edge of the half holding the key, so a label drawn on the wrong side does not count.
  const int half = key.x < kScreenWidth / 2 ? 0 : kScreenWidth / 2;
  return found && found->top >= kScreenHeight - kMenuBarHeight && found->left >= half &&
         found->right <= half + kScreenWidth / 2;
}

}  // namespace

bool PimDeviceTest::ShowsSoftKeys(std::u16string_view left, std::u16string_view right) {
  return device().ScreenShows([&](const e2e::Image& shot) {
    return OnSoftKey(shot, left, kLeftSoftKey) && OnSoftKey(shot, right, kRightSoftKey);
  });
}

void PimDeviceTest::SetUp() { ASSERT_TRUE(device().started()) << device().failure(); }

e2e::HeadlessDevice& PimDeviceTest::device() { return g_shared.Get(); }

std::string PimDeviceTest::Add(const std::vector<std::string>& args) {
  const std::string oid = e2e::PimAdd(args);
  // Not fatal: the test runs on with an empty id.
  EXPECT_FALSE(oid.empty()) << "cectl pim add " << (args.empty() ? "" : args[0]) << " failed";
  return oid;
}

int PimDeviceTest::Probe(const std::vector<std::string>& args) { return device().Run(kProbe, args, true).code; }

std::optional<std::string> PimDeviceTest::Logged(const std::string& prefix, std::size_t mark) {
  const std::string log = e2e::DeviceLog();
  const std::string key = "pimprobe: " + prefix;
  // The mark is an offset into the log text, so lines from earlier runs are passed over.
  const auto at = log.find(key, mark);
  if (at == std::string::npos) return std::nullopt;
  const auto end = log.find('\n', at);
  return log.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
}

std::optional<std::string> PimDeviceTest::Arrived(const std::string& prefix, std::size_t mark) {
  std::optional<std::string> found;
  // The predicate stores each attempt in found, so after ten seconds without a match the result is
  // nullopt.
  e2e::WaitFor([&] { return (found = Logged(prefix, mark)).has_value(); }, std::chrono::seconds(10));
  return found;
}

}  // namespace pim_e2e
