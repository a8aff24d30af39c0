/*
 * Turns a web address into a file path inside the theme's cache folder and fills that file.
 * WebCachePath puts the folder, the widget's file number and the cleaned name from WebCacheName
 * together. DownloadToCache collects the answer in a temporary file and replaces the cached one
 * after the transfer has succeeded.
 */
#include "items/image/web_image_cache.h"

#include <cstdio>
#include <memory>
#include <string>

#include <windows.h>

#include "foundation/files/replacing_file.h"
#include "foundation/net/http_download.h"

namespace {

constexpr std::u16string_view kWebScheme = u"http://";
// The device's longest path, without its terminating zero.
constexpr std::size_t kLongestPath = MAX_PATH - 1;

// ASCII letters and digits only; an accented letter, a space or a backslash becomes "_".
bool Safe(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
         c == u'-' || c == u'_';
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ReadWhole(std::FILE* file) {
  std::string bytes;
  // The download leaves the position at the end of what it wrote, so reading has to start over.
  std::rewind(file);
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
  return bytes;
}

}  // namespace

bool IsWebSource(std::u16string_view source) { return source.starts_with(kWebScheme); }

std::u16string WebCacheName(std::u16string_view url) {
  if (const std::size_t slash = url.rfind(u'/'); slash != std::u16string_view::npos) url.remove_prefix(slash + 1);
  if (const std::size_t cut = url.find_first_of(u"?#"); cut != std::u16string_view::npos) url = url.substr(0, cut);
  std::u16string name;
  for (const char16_t c : url) name.push_back(Safe(c) ? c : u'_');
  // One underscore more than the name had characters: "" becomes "_", "." becomes "__" and ".."
  // becomes "___".
  if (name.empty() || name == u"." || name == u"..") name.assign(name.size() + 1, u'_');
  return name;
}

std::u16string WebCachePath(const std::u16string& themeFolder, std::int32_t fileNumber, std::u16string_view url) {
  std::u16string path = themeFolder + kWebImageCacheFolder + u"\\";
  for (const char c : std::to_string(fileNumber)) path.push_back(static_cast<char16_t>(c));
  path.push_back(u'_');
  std::u16string name = WebCacheName(url);
  // The test before the subtraction keeps the unsigned result from wrapping around. With 240
  // characters before the name, 19 are left, and a longer name keeps its last 19.
  const std::size_t room = path.size() < kLongestPath ? kLongestPath - path.size() : 0;
  // A name cut to fit keeps its end, where the file type is; a cut name is never "." or "..".
  if (name.size() > room) name = room > 2 ? name.substr(name.size() - room) : std::u16string(room > 0 ? room : 1, u'_');
  if (name == u"." || name == u"..") name.assign(name.size(), u'_');
  return path + name;
}

bool DownloadToCache(const std::u16string& url, const std::u16string& cachePath) {
  const std::unique_ptr<std::FILE, FileCloser> body(std::tmpfile());
  if (!body) return false;
  LPCWSTR acceptTypes[] = {u"image/*", nullptr};
  if (!HttpGetToFile(url, nullptr, body.get(), acceptTypes, nullptr)) return false;
  return foundation::ReplaceFileContents(cachePath, ReadWhole(body.get()));
}
