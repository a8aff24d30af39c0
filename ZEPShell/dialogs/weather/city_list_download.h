// The weather page's "Update City List": a newer "Weather Cities.ini" from the maker's server,
// put in place only when it arrived whole and reads as a city list.
#pragma once

#include <string>

#include <windows.h>

// The settings value naming the server ("host" or "host:port") and the host used without it.
inline constexpr const char16_t* kCityListServerValue = u"City List Server";
inline constexpr const char16_t* kDefaultCityListServer = u"www.murrelkin.example";

// "http://<server>/updates/Weather%20Cities.ini" with the configured server.
std::u16string CityListUrl();

enum class CityListDownload {
  kNoTemporaryFile,  // nothing was fetched
  kFailed,           // the list stayed as it was
  kReplaced,
};

// Fetches `url` into a temporary file and, when the server answered it whole and it holds at least
// one section, replaces `target` with it in one step. The temporary file is gone afterwards.
CityListDownload DownloadCityList(const std::u16string& url, const std::u16string& target);

// The row's command: asks first, downloads into the program folder's list under the wait cursor
// and says how it went.
void UpdateCityList(HWND owner);
