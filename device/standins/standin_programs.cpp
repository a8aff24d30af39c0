/*
 * Answers lookups by program name and by window command from two constant tables, ignoring the
 * case of ASCII letters.
 */
#include "standin_programs.h"

#include <algorithm>
#include <array>

namespace standins {
namespace {

constexpr std::array kPrograms = {
    Program{u"fexplore.exe", kStandInClass, nullptr},
    Program{u"ctlpnl.exe", kStandInClass, nullptr},
    Program{u"cprog.exe", kPhoneClass, kPhoneTitle},
    Program{u"volume.exe", kStandInClass, nullptr},
    Program{u"poutlook.exe", kStandInClass, nullptr},
    Program{u"calendar.exe", u"Calendar", nullptr, true},
    Program{u"addrbook.exe", u"Contacts", nullptr, true},
    Program{u"tasks.exe", u"Tasks Application", nullptr, true},
    Program{u"zepstartup.exe", kStandInClass, nullptr},
};

// Commands are keyed by class and id together: 22502 is known to the phone's window but not to the
// call log's.
constexpr std::array kCommands = {
    Command{kPhoneClass, kShowCallLog, "shows the call log", kCallLogClass, kCallLogTitle},
    Command{kCallLogClass, kShowMissedCalls, "shows the missed calls", nullptr, nullptr},
};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

}  // namespace

// Lengths must match too, so a name that merely begins like another is different.
bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

// For a name outside the table, the result's file_name views the caller's characters, so that
// string must outlive the result. Table entries point to literals and have no such limit.
Program FindProgram(std::u16string_view file_name) {
  for (const Program& program : kPrograms)
    if (SameIgnoringCase(program.file_name, file_name)) return program;
  return {file_name, kStandInClass, nullptr};
}

std::optional<Command> FindCommand(std::u16string_view window_class, WORD id) {
  for (const Command& command : kCommands)
    if (command.id == id && SameIgnoringCase(command.window_class, window_class)) return command;
  return std::nullopt;
}

}  // namespace standins
