// The theme's cache of web pictures: one file per image widget in "WebImageCache", named by the
// widget's file number and the remote file's name, and the download that fills it. The name is
// made safe first: whatever the address holds, the file lies in that folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char16_t kWebImageCacheFolder[] = u"WebImageCache";

// Whether the source is a web address ("http://", in that case).
bool IsWebSource(std::u16string_view source);

// The remote file's name: the last "/" segment cut at "?" or "#", every character but letters,
// digits, ".", "-" and "_" turned into "_"; never empty, "." or "..".
std::u16string WebCacheName(std::u16string_view url);

// "<theme>WebImageCache\<number>_<name>", the name shortened to keep the path within the device's
// limit. `themeFolder` ends in "\".
std::u16string WebCachePath(const std::u16string& themeFolder, std::int32_t fileNumber, std::u16string_view url);

// Fetches the picture (one transfer at a time, device-wide) and puts it in the cache file's place
// whole, only when the whole answer arrived; the cache folder must exist. On any failure the
// previous file stays as it was. True when the file was replaced.
bool DownloadToCache(const std::u16string& url, const std::u16string& cachePath);
