// pim add / set / del / list / clear / sessions: the device's appointments, tasks and contacts, changed
// through the PIM store's own code (so every process with a logon hears of it). Times are the
// device's local time: 2026-12-17T08:30, or a date alone.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <sstream>

#include "arguments.h"
#include "commands.h"
#include "exit_codes.h"
#include "kernel/text/convert.h"
#include "pim/query/pim_dates.h"
#include "pim/store/process_pim_store.h"
#include "windows.h"

namespace cectl {
namespace {

using ce::pim::ItemKind;
using ce::pim::PimDatabase;
using ce::pim::PimItem;
using ce::pim::RecurrenceUnit;
using ce::pim::WithPimStore;

// Carries the text of a complaint about what the user typed. The parsers below throw it, some from
// inside a WithPimStore callback, and Guarded turns it into a line on the error stream and
// kExitUsage. It has no std::exception base, so a handler must name this type.
struct UsageError {
  std::string text;
};

// "2026-12-17" or "2026-12-17T08:30[:ss]" as an OLE date.
double ParseLocalTime(std::string_view text) {
  // The parts a date alone leaves unread stay 0, so "2026-12-17" means midnight at the start of
  // that day.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  const std::string copy(text);
  // sscanf stops quietly at the first mismatch, so the number of fields alone proves little.
  // "2026-12-17x" also reads 3 fields, but its length is 11 rather than 10 and it is refused. The
  // lengths likewise force leading zeros: "2026-1-7" has 3 fields and 8 characters. The tail field
  // turns text after the seconds into a seventh item.
  const int read = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                               &second, &tail);
  const bool date_only = read == 3 && copy.size() == 10;
  const bool with_time = (read == 5 && copy.size() == 16) || (read == 6 && copy.size() == 19);
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  double date = 0;
  // An OLE date counts days from 1899-12-30 with the time of day as the fraction, so
  // 2026-12-17T08:30 becomes about 46373.354. The conversion comes last in the condition, after
  // the shape and the year have passed, and its failure gives the same message.
  if ((!date_only && !with_time) || year < 1900 || !SystemTimeToVariantTime(&time, &date))
    throw UsageError{"\"" + copy + "\" is no local time (2026-12-17T08:30 or 2026-12-17)"};
  return date;
}

// Seconds are dropped from the output, so a time set as 08:30:15 is listed as 08:30. A date the
// platform cannot convert prints as "?" and does not end the listing.
std::string FormatLocalTime(double date) {
  SYSTEMTIME time{};
  if (!VariantTimeToSystemTime(date, &time)) return "?";
  // Five WORDs of at most five digits, four separators and the terminator need 30 characters, so
  // no value is cut off.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute);
  return text;
}

// Fixed width keeps listings aligned: 31 prints as 0x0000001F. ParseOid reads hexadecimal too, so
// a printed OID can be pasted into set or del.
std::string FormatOid(DWORD oid) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", oid);
  return text;
}

bool ParseFlag(std::string_view text) {
  if (text == "yes" || text == "true" || text == "1") return true;
  if (text == "no" || text == "false" || text == "0") return false;
  throw UsageError{"\"" + std::string(text) + "\" is neither yes nor no"};
}

// The numbers are the indexes of kImportance in PrintItem, and TaskFrom uses 1 and 2 directly; all
// three places must change together.
int ParseImportance(std::string_view text) {
  if (text == "low") return 0;
  if (text == "normal") return 1;
  if (text == "high") return 2;
  throw UsageError{"importance is low, normal or high"};
}

// "none" gives an empty optional, which SetField assigns to the task and so clears the date. Other
// text must be a full local time or the parser throws.
std::optional<double> ParseOptionalDate(std::string_view text) {
  if (text == "none") return std::nullopt;
  return ParseLocalTime(text);
}

// The whole file is read before its size is compared, and a file of exactly kMaxPictureBytes
// passes. An empty file is refused because PimAddCommand takes an empty vector to mean that no
// picture was asked for.
std::vector<std::uint8_t> ReadPicture(const std::string& host_file) {
  std::ifstream in(host_file, std::ios::binary);
  if (!in) throw UsageError{"cannot read " + host_file};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() > ce::pim::kMaxPictureBytes) throw UsageError{host_file + " is larger than 1 MB"};
  if (bytes.empty()) throw UsageError{host_file + " is empty"};
  return bytes;
}

// The options after the fixed arguments: "--name value" or "--flag".
class Options {
 public:
  Options(Arguments args, std::initializer_list<std::string_view> flags,
          std::initializer_list<std::string_view> valued) {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string_view name = args[i];
      if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
        // A flag is stored with empty text, which lets Has find it through Get just as it finds an
        // option with a value.
        values_.emplace_back(name, "");
      } else if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
        if (i + 1 == args.size()) throw UsageError{std::string(name) + " needs a value"};
        // The next argument is taken as the value whatever it looks like: "--location --all-day"
        // gives the location "--all-day" and sets no flag.
        values_.emplace_back(name, args[++i]);
      } else {
        throw UsageError{"unknown option " + std::string(name)};
      }
    }
  }
  bool Has(std::string_view name) const { return Get(name).has_value(); }
  std::optional<std::string> Get(std::string_view name) const {
    // The search runs in typing order, so the first of two equal options wins.
    for (const auto& [key, value] : values_)
      if (key == name) return value;
    return std::nullopt;
  }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
};

// The bounds are inclusive and come from the caller as int, so the narrowing cast cannot lose
// anything once ParseInteger has accepted the text.
int ParseCount(const std::string& text, const char* what, int low, int high) {
  const auto value = ParseInteger(text, low, high);
  if (!value) throw UsageError{std::string(what) + " is a number from " + std::to_string(low) + " to " + std::to_string(high)};
  return static_cast<int>(*value);
}

// Expects the arguments after the word "appointment". Text lengths are not looked at here;
// PimAddCommand checks them once the item is complete.
PimItem AppointmentFrom(Arguments args) {
  if (args.size() < 3) throw UsageError{"add appointment takes SUBJECT START END"};
  PimItem item;
  item.kind = ItemKind::kAppointment;
  item.subject = ce::Utf8ToWide(args[0]);
  item.start = ParseLocalTime(args[1]);
  item.end = ParseLocalTime(args[2]);
  // Equal times pass, so an appointment without duration is allowed.
  if (item.end < item.start) throw UsageError{"the end comes before the start"};
  const Options options(args.subspan(3), {"--all-day"}, {"--location", "--every", "--interval", "--until", "--count"});
  item.all_day = options.Has("--all-day");
  item.location = ce::Utf8ToWide(options.Get("--location").value_or(""));
  // Without --every the recurrence keeps its default, and the options that depend on it are
  // refused further down instead of being ignored.
  if (const auto every = options.Get("--every")) {
    const std::pair<std::string_view, RecurrenceUnit> units[] = {
        {"day", RecurrenceUnit::kDay}, {"week", RecurrenceUnit::kWeek},
        {"month", RecurrenceUnit::kMonth}, {"year", RecurrenceUnit::kYear}};
    const auto unit = std::find_if(std::begin(units), std::end(units), [&](const auto& u) { return u.first == *every; });
    if (unit == std::end(units)) throw UsageError{"--every takes day, week, month or year"};
    item.recurrence.unit = unit->second;
    if (const auto interval = options.Get("--interval")) item.recurrence.interval = ParseCount(*interval, "--interval", 1, 999);
    // This test precedes both assignments, so the rule never gets two ends from the command line.
    // With neither option, until and count keep their defaults.
    if (options.Has("--until") && options.Has("--count")) throw UsageError{"--until and --count exclude each other"};
    if (const auto until = options.Get("--until")) item.recurrence.until = ParseLocalTime(*until);
    if (const auto count = options.Get("--count")) item.recurrence.count = ParseCount(*count, "--count", 1, 100000);
  } else if (options.Has("--interval") || options.Has("--until") || options.Has("--count")) {
    throw UsageError{"--interval, --until and --count go with --every"};
  }
  return item;
}

// The caller must pass at least the subject. Start and due are optional and, unlike an
// appointment's times, are not compared with each other.
PimItem TaskFrom(Arguments args) {
  PimItem item;
  item.kind = ItemKind::kTask;
  item.subject = ce::Utf8ToWide(args[0]);
  const Options options(args.subspan(1), {"--high", "--complete"}, {"--start", "--due"});
  if (const auto start = options.Get("--start")) item.task_start = ParseLocalTime(*start);
  if (const auto due = options.Get("--due")) item.due = ParseLocalTime(*due);
  item.importance = options.Has("--high") ? 2 : 1;
  item.complete = options.Has("--complete");
  return item;
}

// The picture travels beside the item because the store takes its bytes through SetPicture, under
// an OID that exists only after the insert. The vector is left untouched when --picture is absent.
PimItem ContactFrom(Arguments args, std::vector<std::uint8_t>& picture) {
  PimItem item;
  item.kind = ItemKind::kContact;
  item.file_as = ce::Utf8ToWide(args[0]);
  const Options options(args.subspan(1), {}, {"--mobile", "--work", "--home", "--picture"});
  item.mobile = ce::Utf8ToWide(options.Get("--mobile").value_or(""));
  item.work = ce::Utf8ToWide(options.Get("--work").value_or(""));
  item.home = ce::Utf8ToWide(options.Get("--home").value_or(""));
  if (const auto file = options.Get("--picture")) picture = ReadPicture(*file);
  return item;
}

// The size counts UTF-16 units, so a character outside the basic plane, such as an emoji, uses
// two. Text of exactly the limit passes.
void CheckText(const std::u16string& text) {
  if (text.size() > ce::pim::kMaxTextChars) throw UsageError{"a text is longer than 4096 characters"};
}

// Sets one field; false when the item's kind has no such field.
bool SetField(PimItem& item, std::string_view field, const std::string& value, std::optional<std::vector<std::uint8_t>>& picture) {
  const std::u16string text = ce::Utf8ToWide(value);
  switch (item.kind) {
    case ItemKind::kAppointment:
      if (field == "subject") item.subject = text;
      else if (field == "location") item.location = text;
      else if (field == "start") item.start = ParseLocalTime(value);
      else if (field == "end") item.end = ParseLocalTime(value);
      else if (field == "all-day") item.all_day = ParseFlag(value);
      else return false;
      // The check follows each single change, so moving an appointment takes the right order. To
      // shift 09:00-10:00 to 14:00-15:00, set the end first; setting the start to 14:00 while the
      // end is still 10:00 is refused.
      if (item.end < item.start) throw UsageError{"the end would come before the start"};
      return true;
    case ItemKind::kTask:
      if (field == "subject") item.subject = text;
      else if (field == "start") item.task_start = ParseOptionalDate(value);
      else if (field == "due") item.due = ParseOptionalDate(value);
      else if (field == "complete") item.complete = ParseFlag(value);
      else if (field == "importance") item.importance = ParseImportance(value);
      else return false;
      return true;
    case ItemKind::kContact:
      if (field == "name") item.file_as = text;
      else if (field == "first") item.first_name = text;
      else if (field == "last") item.last_name = text;
      else if (field == "mobile") item.mobile = text;
      else if (field == "work") item.work = text;
      else if (field == "home") item.home = text;
      else if (field == "picture") picture = value == "none" ? std::vector<std::uint8_t>() : ReadPicture(value);
      else return false;
      return true;
  }
  return false;
}

const char* kFieldsHelp =
    "appointment: subject location start end all-day; task: subject start due (or none) complete importance; "
    "contact: name first last mobile work home picture (a host file, or none)";

// std::quoted puts a backslash before quotes and backslashes inside the text, so a subject say
// "hi" prints as "say \"hi\"" and its end stays recognisable.
std::string Quoted(const std::u16string& text) {
  std::ostringstream out;
  out << std::quoted(ce::WideToUtf8(text));
  return out.str();
}

// Writes one line per item: OID, kind, then name=value fields separated by tabs. It needs the open
// store as well as the item, because a picture's size is known only by loading the picture.
void PrintItem(const PimItem& item, PimDatabase& db, std::ostream& out) {
  out << FormatOid(item.oid) << '\t' << ce::pim::KindName(item.kind);
  const auto date = [](const std::optional<double>& value) { return value ? FormatLocalTime(*value) : "none"; };
  switch (item.kind) {
    case ItemKind::kAppointment: {
      out << "\tsubject=" << Quoted(item.subject) << "\tstart=" << FormatLocalTime(item.start)
          << "\tend=" << FormatLocalTime(item.end) << "\tall-day=" << (item.all_day ? "yes" : "no")
          << "\tlocation=" << Quoted(item.location);
      // Indexed by the numeric value of RecurrenceUnit, so the order of these words must follow
      // that enumeration. A weekly rule with interval 2 prints as every=week/2.
      static const char* const kUnits[] = {"none", "day", "week", "month", "year"};
      const auto& rule = item.recurrence;
      out << "\tevery=" << kUnits[static_cast<int>(rule.unit)];
      if (rule.recurring()) {
        out << "/" << rule.interval;
        if (rule.until) out << "\tuntil=" << FormatLocalTime(*rule.until);
        if (rule.count > 0) out << "\tcount=" << rule.count;
      }
      break;
    }
    case ItemKind::kTask:
      static const char* const kImportance[] = {"low", "normal", "high"};
      out << "\tsubject=" << Quoted(item.subject) << "\tstart=" << date(item.task_start) << "\tdue=" << date(item.due)
          << "\tcomplete=" << (item.complete ? "yes" : "no") << "\timportance=" << kImportance[item.importance];
      break;
    case ItemKind::kContact: {
      out << "\tname=" << Quoted(item.file_as) << "\tfirst=" << Quoted(item.first_name)
          << "\tlast=" << Quoted(item.last_name) << "\tmobile=" << Quoted(item.mobile)
          << "\twork=" << Quoted(item.work) << "\thome=" << Quoted(item.home) << "\tpicture=";
      // The store is asked only when the item claims a picture. If the load still yields nothing,
      // the line says "none" as well.
      const auto picture = item.has_picture ? db.LoadPicture(item.oid) : std::nullopt;
      if (picture)
        out << picture->size() << " bytes";
      else
        out << "none";
      break;
    }
  }
  out << '\n';
}

}  // namespace

// For the case where WithPimStore returns no value at all. A returned false or 0 means that the
// store was open and the operation itself did not succeed, which the commands report differently.
int StoreUnavailable(Console& console) {
  console.err << "cectl: the device's pim.db cannot be opened as a PIM store\n";
  return kExitFailed;
}

namespace {

// Runs the body and passes its exit code through. Other exception types are not caught here and
// travel on to the caller.
template <class F>
int Guarded(Console& console, F&& body) {
  try {
    return body();
  } catch (const UsageError& error) {
    console.err << "cectl: " << error.text << '\n';
    return kExitUsage;
  }
}

// Zero is outside the range because PimAddCommand reads an OID of 0 from Insert as failure.
std::optional<DWORD> ParseOid(const std::string& text) {
  const auto oid = ParseInteger(text, 1, 0xFFFFFFFF);
  if (!oid) return std::nullopt;
  return static_cast<DWORD>(*oid);
}

}  // namespace

int PimAddCommand(Arguments args, Console& console) {
  return Guarded(console, [&] {
    const auto kind = ce::pim::KindFromName(args[0]);
    if (!kind) throw UsageError{"add takes appointment, task or contact"};
    std::vector<std::uint8_t> picture;
    const Arguments rest = args.subspan(1);
    PimItem item = *kind == ItemKind::kAppointment ? AppointmentFrom(rest)
                   : *kind == ItemKind::kTask      ? TaskFrom(rest)
                                                   : ContactFrom(rest, picture);
    // Runs before the store is opened. Fields that the chosen kind does not use are empty and
    // pass. First and last name are absent because add has no option that fills them.
    for (const auto* text : {&item.subject, &item.location, &item.file_as, &item.mobile, &item.work, &item.home})
      CheckText(*text);
    // The result has three meanings: empty when the store could not be opened, 0 when the item was
    // not stored, otherwise the new OID. The insert must come first, since SetPicture needs the
    // OID it returns.
    const auto oid = WithPimStore([&](PimDatabase& db) -> DWORD {
      const DWORD stored = db.Insert(item);
      if (stored && !picture.empty() && !db.SetPicture(stored, picture)) {
        db.Delete(stored);  // nothing half-made stays
        return 0;
      }
      return stored;
    });
    if (!oid) return StoreUnavailable(console);
    if (*oid == 0) {
      console.err << "cectl: the item could not be stored\n";
      return kExitFailed;
    }
    console.out << FormatOid(*oid) << '\n';
    return kExitOk;
  });
}

int PimSetCommand(Arguments args, Console& console) {
  return Guarded(console, [&]() -> int {
    const auto oid = ParseOid(args[0]);
    if (!oid) throw UsageError{args[0] + " is no OID"};
    // Set inside the callback to tell a missing item from a failed write, since the callback
    // returns false for both.
    std::optional<bool> found;
    const auto done = WithPimStore([&](PimDatabase& db) -> bool {
      auto item = db.Load(*oid);
      found = item.has_value();
      if (!item) return false;
      std::optional<std::vector<std::uint8_t>> picture;
      if (!SetField(*item, args[1], args[2], picture))
        throw UsageError{"a " + std::string(ce::pim::KindName(item->kind)) + " has no field " + args[1] + " (" +
                         kFieldsHelp + ")"};
      for (const auto* text : {&item->subject, &item->location, &item->file_as, &item->first_name, &item->last_name,
                               &item->mobile, &item->work, &item->home})
        CheckText(*text);
      // One call changes one field, so when that field is the picture the item has nothing new to
      // write and Update is skipped.
      return picture ? db.SetPicture(*oid, *picture) : db.Update(*item);
    });
    // The order of the tests matters: done must hold a value before it is dereferenced, and a
    // missing item must be reported before the general failure.
    if (!done) return StoreUnavailable(console);
    if (!found.value_or(false)) {
      console.err << "cectl: no such item " << FormatOid(*oid) << '\n';
      return kExitNoWindow;
    }
    if (!*done) {
      console.err << "cectl: the item could not be stored\n";
      return kExitFailed;
    }
    return kExitOk;
  });
}

// Needs no Guarded, because ParseOid reports bad text by an empty result and nothing here throws
// UsageError.
int PimDelCommand(Arguments args, Console& console) {
  const auto oid = ParseOid(args[0]);
  if (!oid) {
    console.err << "cectl: " << args[0] << " is no OID\n";
    return kExitUsage;
  }
  const auto deleted = WithPimStore([&](PimDatabase& db) { return db.Delete(*oid); });
  if (!deleted) return StoreUnavailable(console);
  if (!*deleted) {
    console.err << "cectl: no such item " << FormatOid(*oid) << '\n';
    return kExitNoWindow;
  }
  return kExitOk;
}

int PimListCommand(Arguments args, Console& console) {
  std::optional<ItemKind> kind;
  if (!args.empty()) {
    std::string name = args[0];
    // Takes one trailing "s" off, so "tasks" and "task" both name the kind.
    if (name.ends_with('s')) name.pop_back();
    kind = ce::pim::KindFromName(name);
    if (!kind) {
      console.err << "cectl: list takes appointments, tasks or contacts\n";
      return kExitUsage;
    }
  }
  // Printing happens inside the callback because PrintItem loads pictures from the open store. The
  // constant true only shows that the store was opened, so an empty store prints nothing and still
  // succeeds.
  const auto listed = WithPimStore([&](PimDatabase& db) {
    for (const auto& item : kind ? db.LoadKind(*kind) : db.LoadAll()) PrintItem(item, db, console.out);
    return true;
  });
  return listed ? kExitOk : StoreUnavailable(console);
}

int PimClearCommand(Arguments, Console& console) {
  // The outer optional says whether the store was opened and the inner value whether the deletion
  // succeeded; each leads to its own return below.
  const auto cleared = WithPimStore([](PimDatabase& db) { return db.DeleteAll(); });
  if (!cleared) return StoreUnavailable(console);
  return *cleared ? kExitOk : kExitFailed;
}

}  // namespace cectl

namespace cectl {

int PimSessionsCommand(Arguments, Console& console) {
  // The sessions are returned out of the callback and printed after it ends. FormatOid serves here
  // just for its eight-digit hexadecimal form.
  const auto sessions = ce::pim::WithPimStore([](PimDatabase& db) { return db.Sessions(); });
  if (!sessions) return StoreUnavailable(console);
  for (const auto& session : *sessions)
    console.out << FormatOid(session.window) << "\tpid=" << session.process << "\tcalendar=" << session.calendar_mode
                << "\ttasks=" << session.task_mode << '\n';
  return kExitOk;
}

}  // namespace cectl
