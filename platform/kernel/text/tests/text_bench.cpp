/*
 * Measures formatting, UTF-8 decoding and comparison without case. Inputs are built before the
 * timed loop, and DoNotOptimize keeps each result alive so the call cannot be discarded.
 */
#include <benchmark/benchmark.h>
#include <windows.h>

#include <string>

namespace {

void BM_WsprintfItemPath(benchmark::State& state) {
  WCHAR out[WSPRINTF_LIMIT];
  for (auto _ : state) {
    benchmark::DoNotOptimize(wsprintf(out, u"%s%d.item", u"\\Themes\\Default\\Page_1\\", 42));
  }
}
BENCHMARK(BM_WsprintfItemPath);

void BM_WsprintfFloat(benchmark::State& state) {
  WCHAR out[WSPRINTF_LIMIT];
  for (auto _ : state) benchmark::DoNotOptimize(wsprintf(out, u"%0.1fM Free", 123.456));
}
BENCHMARK(BM_WsprintfFloat);

void BM_Utf8ToWide4K(benchmark::State& state) {
  std::string text;
  // Whole phrases are appended, so the text ends at or just past 4096 bytes and no multi-byte
  // sequence is cut.
  while (text.size() < 4096)
    text +=
        "Temperature \xC2\xB0"
        "C, caf\xC3\xA9 \xE2\x82\xAC ";
  // One unit per byte is enough, since UTF-8 never decodes to more UTF-16 units than it has bytes.
  std::u16string out(text.size(), u'\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                                 static_cast<int>(text.size()), out.data(),
                                                 static_cast<int>(out.size())));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToWide4K);

void BM_CaseInsensitiveCompare(benchmark::State& state) {
  // The strings differ in case alone, so the comparison has to run to the end.
  const std::u16string a = u"\\Storage Card\\Themes\\Caf\u00E9 Noir\\Page_3";
  const std::u16string b = u"\\storage card\\themes\\CAF\u00C9 NOIR\\page_3";
  for (auto _ : state) benchmark::DoNotOptimize(_wcsicmp(a.c_str(), b.c_str()));
}
BENCHMARK(BM_CaseInsensitiveCompare);

}  // namespace
