#include "foundation/launch/phone_call.h"

#include <windows.h>

#include <ce/phone.h>

namespace {

// The phone library as the process has it: the one already loaded under its module name, or
// loaded now and kept for the rest of the process.
HMODULE PhoneLibrary() {
  if (HMODULE loaded = GetModuleHandle(u"phone")) return loaded;
  return LoadLibrary(u"phone.dll");
}

}  // namespace

std::u16string StripNumberQuotes(std::u16string_view stored) {
  if (!stored.empty() && stored.front() == u'"') stored.remove_prefix(1);
  if (!stored.empty() && stored.back() == u'"') stored.remove_suffix(1);
  return std::u16string(stored);
}

bool MakePhoneCall(const std::u16string& number) {
  const HMODULE library = PhoneLibrary();
  if (!library) return false;
  const auto makeCall = reinterpret_cast<PFN_PHONEMAKECALL>(
      GetProcAddress(library, MAKEINTRESOURCE(kPhoneMakeCallOrdinal)));
  if (!makeCall) return false;
  PHONEMAKECALLINFO request{};
  request.cbSize = sizeof request;
  request.dwFlags = PMCF_DEFAULT;
  request.pszDestAddress = number.c_str();
  return makeCall(&request) == 0;
}

bool DialNumber(std::u16string_view stored) {
  const std::u16string number = StripNumberQuotes(stored);
  return !number.empty() && MakePhoneCall(number);
}
