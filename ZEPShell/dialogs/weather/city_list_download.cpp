/*
 * Replaces the city list with a downloaded one without touching the old list until the new one has
 * been checked. The download goes to a temporary file, which is closed, parsed for a named section
 * and read into memory; only then is the target replaced. UpdateCityList wraps this in a question,
 * a wait cursor and a closing message.
 */
#include "dialogs/weather/city_list_download.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/folders.h"
#include "foundation/files/replacing_file.h"
#include "foundation/images/file_bytes.h"
#include "foundation/ini/ini_file.h"
#include "foundation/net/http_download.h"
#include "info/cities/city_dialog.h"
#include "shared/server_setting.h"

namespace {

constexpr const char16_t* kCityListPath = u"/updates/Weather%20Cities.ini";

// unique_ptr calls its deleter only for a non-null pointer, so fclose never gets null.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Deletes the file when it goes, whatever happened to it.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::u16string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    // An empty path means that no temporary name could be made, so there is nothing to delete.
    if (!path_.empty()) DeleteFile(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::u16string& path() const { return path_; }

 private:
  std::u16string path_;
};

// An error page or anything else that is no city list has no named section.
bool ReadsAsCityList(const std::u16string& path) {
  const IniFile list(path.c_str());
  for (const IniSection& section : list.GetSections()) {
    // Entries ahead of the first header do not count: a file with just "Lima=PEXX0011" is refused.
    if (!section.name.empty()) return true;
  }
  return false;
}

}  // namespace

std::u16string CityListUrl() {
  // A stored value that is no plain host, such as "user@host", gives the default server.
  return u"http://" + ReadServerSetting(kCityListServerValue, kDefaultCityListServer) + kCityListPath;
}

CityListDownload DownloadCityList(const std::u16string& url, const std::u16string& target) {
  const TemporaryFile temporary(MakeTempFileName());
  if (temporary.path().empty()) return CityListDownload::kNoTemporaryFile;
  // Declared after `temporary`, so on an early return the file is closed before it is deleted;
  // Windows would refuse to delete it while it is open here.
  std::unique_ptr<std::FILE, FileCloser> file(_wfopen(temporary.path().c_str(), u"wb"));
  if (!file) return CityListDownload::kNoTemporaryFile;
  LPCWSTR acceptTypes[] = {u"text/plain", nullptr};
  // Its answer, not the bytes written: an error status, a cut-off or an empty body is a failure.
  const bool fetched = HttpGetToFile(url, nullptr, file.get(), acceptTypes, nullptr);
  // Closing writes out what stdio still buffers. Without it the check below, which opens the file
  // by name, could see only part of the list.
  file.reset();
  if (!fetched || !ReadsAsCityList(temporary.path())) return CityListDownload::kFailed;
  // The target receives the downloaded bytes unchanged, comments included, not a list written anew
  // from the parsed sections.
  const auto bytes = ReadFileBytes(temporary.path().c_str(), IniFile::kMaxFileBytes);
  if (!bytes) return CityListDownload::kFailed;
  const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return foundation::ReplaceFileContents(target, content) ? CityListDownload::kReplaced : CityListDownload::kFailed;
}

void UpdateCityList(HWND owner) {
  using foundation::dialogs::ModalMessageBox;
  if (ModalMessageBox(owner, u"Updating the city list requires you to be connected to the Internet.\n\nProceed with download?",
                      u"Data Warning", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  // The download runs on this thread and returns only when it is over, so the cursor can be set
  // and put back around it.
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const CityListDownload result = DownloadCityList(CityListUrl(), GetAppFolder() + kWeatherCitiesFile);
  SetCursor(previous);
  if (result == CityListDownload::kReplaced) {
    ModalMessageBox(owner, u"You now have the latest city data from Murrelkin Software", u"Success",
                    MB_OK | MB_ICONINFORMATION);
  } else if (result == CityListDownload::kFailed) {
    ModalMessageBox(owner, u"Could not download city data", u"Error", MB_OK | MB_ICONERROR);
  }
}
