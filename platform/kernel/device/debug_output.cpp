// OutputDebugString: a program's diagnostics end up in the device log, where people and tests
// read them, under the name the program was started with.
#include <errno.h>

#include <string_view>

#include "ce/process.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"

extern "C" void OutputDebugString(LPCWSTR output_string) {
  if (!output_string) return;
  std::string_view source(program_invocation_short_name);
  if (const auto dot = source.rfind('.'); dot != std::string_view::npos && dot > 0) source = source.substr(0, dot);
  std::u16string_view text(output_string);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.remove_suffix(1);
  ce::AppendDeviceLog(source, ce::WideToUtf8(text));
}
