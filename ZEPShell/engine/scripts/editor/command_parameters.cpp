/*
 * Translates between the argument text of a script step and the values an editor shows for it. A
 * command number is first mapped to a parameter kind, and both decoding and encoding switch on
 * that kind, so a format changed in one direction must be changed in the other. Decoding tolerates
 * missing parts by leaving defaults or no selection, while encoding writes every part its kind
 * has. Dock speeds are stored as step counts scaled to the screen's resolution, so both directions
 * need the same dpi value. No state is kept between calls.
 */
#include "engine/scripts/editor/command_parameters.h"

#include <algorithm>
#include <iterator>

#include "engine/pagepicker/page_except.h"
#include "engine/scripts/commands/command_arguments.h"
#include "foundation/text/decimal_text.h"
#include "foundation/text/string_helpers.h"

namespace {

// The counts bound the numbers read from an argument, so that a decoded index always lies in its
// list or is kNoSelection.
constexpr int kAnimationCount = static_cast<int>(std::size(kAnimationNames));
constexpr int kEffectCount = static_cast<int>(std::size(kDockEffectNames));
// Only this many characters after the comma are read as the animation: "Home,3" gives 3, and
// "Home,123" is read as 12, which lies outside the nine names and so selects nothing.
constexpr std::size_t kPageNumberWidth = 2;
// Effect, comma and speed together must fit in this width; characters beyond it are ignored.
constexpr std::size_t kDockRestWidth = 10;
// Positions in the speed list. The list's selection index is passed on as the entry, so the list
// must keep this order.
constexpr int kSlow = 0;
constexpr int kMedium = 1;
constexpr int kFast = 2;

// Adding 48, half of 96, rounds to the nearest whole number: 5 at 144 dpi is (720 + 48) / 96 = 8,
// and 10 at 144 dpi is 1488 / 96 = 15.
int Scaled(int length, int dpiX) { return (length * dpiX + 48) / 96; }

int IndexOrNone(std::int32_t number, int count) { return number >= 0 && number < count ? number : kNoSelection; }

// Takes any separator position, not just a comma's; with npos the whole text is the part.
std::u16string_view Before(std::u16string_view text, std::size_t comma) {
  return comma == std::u16string_view::npos ? text : text.substr(0, comma);
}

// A widget's text as it goes into the file: one line, at most the widget's length.
std::u16string FileText(std::u16string_view text) {
  std::u16string out;
  // The cut comes before the line breaks are dropped, so they count towards the limit: 259
  // characters that include one CR LF pair come out as 257.
  for (const char16_t c : text.substr(0, std::min(text.size(), kParameterTextLimit))) {
    if (c != u'\r' && c != u'\n') out.push_back(c);
  }
  return out;
}

// Page names are compared without regard to case.
bool SameName(const std::u16string& a, const std::u16string& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// Keeps the argument's names that are pages of the theme, in the argument's order and spelling,
// and lets PageExceptRows build the rows from them. With theme pages A and B, "b|X||A" yields b
// and A: X is unknown and the piece between the two bars is empty.
std::vector<PageRow> PageListRows(std::u16string_view argument, const StringList& themePages) {
  StringList named;
  while (!argument.empty()) {
    const std::size_t bar = argument.find(u'|');
    const std::u16string name(Before(argument, bar));
    // After the last piece the view becomes empty, which ends the loop; a trailing bar therefore
    // adds no further piece.
    argument = bar == std::u16string_view::npos ? std::u16string_view() : argument.substr(bar + 1);
    const bool exists = std::any_of(themePages.begin(), themePages.end(),
                                    [&name](const std::u16string& page) { return SameName(page, name); });
    if (!name.empty() && exists) named.push_back(name);
  }
  return PageExceptRows(named, themePages);
}

}  // namespace

// A number not listed here, including the -1 that stands for no chosen command, has no parameter.
ParameterKind ParameterKindOf(std::int32_t commandId) {
  switch (commandId) {
    case 1: return ParameterKind::kPage;
    case 2:
    case 3: return ParameterKind::kPageList;
    case 5:
    case 6:
    case 7: return ParameterKind::kDock;
    case 15: return ParameterKind::kProgram;
    case 16: return ParameterKind::kSoundFile;
    case 23: return ParameterKind::kPhoneNumber;
    case 25: return ParameterKind::kDelay;
    case 27: return ParameterKind::kLaunchColor;
    case 28:
    case 32: return ParameterKind::kGrid;
    case 29: return ParameterKind::kPageBack;
    case 34: return ParameterKind::kReloadItem;
    case 35: return ParameterKind::kGridImage;
    case 42:
    case 43:
    case 48: return ParameterKind::kCalendar;
    case 44:
    case 46:
    case 47: return ParameterKind::kAgenda;
    case 53: return ParameterKind::kVibrate;
    default: return ParameterKind::kNone;
  }
}

std::u16string_view ParameterLabel(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kPage: return u"Name of Page:";
    case ParameterKind::kDock: return u"Name of Dock:";
    case ParameterKind::kGrid:
    case ParameterKind::kGridImage: return u"Name of Grid:";
    case ParameterKind::kCalendar: return u"Name of Calendar:";
    case ParameterKind::kAgenda: return u"Name of Agenda:";
    case ParameterKind::kReloadItem: return u"Items:";
    case ParameterKind::kSoundFile: return u"Sound File:";
    case ParameterKind::kProgram: return u"Program to launch:";
    case ParameterKind::kPageList: return u"Pages:";
    case ParameterKind::kPhoneNumber: return u"Phone Number:";
    case ParameterKind::kDelay: return u"Delay (in milliseconds):";
    case ParameterKind::kVibrate: return u"Time to vibrate (in milliseconds):";
    default: return u"";
  }
}

// At 96 dpi Slow, Medium and Fast give 30, 10 and 5, and with the fade 5, 10 and 30. The default
// branch also takes kNoSelection.
std::int32_t DockSpeedValue(int entry, int effect, int dpiX) {
  const bool fade = effect == kDockFadeEffect;
  switch (entry) {
    case kSlow: return Scaled(fade ? 5 : 30, dpiX);
    case kMedium: return Scaled(10, dpiX);
    default: return Scaled(fade ? 30 : 5, dpiX);
  }
}

// Inverse of DockSpeedValue, but by ranges, so that step counts between the three fixed ones also
// find an entry: at 96 dpi up to 5 is Fast, 6 to 10 is Medium and more is Slow. The limits scale
// with dpi, so a 10 stored at 96 dpi reads as Fast at 192 dpi, where the first limit is 10.
int DockSpeedEntry(std::int32_t value, int effect, int dpiX) {
  int entry = kSlow;
  if (value <= Scaled(5, dpiX)) {
    entry = kFast;
  } else if (value <= Scaled(10, dpiX)) {
    entry = kMedium;
  }
  // The fade swaps the two ends and leaves Medium alone: 30 at 96 dpi was classed as Slow above
  // and becomes Fast.
  if (effect == kDockFadeEffect && entry != kMedium) entry = entry == kFast ? kSlow : kFast;
  return entry;
}

// Fields the kind does not use keep the defaults of CommandParameters, so the caller can fill all
// its widgets from the result whatever the command is.
CommandParameters DecodeParameters(std::int32_t commandId, std::u16string_view argument, const StringList& themePages,
                                   const std::vector<ItemChoice>& items, int dpiX) {
  CommandParameters values;
  // The first comma ends the name, so a name that itself holds a comma is cut there for the kinds
  // that split.
  const std::size_t comma = argument.find(u',');
  const auto afterComma = [&](std::size_t width) {
    return comma == std::u16string_view::npos ? std::u16string_view() : argument.substr(comma + 1, width);
  };
  const ParameterKind kind = ParameterKindOf(commandId);
  // For other kinds every theme page is listed as checked, so the checklist is already filled if
  // the user later switches to a page-list command.
  if (kind != ParameterKind::kPageList) {
    for (const auto& page : themePages) values.pages.emplace_back(page, true);
  }
  switch (kind) {
    case ParameterKind::kPage:
      values.name = Before(argument, comma);
      // Without a comma the animation keeps its default 0, the first entry, rather than no
      // selection.
      if (comma != std::u16string_view::npos) {
        values.animation = IndexOrNone(ParseDecimal(afterComma(kPageNumberWidth)), kAnimationCount);
      }
      break;
    case ParameterKind::kPageBack:
      values.animation = IndexOrNone(ParseDecimal(argument), kAnimationCount);
      break;
    case ParameterKind::kDock:
      values.name = Before(argument, comma);
      if (comma != std::u16string_view::npos) {
        const std::u16string_view rest = afterComma(kDockRestWidth);
        const std::size_t second = rest.find(u',');
        // The effect must be decoded before the speed, because the fade reverses how the step
        // count is read. For "Bar,1,10" the rest is "1,10", and 10 steps at 96 dpi show as Medium.
        values.effect = IndexOrNone(ParseDecimal(Before(rest, second)), kEffectCount);
        // A step without a speed shows none; Done then writes the no-selection speed.
        values.speed = second == std::u16string_view::npos
                           ? kNoSelection
                           : DockSpeedEntry(ParseDecimal(rest.substr(second + 1)), values.effect, dpiX);
      }
      break;
    case ParameterKind::kGrid:
    case ParameterKind::kCalendar:
    case ParameterKind::kAgenda:
      values.name = argument;
      break;
    case ParameterKind::kGridImage:
      values.name = Before(argument, comma);
      // Only the first comma splits, so an image name may hold further commas. Without one the
      // whole argument fills both names.
      values.image = comma == std::u16string_view::npos ? argument : argument.substr(comma + 1);
      break;
    case ParameterKind::kSoundFile:
    case ParameterKind::kProgram:
    case ParameterKind::kPhoneNumber:
    case ParameterKind::kDelay:
    case ParameterKind::kVibrate:
      values.text = argument;
      break;
    case ParameterKind::kLaunchColor:
      values.launchColor = static_cast<COLORREF>(ParseDecimal(argument));
      break;
    case ParameterKind::kReloadItem: {
      // Items are matched by exact key and the first match wins. The index refers to `items` in
      // the order given; with no match it stays kNoSelection and the name stays empty.
      const auto match = std::find_if(items.begin(), items.end(), [argument](const ItemChoice& c) { return c.key == argument; });
      if (match != items.end()) {
        values.itemIndex = static_cast<int>(match - items.begin());
        values.name = match->text;
      }
      break;
    }
    case ParameterKind::kPageList:
      values.pages = PageListRows(argument, themePages);
      break;
    case ParameterKind::kNone:
      break;
  }
  return values;
}

std::u16string EncodeParameters(std::int32_t commandId, const CommandParameters& values,
                                std::u16string_view oldArgument, const std::vector<ItemChoice>& items, int dpiX) {
  std::u16string out;
  switch (ParameterKindOf(commandId)) {
    case ParameterKind::kPage:
      // A missing animation selection is written as -1.
      FormatText(out, u"%s,%d", FileText(values.name).c_str(), values.animation);
      return out;
    case ParameterKind::kDock:
      // At 144 dpi, dock "Bar" with effect 1 and Medium becomes "Bar,1,15", which DockSpeedEntry
      // reads back as Medium at the same dpi. No selected speed is written as the step count of
      // Fast.
      FormatText(out, u"%s,%d,%d", FileText(values.name).c_str(), values.effect,
                 DockSpeedValue(values.speed, values.effect, dpiX));
      return out;
    case ParameterKind::kGrid:
    case ParameterKind::kCalendar:
    case ParameterKind::kAgenda:
      return FileText(values.name);
    case ParameterKind::kGridImage:
      return FileText(values.name) + u"," + FileText(values.image);
    case ParameterKind::kReloadItem: {
      const std::u16string name = FileText(values.name);
      // The item is found by its text, not by itemIndex. Both sides go through FileText, so a long
      // description or one with line breaks still matches; among equal texts the first entry's key
      // is taken.
      for (const ItemChoice& choice : items) {
        if (FileText(choice.text) == name) return choice.key;
      }
      return std::u16string(oldArgument);
    }
    case ParameterKind::kPageList: {
      // Checked pages are joined in row order: A checked, B unchecked and C checked give "A|C".
      // With none checked the argument is empty.
      bool first = true;
      for (const auto& [page, checked] : values.pages) {
        if (!checked) continue;
        if (!first) out += u'|';
        out += FileText(page);
        first = false;
      }
      return out;
    }
    case ParameterKind::kLaunchColor:
      FormatText(out, u"%d", static_cast<int>(values.launchColor));
      return out;
    case ParameterKind::kPageBack:
      FormatText(out, u"%d", values.animation);
      return out;
    case ParameterKind::kSoundFile:
    case ParameterKind::kProgram:
    case ParameterKind::kPhoneNumber:
    case ParameterKind::kDelay:
    case ParameterKind::kVibrate:
      return FileText(values.text);
    case ParameterKind::kNone:
      break;
  }
  return std::u16string(oldArgument);
}
