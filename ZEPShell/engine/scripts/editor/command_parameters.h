// The parameter of one script step as the command editor shows it, and back: an argument text is
// decoded into the values of the editor's widgets, and the widgets' values are encoded into the
// argument text exactly as the command handlers read it. The editor validates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "engine/effects/dock_effect.h"
#include "engine/pagepicker/page_checklist.h"
#include "engine/serial/serializer.h"

// Which widgets a command's parameter takes.
enum class ParameterKind {
  kNone,
  kPage,         // page name and animation
  kDock,         // dock name, effect and speed
  kGrid,         // grid name
  kCalendar,     // calendar name
  kAgenda,       // agenda name
  kGridImage,    // grid name and image name
  kReloadItem,   // one item of the current page
  kSoundFile,    // text with a sound browser
  kProgram,      // text with a program browser
  kPageList,     // checked pages in order
  kPhoneNumber,  // text
  kDelay,        // text
  kVibrate,      // text
  kPageBack,     // animation
  kLaunchColor,  // colour
};

ParameterKind ParameterKindOf(std::int32_t commandId);
// The text above the parameter's widgets; empty for kinds that show none or need no words.
std::u16string_view ParameterLabel(ParameterKind kind);

// The fixed lists, in the order of their numbers.
inline constexpr std::u16string_view kAnimationNames[] = {u"Slide left", u"Slide right", u"No animation",
                                                         u"Crossfade",  u"Flip",        u"Slide down",
                                                         u"Slide up",   u"Flow Left",   u"Flow Right"};
inline constexpr int kDockFadeEffect = 6;
inline constexpr int kNoSelection = -1;
// The longest text a widget gives.
inline constexpr std::size_t kParameterTextLimit = 259;

// One entry of the "ReloadItem:" list: what it shows and the key the command finds the item by.
struct ItemChoice {
  std::u16string text;
  std::u16string key;
};

struct CommandParameters {
  std::u16string name;   // the name list's text
  std::u16string image;  // the image list's text
  std::u16string text;   // the text field's text
  int animation = 0;     // indices into the fixed lists, kNoSelection for none
  int effect = 1;
  int speed = 1;
  int itemIndex = kNoSelection;  // the chosen "ReloadItem:" entry
  COLORREF launchColor = 0xFFFFFF;
  std::vector<PageRow> pages;  // the page checklist, checked or not
};

// The steps a dock moves in for a speed entry (Slow, Medium, Fast) and effect, at `dpiX`; no
// entry counts as Fast. The fade runs the other way: more steps is slower.
std::int32_t DockSpeedValue(int entry, int effect, int dpiX);
// The entry a stored step count shows.
int DockSpeedEntry(std::int32_t value, int effect, int dpiX);

// The widgets' values for the step. `themePages` are the theme's pages in order; `items` the
// choices of "ReloadItem:".
CommandParameters DecodeParameters(std::int32_t commandId, std::u16string_view argument, const StringList& themePages,
                                   const std::vector<ItemChoice>& items, int dpiX);

// The argument of the step. Commands without a parameter, and a "ReloadItem:" whose text names
// no entry, keep `oldArgument`. Texts are cut to kParameterTextLimit and lose line breaks, which
// would split the step in its file.
std::u16string EncodeParameters(std::int32_t commandId, const CommandParameters& values,
                                std::u16string_view oldArgument, const std::vector<ItemChoice>& items, int dpiX);
