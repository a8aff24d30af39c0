/*
 * Reads the manifest into a Package and checks it on the way, so the installer gets full device
 * paths and the first problem ends the reading with a message. Lines may come in any order: file
 * entries are collected first and turned into absolute paths only when the installation folder is
 * known. Whether the listed source files exist is not checked here.
 */
#include "manifest.h"

#include <fstream>
#include <string_view>

#include "kernel/text/convert.h"

namespace cabinstall {
namespace {

constexpr std::uintmax_t kMaxManifestSize = 1 << 20;
constexpr std::size_t kMaxPath = 259;

// Gives at least one field, even for an empty line, so the caller may read the first without a
// check. A trailing tab gives an empty last field.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// A package file is a plain name inside the package folder.
bool IsPlainName(const std::string& name) {
  // Refusing separators and dot names means that joining the name to the package folder cannot
  // lead out of it.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

std::u16string Absolute(const std::u16string& device_path, const std::u16string& install_dir) {
  // A leading backslash marks a full device path; anything else is placed under the installation
  // folder, so "Skins\a.png" becomes "\Program Files\App\Skins\a.png" for "\Program Files\App".
  if (!device_path.empty() && device_path.front() == u'\\') return device_path;
  return install_dir + u"\\" + device_path;
}

}  // namespace

std::optional<Package> ReadPackage(const std::filesystem::path& folder, std::string& error) {
  const auto path = folder / "manifest.txt";
  std::error_code code;
  const auto size = std::filesystem::file_size(path, code);
  // The size is checked before any line is read, which bounds the memory a manifest can take.
  if (code || size > kMaxManifestSize) {
    error = code ? "no manifest.txt in " + folder.string() : "manifest.txt is too large";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  Package package;
  struct Line {
    std::string source;
    std::u16string device_path;
    bool keep;
  };
  std::vector<Line> files;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so the number in an error message matches the one in
    // an editor.
    ++number;
    // The stream is binary, so a Windows line ending leaves its carriage return here, where it
    // would become part of the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto fields = SplitTabs(line);
    const std::string& kind = fields[0];
    const auto bad = [&] {
      error = "manifest.txt line " + std::to_string(number) + " is malformed";
      return std::nullopt;
    };
    // A repeated Name, InstallDir or Setup line replaces the earlier one. An unknown kind or a
    // wrong number of fields falls through to the error.
    if (kind == "Name" && fields.size() == 2 && IsPlainName(fields[1])) {
      package.name = ce::Utf8ToWide(fields[1]);
    } else if (kind == "InstallDir" && fields.size() == 2 && fields[1].starts_with('\\')) {
      package.install_dir = ce::Utf8ToWide(fields[1]);
      while (package.install_dir.size() > 1 && package.install_dir.back() == u'\\') package.install_dir.pop_back();
    } else if (kind == "Setup" && fields.size() == 2 && IsPlainName(fields[1])) {
      package.setup = folder / fields[1];
    } else if (kind == "File" && (fields.size() == 3 || fields.size() == 4) && IsPlainName(fields[1]) &&
               !fields[2].empty()) {
      // A fourth field other than "keep" is accepted and means the same as none.
      files.push_back({fields[1], ce::Utf8ToWide(fields[2]), fields.size() == 4 && fields[3] == "keep"});
    } else {
      return bad();
    }
  }
  if (package.name.empty() || package.install_dir.empty()) {
    error = "manifest.txt names no package or installation folder";
    return std::nullopt;
  }
  for (const Line& file : files) {
    PackageFile entry{folder / file.source, Absolute(file.device_path, package.install_dir), file.keep};
    // Measured in UTF-16 units after joining, since a short relative path can grow too long under
    // its folder.
    if (entry.device_path.size() > kMaxPath) {
      error = "a device path in manifest.txt is too long";
      return std::nullopt;
    }
    package.files.push_back(std::move(entry));
  }
  return package;
}

}  // namespace cabinstall
