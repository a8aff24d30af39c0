// The icon grid on a headless device, driven as a person would: a tap picks and opens a row, a
// hold asks for its menu instead, keys walk the rows and scroll them by lines, the owner-data grid asks its
// parent only for the rows it shows, wherever its scroll bar is dragged; the picked row shows the
// selection gradient and the others their icons on white.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;

constexpr int kHeldId = 1;
constexpr int kDataId = 2;
constexpr int kVisibleRows = 5;
constexpr int kDataRows = 1000;
constexpr COLORREF kSelected = RGB(0x42, 0x29, 0x9C);  // the gradient's end at a row's bottom
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The numbers after "grid: HEAD " of each device log line logged after `mark`.
std::vector<std::vector<long>> Logged(const std::string& head, std::size_t mark) {
  const std::string log = DeviceLog();
  const std::string key = "grid: " + head + " ";
  std::vector<std::vector<long>> found;
  std::istringstream lines(mark < log.size() ? log.substr(mark) : std::string());
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(key);
    if (at == std::string::npos) continue;
    std::istringstream numbers(line.substr(at + key.size()));
    std::vector<long> values;
    for (long value = 0; numbers >> value;) values.push_back(value);
    found.push_back(std::move(values));
  }
  return found;
}

struct Grid {
  RECT rect{};
  int row_height = 0;
  POINT Row(int visible_row, int x_from_right = 60) const {
    return POINT{rect.right - x_from_right, rect.top + visible_row * row_height + row_height / 2};
  }
};

class GridE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFile(BuildFolder() / "coredll.dll", HostPath("\\Windows\\coredll.dll"));
    InstallFile(BuildFolder() / "grid_probe", HostPath("\\Windows\\gridprobe.exe"));
    device_ = std::make_unique<HeadlessDevice>(
        DeviceOptions{.width = 480, .height = 640, .dpi = 192, .install_package = false});
    ASSERT_TRUE(device_->started()) << device_->failure();
    start_ = device_->LogMark();
    run_ = device_->Run("\\Windows\\gridprobe.exe");
    ASSERT_EQ(run_.code, 0) << run_.output;
    ASSERT_TRUE(device_->LogHasAfter("grid: ready", start_)) << DeviceLog();
    for (const auto& numbers : Logged("window", start_)) {
      ASSERT_EQ(numbers.size(), 6u);
      Grid& grid = numbers[0] == kHeldId ? held_ : data_;
      grid.rect = RECT{static_cast<LONG>(numbers[1]), static_cast<LONG>(numbers[2]), static_cast<LONG>(numbers[3]),
                       static_cast<LONG>(numbers[4])};
      grid.row_height = static_cast<int>(numbers[5]);
    }
    ASSERT_GT(held_.row_height, 0);
    ASSERT_GT(data_.row_height, 0);
  }
  void TearDown() override {
    if (device_) device_->Close(run_, "GridProbe");
  }
  bool Said(const std::string& line, std::size_t mark) { return device_->LogHasAfter("grid: " + line + "\n", mark); }

  std::unique_ptr<HeadlessDevice> device_;
  CectlResult run_;
  std::size_t start_ = 0;
  Grid held_;
  Grid data_;
};

TEST_F(GridE2eTest, TapPicksAndOpensAHoldAsksForTheMenuAndKeysWalkTheRows) {
  // The held rows show their own icons, two red, two blue, ..., on white.
  const int icon_x = held_.rect.left + 4 + 10;
  EXPECT_TRUE(device_->ScreenShows([&](const Image& shot) {
    return Near(shot.At(icon_x, held_.Row(0).y), kRed) && Near(shot.At(icon_x, held_.Row(1).y), kRed) &&
           Near(shot.At(icon_x, held_.Row(2).y), kBlue) && Near(shot.At(icon_x, held_.Row(3).y), kBlue) &&
           Near(shot.At(held_.Row(0).x, held_.Row(0).y + held_.row_height / 2 - 2), kWhite);
  }));

  // A tap picks the third row and, in hold mode, opens it once the pen is up.
  std::size_t mark = device_->LogMark();
  ASSERT_TRUE(device_->Tap(held_.Row(2)));
  EXPECT_TRUE(Said("sel 1 2", mark));
  EXPECT_TRUE(Said("activate 1 2", mark));
  const int bottom_of_third = held_.rect.top + 3 * held_.row_height - 2;
  EXPECT_TRUE(device_->ScreenShows([&](const Image& shot) {
    return Near(shot.At(held_.Row(2).x, bottom_of_third), kSelected, 24) &&
           Near(shot.At(held_.Row(2).x, bottom_of_third - held_.row_height), kWhite);
  }));

  // A hold on the fourth row picks it and asks for its menu, without opening it.
  mark = device_->LogMark();
  ASSERT_TRUE(device_->Hold(held_.Row(3).x, held_.Row(3).y, 1200));
  EXPECT_TRUE(Said("sel 1 3", mark));
  EXPECT_TRUE(Said("menu 1 3", mark));
  EXPECT_TRUE(Logged("activate", mark).empty());

  // Down walks on past the last row shown and the rows scroll by lines; the top row trails the
  // scroll position by one row, so after two lines the second row is at the top.
  mark = device_->LogMark();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(device_->Key("down"));
  EXPECT_TRUE(Said("sel 1 6", mark));
  EXPECT_TRUE(device_->ScreenShows([&](const Image& shot) {
    return Near(shot.At(icon_x, held_.Row(0).y), kRed) && Near(shot.At(icon_x, held_.Row(1).y), kBlue) &&
           Near(shot.At(icon_x, held_.Row(2).y), kBlue) && Near(shot.At(icon_x, held_.Row(3).y), kRed);
  })) << "the rows moved up by one";
  mark = device_->LogMark();
  ASSERT_TRUE(device_->Key("enter"));
  EXPECT_TRUE(Said("activate 1 6", mark));
}

TEST_F(GridE2eTest, OwnerDataGridAsksOnlyForTheRowsItShowsWhereverItIsScrolled) {
  const auto cheap = [](const std::vector<long>& paint) {
    return paint.size() == 4 && paint[1] <= kVisibleRows + 1 && paint[3] - paint[2] <= kVisibleRows;
  };
  ASSERT_TRUE(WaitFor([&] { return !Logged("paint", start_).empty(); }));
  const auto first = Logged("paint", start_).front();
  EXPECT_TRUE(cheap(first));
  EXPECT_EQ(first[2], 0);

  // The scroll bar's thumb, dragged from under its top arrow to the bottom.
  const auto metrics = Logged("metrics", start_);
  ASSERT_EQ(metrics.size(), 1u);
  const int bar = static_cast<int>(metrics[0].at(0));
  const int arrow = static_cast<int>(metrics[0].at(1));
  ASSERT_GT(bar, 0);
  const int bar_x = data_.rect.right - bar / 2 - 1;
  std::size_t mark = device_->LogMark();
  ASSERT_TRUE(device_->Drag(bar_x, data_.rect.top + arrow + 4, bar_x, data_.rect.bottom - 2, 400));
  ASSERT_TRUE(WaitFor([&] {
    const auto paints = Logged("paint", mark);
    return !paints.empty() && paints.back()[3] == kDataRows - 1;
  })) << DeviceLog().substr(mark);
  for (const auto& paint : Logged("paint", mark)) EXPECT_TRUE(cheap(paint)) << paint[1] << " rows asked";

  // A tap picks a row among the last ones; the rows it shows are answered text and icons.
  mark = device_->LogMark();
  ASSERT_TRUE(device_->Tap(data_.Row(kVisibleRows - 1)));
  ASSERT_TRUE(WaitFor([&] { return !Logged("sel", mark).empty(); }));
  const auto picked = Logged("sel", mark).back();
  EXPECT_EQ(picked[0], kDataId);
  EXPECT_GE(picked[1], kDataRows - kVisibleRows - 1);
  EXPECT_TRUE(device_->ScreenShows([&](const Image& shot) {
    const int bottom = data_.rect.top + kVisibleRows * data_.row_height - 2;
    return Near(shot.At(data_.Row(kVisibleRows - 1).x, bottom), kSelected, 24) &&
           AnyDark(shot, RECT{data_.rect.left + 60, data_.Row(0).y - 8, data_.rect.left + 140, data_.Row(0).y + 8});
  }));
}

}  // namespace
