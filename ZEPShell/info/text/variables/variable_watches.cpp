/*
 * Works out which events, PIM changes and weather updates can alter a typed text, so that its
 * owner knows what to watch. The text is searched for each variable's key, and a fixed table of
 * row ranges then supplies the sources for the rows found. Inserted values play no part, just as
 * the expansion never scans them.
 */
#include "info/text/variables/variable_watches.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/shell/system_event_kind.h"
#include "info/pim/pim_listeners.h"
#include "info/text/variables/text_variable_table.h"

namespace {

// Both ends are included. They index an array of kTextVariableCount flags unchecked, so `last`
// must stay below that count.
struct RowRange {
  int first;
  int last;
};

struct WatchLine {
  std::vector<RowRange> rows;
  std::vector<WatchSource> sources;
};

constexpr WatchSource Event(int kind) { return {WatchSourceKind::kSystemEvent, kind}; }
constexpr WatchSource Pim(int kind) { return {WatchSourceKind::kPim, kind}; }
constexpr WatchSource kWeather{WatchSourceKind::kWeather, 0};

// Rows of weather values that also change with the time (the forecast's offsets count from today,
// and the update time ages), with other rows around them.
std::vector<RowRange> WithWeatherRows(std::initializer_list<RowRange> others) {
  // Rows 77 and 92 to 96 are left out because they are not weather values. The wind directions,
  // 101 to 103, are added only for the weather source, as they do not change with the time.
  std::vector<RowRange> rows(others);
  rows.insert(rows.end(), {{52, 76}, {78, 91}, {97, 99}});
  return rows;
}

// A row may stand on several lines and then gets the sources of each: %HomeTemp%, row 52, brings
// both the time event and the weather.
const std::array<WatchLine, 31>& WatchTable() {
  static const std::array<WatchLine, 31> table{{
      {WithWeatherRows({{0, 6}, {11, 11}, {14, 14}, {22, 23}, {38, 38}, {48, 48}, {95, 95}}), {Event(kEventTime)}},
      {{{10, 10}}, {Pim(kPimTasksDueToday), Pim(kPimTasksOverdue)}},
      {{{12, 12}}, {Event(kEventOwner)}},
      {{{13, 13}}, {Event(kEventPageName)}},
      {{{20, 20}}, {Event(kEventUnreadEmail)}},
      {{{24, 24}}, {Event(kEventMissedCalls)}},
      {{{25, 25}, {29, 30}, {37, 37}, {51, 51}, {92, 93}, {104, 104}},
       {Pim(kPimNextAppointmentSubject), Pim(kPimNextAppointmentEnd)}},
      {{{26, 26}}, {Event(kEventOperatorName)}},
      {{{27, 27}}, {Event(kEventUnreadVoicemail)}},
      {{{7, 7}, {19, 19}}, {Event(kEventPowerStatus)}},
      {{{8, 9}, {15, 18}, {21, 21}}, {Event(kEventMemoryStatus)}},
      {{{28, 28}}, {Event(kEventUnreadSms)}},
      {{{31, 31}}, {Pim(kPimAllDayAppointments)}},
      {{{32, 32}}, {Event(kEventMediaAlbumArtist)}},
      {{{33, 33}}, {Event(kEventMediaTitle)}},
      {{{34, 34}}, {Event(kEventMediaAlbumTitle)}},
      {{{35, 35}}, {Event(kEventMediaOriginalArtist)}},
      {{{36, 36}}, {Event(kEventMediaElapsed)}},
      {{{39, 41}}, {Pim(kPimCurrentAppointmentSubject)}},
      {{{42, 42}}, {Pim(kPimTasksDueToday)}},
      {{{43, 43}}, {Pim(kPimTasksActive)}},
      {{{44, 44}}, {Pim(kPimTasksOverdue)}},
      {{{45, 45}}, {Pim(kPimTasksHighPriority)}},
      {{{46, 46}},
       {Pim(kPimAllDayAppointments), Pim(kPimCurrentAppointmentSubject), Pim(kPimNextAppointmentSubject),
        Pim(kPimNextAppointmentEnd)}},
      {{{47, 47}}, {Event(kEventUnreadMms)}},
      {{{49, 49}}, {Event(kEventSystemVolume)}},
      {{{50, 50}}, {Event(kEventRingerVolume)}},
      {WithWeatherRows({{101, 103}}), {kWeather}},
      {{{77, 77}, {100, 100}}, {Event(kEventNetworkDescriptions)}},
      {{{94, 94}, {105, 105}}, {Event(kEventNextAlarm)}},
      {{{96, 96}}, {Event(kEventUnreadOtherEmail), Event(kEventUnreadSync)}},
  }};
  return table;
}

}  // namespace

std::vector<WatchSource> WatchSourcesFor(std::u16string_view text) {
  std::array<bool, kTextVariableCount> present{};
  for (int row = 0; row < kTextVariableCount; ++row)
    present[static_cast<std::size_t>(row)] = text.find(VariableKey(row)) != std::u16string_view::npos;
  std::vector<WatchSource> sources;
  for (const WatchLine& line : WatchTable()) {
    bool needed = false;
    for (const RowRange& range : line.rows)
      for (int row = range.first; row <= range.last && !needed; ++row) needed = present[static_cast<std::size_t>(row)];
    // Sources follow table order and may repeat: a text with %Tsk% and %TskOver% lists
    // kPimTasksOverdue twice.
    if (needed) sources.insert(sources.end(), line.sources.begin(), line.sources.end());
  }
  return sources;
}
