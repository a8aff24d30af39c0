/*
 * Resolves the path of an applet target step by step, purely as text, and accepts it only when a
 * folder and one file name remain.
 */
#include "foundation/launch/applet_location.h"

#include <string>
#include <vector>

#include <windows.h>

std::u16string_view AppletLibraryPart(std::u16string_view target) {
  const std::size_t comma = target.rfind(u',');
  return comma == std::u16string_view::npos ? target : target.substr(0, comma);
}

bool IsWindowsFolderApplet(std::u16string_view target) {
  const std::u16string_view library = AppletLibraryPart(target);
  if (library.empty() || library.front() != u'\\') return false;
  // For "\Windows\x\..\a.cpl,1" the list grows to Windows and x, loses x, then gains a.cpl: two
  // steps, so it passes if the folder matches.
  std::vector<std::u16string_view> steps;
  std::size_t start = 1;
  while (start <= library.size()) {
    std::size_t end = library.find(u'\\', start);
    if (end == std::u16string_view::npos) end = library.size();
    const std::u16string_view step = library.substr(start, end - start);
    if (step == u"..") {
      if (steps.empty()) return false;
      steps.pop_back();
    } else if (!step.empty() && step != u".") {
      steps.push_back(step);
    }
    start = end + 1;
  }
  if (steps.size() != 2) return false;
  const std::u16string folder(steps[0]);
  return _wcsicmp(folder.c_str(), u"windows") == 0;
}
