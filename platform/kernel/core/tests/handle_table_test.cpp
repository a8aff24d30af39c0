/*
 * Tests the table through both the C calls and the ce functions: when an object hears of its last
 * close, which error a bad close leaves, and what a closed handle resolves to.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "kernel/core/handle_table.h"

namespace {

// Counts notifications in an int the test owns, which must outlive the probe.
class Probe : public ce::KernelObject {
 public:
  explicit Probe(int* closed) : closed_(closed) {}
  void OnLastHandleClosed() override { ++*closed_; }

 private:
  int* closed_;
};

TEST(HandleTable, LastCloseNotifiesObjectOnceAcrossDuplicates) {
  int closed = 0;
  HANDLE first = ce::InsertHandle(std::make_shared<Probe>(&closed));
  ASSERT_NE(first, nullptr);
  HANDLE second = nullptr;
  ASSERT_TRUE(DuplicateHandle(nullptr, first, nullptr, &second, 0, FALSE, DUPLICATE_SAME_ACCESS));
  EXPECT_NE(first, second);
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(CloseHandle(second));
  EXPECT_EQ(closed, 1);
}

TEST(HandleTable, ClosingAnUnknownHandleFailsWithInvalidHandle) {
  // Cleared first, so the error check below cannot pass on a code left by an earlier call.
  SetLastError(0);
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(0x7FFF0000)));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST(HandleTable, ReusedHandleDoesNotReachTheClosedObject) {
  int closed = 0;
  HANDLE handle = ce::InsertHandle(std::make_shared<Probe>(&closed));
  ASSERT_TRUE(CloseHandle(handle));
  EXPECT_EQ(ce::LookupHandleAs<Probe>(handle), nullptr);
}

}  // namespace
