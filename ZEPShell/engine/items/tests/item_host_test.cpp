#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "engine/events/ui_thread_work.h"
#include "engine/items/item.h"

namespace {

// An item that hands the work of its listener to the UI thread.
class Listening final : public Item {
 public:
  explicit Listening(int& runs) : listener(OnUiThread([&runs] { ++runs; })) {}
  void Draw(Surface*) override {}
  std::function<void()> listener;
};

class ItemHostTest : public ::testing::Test {
 protected:
  void SetUp() override { BindUiThread(); }
  void TearDown() override { DiscardPostedUiWork(); }
};

TEST_F(ItemHostTest, WorkFromAnotherThreadRunsOnTheUiThreadWhileTheItemLives) {
  int runs = 0;
  Listening item(runs);
  std::thread([&] { item.listener(); }).join();
  EXPECT_EQ(runs, 0);
  RunPostedUiWork();
  EXPECT_EQ(runs, 1);
  // On the UI thread it runs at once.
  item.listener();
  EXPECT_EQ(runs, 2);
}

TEST_F(ItemHostTest, WorkQueuedForAnItemDeletedSinceNeverRuns) {
  int runs = 0;
  auto item = std::make_unique<Listening>(runs);
  const std::function<void()> listener = item->listener;
  std::thread([&] { listener(); }).join();
  item.reset();
  RunPostedUiWork();
  EXPECT_EQ(runs, 0);
}

}  // namespace
