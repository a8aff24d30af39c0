// What a text must listen to so that its variables stay current: the lines of the watch table,
// each a set of rows and the sources that any of them needs. A text subscribes once per line one
// of whose keys it holds, in the table's order; two lines that need one source subscribe twice.
#pragma once

#include <string_view>
#include <vector>

enum class WatchSourceKind { kSystemEvent, kPim, kWeather };

struct WatchSource {
  WatchSourceKind kind;
  int id;  // the system event kind or the PIM listener kind; 0 for the weather

  bool operator==(const WatchSource&) const = default;
};

// The sources, line by line, for the keys that occur in the typed text.
std::vector<WatchSource> WatchSourcesFor(std::u16string_view text);
