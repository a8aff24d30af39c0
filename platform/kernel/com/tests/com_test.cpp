/*
 * Tests class creation, per-thread COM initialization, GUID text and BSTRs through the public
 * calls. The fixture enters COM and registers a small counting class before each of its tests,
 * then undoes both, so those tests start from the same state. The counting class tracks its live
 * instances in a global, which lets tests check that references are balanced and that failed
 * creation leaves nothing behind. The GUID and BSTR tests need no COM initialization and run
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "kernel/com/com_class_table.h"
#include "objbase.h"
#include "windows.h"

namespace {

// {6B1C0A52-93D4-4E0F-8C1A-2F4B5D6E7F80}
constexpr CLSID kTestClass = {0x6B1C0A52, 0x93D4, 0x4E0F, {0x8C, 0x1A, 0x2F, 0x4B, 0x5D, 0x6E, 0x7F, 0x80}};
// {0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}
constexpr IID kCounterInterface = {0x0F1E2D3C, 0x4B5A, 0x6978, {0x87, 0x96, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0xF0}};

std::atomic<int> g_live_objects{0};

struct ICounter : IUnknown {
  virtual int Next() = 0;

 protected:
  // Protected and non-virtual, so an object cannot be deleted through the interface; it has to go
  // through Release.
  ~ICounter() = default;
};

class Counter final : public ICounter {
 public:
  Counter() { ++g_live_objects; }
  ~Counter() { --g_live_objects; }

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kCounterInterface)) {
      *object = static_cast<ICounter*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  int Next() override { return ++value_; }

 private:
  // Starts at zero, so whoever creates the object must call AddRef before anything that might
  // Release it.
  std::atomic<ULONG> references_{0};
  int value_ = 0;
};

HRESULT CreateCounter(IUnknown* outer, REFIID riid, void** object) {
  if (outer) return CLASS_E_NOAGGREGATION;
  auto* counter = new Counter;  // owned by its reference count from here on
  // This temporary reference covers the query. On success the count goes 1, 2, then back to 1,
  // which the caller owns; on failure it goes from 1 to 0 and the final Release deletes the
  // object.
  counter->AddRef();
  const HRESULT result = counter->QueryInterface(riid, object);
  counter->Release();
  return result;
}

class ComTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // S_OK also shows that the thread's count was zero; an earlier test that left COM initialized
    // would give S_FALSE here.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    ce::RegisterComClass(kTestClass, CreateCounter);
  }
  void TearDown() override {
    ce::UnregisterComClass(kTestClass);
    CoUninitialize();
  }
};

TEST_F(ComTest, CreatesRegisteredClassWithAskedInterface) {
  void* raw = nullptr;
  ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, kCounterInterface, &raw), S_OK);
  auto* counter = static_cast<ICounter*>(raw);
  EXPECT_EQ(counter->Next(), 1);
  EXPECT_EQ(counter->Next(), 2);
  EXPECT_EQ(g_live_objects.load(), 1);
  IUnknown* unknown = nullptr;
  ASSERT_EQ(counter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  // Both pointers refer to one object with one count, so it outlives the first Release and dies
  // with the second.
  EXPECT_EQ(counter->Release(), 1u);
  EXPECT_EQ(unknown->Release(), 0u);
  EXPECT_EQ(g_live_objects.load(), 0);
}

TEST_F(ComTest, UnknownClassIsNotRegistered) {
  // Starts non-null so that the last check proves the call cleared it.
  void* raw = reinterpret_cast<void*>(1);
  constexpr CLSID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &raw), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(raw, nullptr);
}

TEST_F(ComTest, UnsupportedInterfaceLeavesNoObject) {
  void* raw = nullptr;
  constexpr IID other = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, other, &raw), E_NOINTERFACE);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(g_live_objects.load(), 0);
}

TEST_F(ComTest, CreationNeedsComOnTheThread) {
  HRESULT result = S_OK;
  // Initialization is counted per thread, so the fixture's call does not cover this one. The class
  // is registered, which leaves the missing initialization as the reason for failure.
  std::thread([&] {
    void* raw = nullptr;
    result = CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &raw);
  }).join();
  EXPECT_EQ(result, CO_E_NOTINITIALIZED);
}

TEST_F(ComTest, SecondInitializeCountsAndOtherModelIsRefused) {
  // The fixture's call was the first, so this one raises the count to 2 and returns S_FALSE. The
  // refused call with the other model adds nothing, so a single CoUninitialize here restores the
  // fixture's count of 1.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
  CoUninitialize();
}

TEST(GuidTextTest, RoundTripsThroughText) {
  WCHAR text[kGuidStringLength];
  ASSERT_EQ(StringFromGUID2(kTestClass, text, kGuidStringLength), kGuidStringLength);
  EXPECT_EQ(std::u16string(text), u"{6B1C0A52-93D4-4E0F-8C1A-2F4B5D6E7F80}");
  CLSID parsed{};
  // Lower-case input must parse to the same id that was written in upper case above.
  ASSERT_EQ(CLSIDFromString(u"{6b1c0a52-93d4-4e0f-8c1a-2f4b5d6e7f80}", &parsed), S_OK);
  EXPECT_TRUE(IsEqualCLSID(parsed, kTestClass));
  EXPECT_EQ(StringFromGUID2(kTestClass, text, kGuidStringLength - 1), 0);
}

TEST(GuidTextTest, MalformedTextIsRefused) {
  // In order: empty text, no braces, a digit short, no closing brace, text after the brace, a
  // wrong separator, and a letter that is not a hexadecimal digit.
  const char16_t* cases[] = {
      u"",
      u"6B1C0A52-93D4-4E0F-8C1A-2F4B5D6E7F80",
      u"{6B1C0A52-93D4-4E0F-8C1A-2F4B5D6E7F8}",
      u"{6B1C0A52-93D4-4E0F-8C1A-2F4B5D6E7F80",
      u"{6B1C0A52-93D4-4E0F-8C1A-2F4B5D6E7F80}x",
      u"{6B1C0A52-93D4-4E0F-8C1A+2F4B5D6E7F80}",
      u"{6B1C0A52-93D4-4E0F-8C1A-2F4B5D6E7G80}",
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    CLSID parsed{};
    EXPECT_EQ(CLSIDFromString(cases[i], &parsed), CO_E_CLASSSTRING) << "case " << i;
  }
}

TEST(BstrTest, KeepsLengthIncludingEmbeddedZeros) {
  // The zero in the middle would end an ordinary string after one character; the explicit length
  // keeps all three.
  const OLECHAR chars[] = {u'a', 0, u'b'};
  BSTR text = SysAllocStringLen(chars, 3);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(text[2], u'b');
  EXPECT_EQ(text[3], 0);
  SysFreeString(text);

  BSTR copy = SysAllocString(u"Contact");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SysStringLen(copy), 7u);
  EXPECT_EQ(std::u16string(copy), u"Contact");
  SysFreeString(copy);
  // Null counts as an empty string, and freeing it does nothing.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

}  // namespace
