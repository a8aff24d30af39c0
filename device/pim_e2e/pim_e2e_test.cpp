#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "testing/e2e/headless_device.h"
#include "testing/temp_device.h"

namespace {

namespace e2e = ce::testing::e2e;

constexpr char kProbe[] = "\\Windows\\pimprobe.exe";

// The tests share the device: the first to run starts it, and it stops when the program ends.
class SharedDevice : public ::testing::Environment {
 public:
  e2e::HeadlessDevice& Get() {
    if (!device_) {
      device_ = std::make_unique<e2e::HeadlessDevice>();
      e2e::InstallFile(e2e::BuildFolder() / "pimprobe", e2e::HostPath(kProbe));
    }
    return *device_;
  }
  void TearDown() override { device_.reset(); }

 private:
  std::unique_ptr<e2e::HeadlessDevice> device_;
};

SharedDevice* const g_shared = static_cast<SharedDevice*>(::testing::AddGlobalTestEnvironment(new SharedDevice));

class PimDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device().started()) << device().failure(); }
  e2e::HeadlessDevice& device() { return g_shared->Get(); }

  // The OID `cectl pim add` printed.
  static std::string Add(const std::vector<std::string>& args) {
    std::vector<std::string> command{"pim", "add"};
    command.insert(command.end(), args.begin(), args.end());
    const auto result = e2e::Cectl(command);
    EXPECT_EQ(result.code, 0) << result.output;
    std::smatch match;
    const std::regex oid("0x[0-9A-F]{8}");
    return std::regex_search(result.output, match, oid) ? match.str() : "";
  }

  // Runs the probe to its end; its exit code.
  int Probe(const std::vector<std::string>& args) { return device().Run(kProbe, args, true).code; }

  // The rest of the first probe line logged after `mark` that starts with `prefix`.
  static std::optional<std::string> Logged(const std::string& prefix, std::size_t mark) {
    const std::string log = e2e::DeviceLog();
    const std::string key = "pimprobe: " + prefix;
    const auto at = log.find(key, mark);
    if (at == std::string::npos) return std::nullopt;
    const auto end = log.find('\n', at);
    return log.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
  }
};

TEST_F(PimDeviceTest, CectlChangesReachTheObjectModelAndTheOtherWayRound) {
  const std::string appointment =
      Add({"appointment", "Review", "2026-12-17T09:00", "2026-12-17T10:30", "--location", "Lab"});
  ASSERT_FALSE(appointment.empty());
  auto mark = device().LogMark();
  ASSERT_EQ(Probe({"show", appointment}), 0);
  EXPECT_EQ(Logged("show " + appointment + " ", mark),
            "appointment subject=Review location=Lab start=2026-12-17T09:00 end=2026-12-17T10:30 all-day=no");

  ASSERT_EQ(e2e::Cectl({"pim", "set", appointment, "subject", "Renamed"}).code, 0);
  mark = device().LogMark();
  ASSERT_EQ(Probe({"show", appointment}), 0);
  EXPECT_EQ(Logged("show " + appointment + " ", mark)->substr(0, 28), "appointment subject=Renamed ");

  const std::string task = Add({"task", "Report", "--due", "2026-12-18", "--high"});
  mark = device().LogMark();
  ASSERT_EQ(Probe({"show", task}), 0);
  EXPECT_EQ(Logged("show " + task + " ", mark), "task subject=Report due=2026-12-18T00:00 complete=no importance=2");

  // The probe's task shows in cectl's list.
  mark = device().LogMark();
  ASSERT_EQ(Probe({"add-task", "Groceries"}), 0);
  const auto created = Logged("created ", mark);
  ASSERT_TRUE(created);
  const auto listed = e2e::Cectl({"pim", "list", "tasks"});
  EXPECT_NE(listed.output.find(*created + "\ttask\tsubject=\"Groceries\""), std::string::npos) << listed.output;

  ASSERT_EQ(e2e::Cectl({"pim", "del", appointment}).code, 0);
  EXPECT_EQ(Probe({"show", appointment}), 4);
}

TEST_F(PimDeviceTest, UsageErrorsExitTwoAndUnknownItemsFour) {
  const struct {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"pim", "add", "appointment", "x", "2026-12-17T09:00"}, 2},
      {{"pim", "add", "gadget", "x"}, 2},
      {{"pim", "add", "appointment", "x", "2026-12-17T09:00", "tomorrow"}, 2},
      {{"pim", "add", "appointment", "x", "2026-12-17", "2026-12-18", "--count", "3"}, 2},
      {{"pim", "add", "task", "x", "--priority", "high"}, 2},
      {{"pim", "set", "banana", "subject", "x"}, 2},
      {{"pim", "set", "0x40FFFFFF", "subject", "x"}, 4},
      {{"pim", "del", "0xC0FFFFFF"}, 4},
      {{"pim", "list", "gadgets"}, 2},
  };
  for (const auto& c : cases) {
    const auto result = e2e::Cectl(c.args);
    EXPECT_EQ(result.code, c.code) << c.args[1] << " " << c.args[2] << ": " << result.output;
  }
  const std::string task = Add({"task", "Typed"});
  EXPECT_EQ(e2e::Cectl({"pim", "set", task, "location", "x"}).code, 2);
}

TEST_F(PimDeviceTest, APimDbThatIsNoStoreFailsLogonAndStaysAsItWas) {
  const auto folder = ce::testing::TestDevicePath();
  const std::string names[] = {"pim.db", "pim.db-wal", "pim.db-shm"};
  for (const auto& name : names)
    if (std::filesystem::exists(folder / name)) std::filesystem::rename(folder / name, folder / (name + ".aside"));
  const std::string contents = "Appointments: none. (not a database)\n";
  { std::ofstream(folder / "pim.db", std::ios::binary) << contents; }

  const auto mark = device().LogMark();
  EXPECT_EQ(Probe({"show", "0x40000001"}), 3);
  EXPECT_TRUE(Logged("logon failed", mark));
  EXPECT_EQ(e2e::Cectl({"pim", "list"}).code, 1);
  EXPECT_EQ(e2e::Cectl({"pim", "add", "task", "x"}).code, 1);
  std::ifstream in(folder / "pim.db", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), contents);

  std::filesystem::remove(folder / "pim.db");
  for (const auto& name : names)
    if (std::filesystem::exists(folder / (name + ".aside"))) std::filesystem::rename(folder / (name + ".aside"), folder / name);
}

}  // namespace
