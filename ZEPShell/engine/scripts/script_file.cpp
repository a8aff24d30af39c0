/*
 * Turns script text files into lists of steps and back. Reading collects the bytes, decodes them
 * and passes each non-empty line to ParseScriptLine; writing joins keyword and argument for each
 * step and encodes the whole text before the file is replaced. Both directions use the ANSI code
 * page, so characters outside it do not survive a round trip.
 */
#include "engine/scripts/script_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <windows.h>

#include "engine/scripts/script_command_table.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/files/replacing_file.h"
#include "foundation/text/string_helpers.h"

namespace {

// Lets UniqueFile close the file on early returns too. It is not called for a null pointer, so a
// failed open never reaches fclose.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

// Whether the first min(prefix, line) characters of both agree, ignoring letter case: a line
// that is only the start of a keyword still names it.
bool MatchesStart(std::u16string_view line, std::u16string_view keyword, std::size_t& matched) {
  // Tells the caller where the argument starts: "Page:Home" against "Page:" gives 5, while "Pag"
  // gives 3 and leaves no argument.
  matched = std::min(keyword.size(), line.size());
  for (std::size_t i = 0; i < matched; ++i) {
    if (towlower(line[i]) != towlower(keyword[i])) return false;
  }
  return true;
}

std::u16string Decode(const std::vector<char>& bytes) {
  if (bytes.empty()) return {};
  // The call without a buffer only measures. A failure gives 0, and the result is then an empty
  // text.
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string text(static_cast<std::size_t>(std::max(length, 0)), u'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
  return text;
}

}  // namespace

std::string EncodeScriptText(std::u16string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(std::max(length, 0)), '\0');
  if (length > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::optional<ScriptEntry> ParseScriptLine(std::u16string_view line) {
  std::size_t matched = 0;
  ScriptEntry entry;
  // Labels are tried first, so the line "E" becomes a label without a name, not the command
  // "ExecGridItem:".
  if (MatchesStart(line, kEventKeyword, matched)) {
    entry.commandId = kScriptLabel;
  } else {
    // The first matching row wins, so the shortened line "Blue" is row 33 and not 37. The search
    // stops there, which leaves that row's length in matched.
    const auto command = std::find_if(ScriptCommandTable.begin(), ScriptCommandTable.end(),
                                      [&](const ScriptCommand& c) { return MatchesStart(line, c.keyword, matched); });
    if (command == ScriptCommandTable.end()) return std::nullopt;
    entry.commandId = command->id;
  }
  entry.argument.assign(line.substr(matched));
  TrimString(entry.argument, u" \t\r\n", true, true);
  return entry;
}

void ReadScriptFile(const std::u16string& path, Script& script) {
  script.clear();
  UniqueFile file(_wfopen(path.c_str(), u"rb"));
  if (!file) return;
  std::vector<char> bytes;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + got);
    // Checked after each chunk, so the buffer never grows more than 4096 bytes past the limit.
    if (bytes.size() > kMaxScriptFileBytes) {
      OutputDebugString((u"skipped script file over the size limit: " + path).c_str());
      return;
    }
  }
  file.reset();
  // The text ends at its first NUL, as the device's runtime conversion stops there.
  bytes.erase(std::find(bytes.begin(), bytes.end(), '\0'), bytes.end());
  const std::u16string text = Decode(bytes);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    // The gap between CR and LF is empty and is passed over like a blank line. ParseScriptLine
    // would turn an empty line into a label, which would end the section before it.
    if (end > start) {
      if (auto entry = ParseScriptLine(std::u16string_view(text).substr(start, end - start))) {
        script.push_back(std::move(*entry));
      }
    }
    start = end + 1;
  }
}

void WriteScriptFile(const std::u16string& path, const Script& script) {
  CreateFolderPath(GetParentFolder(path));
  std::u16string text;
  for (const ScriptEntry& entry : script) {
    if (entry.commandId == kScriptLabel) {
      text += kEventKeyword;
    } else if (entry.commandId >= 0 && entry.commandId < kScriptCommandCount) {
      text += ScriptCommandTable[static_cast<std::size_t>(entry.commandId)].keyword;
    }
    // No separator is needed, as the keyword brings its own colon: row 1 with "Home" gives
    // "Page:Home".
    text += entry.argument;
    text += u"\r\n";
  }
  foundation::ReplaceFileContents(path, EncodeScriptText(text));
}
