// The outside programs this stand-in plays, by the file name it was started under: the window
// class each shows (the one other programs look for, where they look for one) and the commands a
// window answers beyond OK.
#pragma once

#include <optional>
#include <string_view>

#include "windows.h"

namespace standins {

// The phone's main window: programs find it by this class and title ("Phone " ends in a blank).
inline constexpr char16_t kPhoneClass[] = u"Dialog";
inline constexpr char16_t kPhoneTitle[] = u"Phone ";
// The phone's call log, opened by the command kShowCallLog sent to the phone's window; the
// command kShowMissedCalls posted to it turns it to the missed calls.
inline constexpr char16_t kCallLogClass[] = u"MSClog";
inline constexpr char16_t kCallLogTitle[] = u"Call Log";
inline constexpr WORD kShowCallLog = 22502;
inline constexpr WORD kShowMissedCalls = 14701;

// A program without a class of its own that anybody looks for.
inline constexpr char16_t kStandInClass[] = u"StandIn";

// Pocket Outlook's programs: calendar.exe, tasks.exe and addrbook.exe are its front ends, which
// hand their command line to it ("calendar.exe 0x40000005"), so it owns their windows.
inline constexpr char16_t kOutlookPath[] = u"\\Windows\\poutlook.exe";
inline constexpr char16_t kOutlookName[] = u"poutlook.exe";

struct Program {
  std::u16string_view file_name;  // lower case: "fexplore.exe"
  const char16_t* window_class;
  const char16_t* title;          // null: the file name and the command line
  bool outlook_front_end = false;
};

// A command a window of a class answers: it is logged, and it may open another window.
struct Command {
  std::u16string_view window_class;
  WORD id;
  std::string_view log_text;
  const char16_t* opens_class;  // null: opens nothing
  const char16_t* opens_title;
};

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b);

// The program of this file name (any case); a file name not in the table is played as itself
// under the stand-in's own class.
Program FindProgram(std::u16string_view file_name);

// What the window of this class does with command `id`; nullopt for a command it does not know.
std::optional<Command> FindCommand(std::u16string_view window_class, WORD id);

}  // namespace standins
