// Loading and painting a page of button items that share 20 pictures, at 10, 100 and 1,000 items:
// the time per item should stay flat as the page grows, and so should the memory each item adds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/surfaces/surface.h"
#include "items/button/button.h"
#include "items/item_types.h"
#include "testing/bench_device.h"

namespace {

constexpr int kPictures = 20;
constexpr int kPictureSide = 48;
const std::u16string kTheme = u"\\Themes\\Bench\\";

const ce::testing::BenchDevice g_device{"zep-button-bench"};

std::u16string PicturePath(int index) { return u"\\Pictures\\p" + std::u16string(1, static_cast<char16_t>(u'a' + index)) + u".tga"; }

// A 32-bit targa of one colour with its alpha, different for each index.
void WritePicture(int index) {
  std::vector<std::uint8_t> file{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kPictureSide, 0, kPictureSide, 0, 32, 0};
  for (int i = 0; i < kPictureSide * kPictureSide; ++i)
    file.insert(file.end(), {static_cast<std::uint8_t>(index * 12), 80, 160, 200});
  HANDLE out = CreateFile(PicturePath(index).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(out, file.data(), static_cast<DWORD>(file.size()), &written, nullptr);
  CloseHandle(out);
}

// A page folder of `count` labelled buttons laid out in a grid, naming the pictures in turn.
std::u16string MakePage(int count) {
  static const bool ready = [] {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    CreateFolderPath(u"\\Pictures");
    for (int i = 0; i < kPictures; ++i) WritePicture(i);
    return true;
  }();
  (void)ready;
  const std::string digits = std::to_string(count);
  const std::u16string folder = kTheme + u"Page_" + std::u16string(digits.begin(), digits.end());
  CreateFolderPath(folder);
  Page page(folder);
  for (int i = 0; i < count; ++i) {
    Button button;
    button.typeId = kButton;
    button.owner = &page;
    button.rect = {(i % 8) * 60, (i / 8 % 10) * 64, 0, 0};
    button.zOrder = i;
    button.normalImagePath = PicturePath(i % kPictures);
    button.pressedImagePath = PicturePath((i + 1) % kPictures);
    button.showText = true;
    button.text = u"Item";
    page.SaveItem(&button);
  }
  return folder;
}

// The heap in use, mapped blocks included: what the process holds, free of the allocator's reuse.
std::int64_t HeapBytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

void BM_LoadAndPaintButtons(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::u16string folder = MakePage(count);
  Surface surface(RECT{0, 0, 480, 640});
  {
    // What a loaded, painted page holds, per item.
    const std::int64_t before = HeapBytes();
    Page page(folder);
    page.Load(false);
    page.Paint(&surface, false);
    state.counters["bytes_per_item"] = static_cast<double>(HeapBytes() - before) / count;
  }
  for (auto _ : state) {
    Page page(folder);
    page.Load(false);
    page.Paint(&surface, false);
    benchmark::DoNotOptimize(page.GetSurface());
  }
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadAndPaintButtons)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
