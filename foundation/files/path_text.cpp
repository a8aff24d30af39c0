/*
 * Takes paths apart and puts them together as text alone, without looking at the device, so the
 * results say nothing about whether a file exists.
 */
#include "foundation/files/path_text.h"

#include <windows.h>

namespace {

constexpr char16_t kBackslash = u'\\';
constexpr std::u16string_view kAppletExtension = u".cpl";

}  // namespace

std::u16string AddBackslash(std::u16string_view path) {
  std::u16string result(path);
  if (!result.empty() && result.back() != kBackslash) result += kBackslash;
  return result;
}

std::u16string StripTrailingBackslash(std::u16string_view path) {
  if (!path.empty() && path.back() == kBackslash) path.remove_suffix(1);
  return std::u16string(path);
}

std::u16string GetParentFolder(std::u16string_view path) {
  const auto last = path.rfind(kBackslash);
  // "\file" gives an empty parent, which is what ends the recursion in CreateFolderPath.
  if (last == std::u16string_view::npos || last == 0) return {};
  return std::u16string(path.substr(0, last));
}

std::u16string GetFileName(std::u16string_view path) {
  const auto last = path.rfind(kBackslash);
  return std::u16string(last == std::u16string_view::npos ? path : path.substr(last + 1));
}

std::u16string GetFileExtension(std::u16string_view path) {
  const auto dot = path.rfind(u'.');
  if (dot == std::u16string_view::npos || dot == 0) return {};
  std::u16string extension(path.substr(dot + 1));
  for (char16_t& c : extension) c = towlower(c);
  return extension;
}

bool IsControlPanelApplet(std::u16string_view text) {
  // Each dot is tried in turn: in "\a.b.cpl,1" the first gives ".b.c" and fails, the second gives
  // ".cpl".
  for (auto dot = text.find(u'.'); dot != std::u16string_view::npos; dot = text.find(u'.', dot + 1)) {
    const std::u16string_view candidate = text.substr(dot, kAppletExtension.size());
    // With fewer than four characters left from this dot, a later dot would have fewer still, so
    // the search ends.
    if (candidate.size() != kAppletExtension.size()) return false;
    bool same = true;
    for (std::size_t i = 0; i < candidate.size(); ++i) same = same && towlower(candidate[i]) == kAppletExtension[i];
    if (same) return true;
  }
  return false;
}
