/*
 * Formats the version line; the reader's build field becomes the letter and its revision the
 * number after "Build".
 */
#include "dialogs/about/version_line.h"

#include "foundation/text/string_helpers.h"
#include "foundation/version/version_reader.h"

std::u16string VersionLine(int major, int minor, int third, int build, const char16_t* special) {
  const char16_t* const text = special ? special : u" ";
  std::u16string line;
  if (third == 0) {
    FormatText(line, u"Version %d.%d Build %d %s", major, minor, build, text);
  } else {
    // Character 97 is 'a', so a third part of 3 gives 99, 'c', and 26 gives 'z'.
    FormatText(line, u"Version %d.%d%c Build %d %s", major, minor, 96 + third, build, text);
  }
  return line;
}

std::u16string VersionLine(const CVersionReader& version) {
  return VersionLine(version.major, version.minor, version.build, version.revision, version.GetString(u"SpecialBuild"));
}
