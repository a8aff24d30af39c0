/*
 * Calls functions exported by a library that is loaded at run time, and turns to Pocket Outlook
 * when that cannot be done. Each operation hands CallInformant an export name and a lambda;
 * CallInformant loads the library, looks up the export and runs the lambda, which converts a date
 * where there is one and makes the call. A single false stands for failure at whichever step and
 * leads to the matching Pim function.
 */
#include "info/pim/informant_link.h"

#include <optional>
#include <string>

#include "foundation/dates/current_time.h"
#include "info/pim/pim_item_actions.h"
#include "info/pim/pim_link_support.h"

namespace {

inline constexpr char16_t kKey[] = u"Software\\WebIS\\PocketInformant";
inline constexpr char16_t kValue[] = u"PIToolsLoc";
inline constexpr char16_t kLibraryName[] = u"PITools.dll";
inline constexpr int kAppointmentMinutes = 60;

template <class Function>
Function FindExport(const foundation::UniqueModule& library, const char16_t* name) {
  // The cast is unchecked: Function must match the export's real signature. A missing export gives
  // null.
  return reinterpret_cast<Function>(GetProcAddress(library.get(), name));
}

// The date in Pocket Outlook's form; nothing without Pocket Outlook.
std::optional<double> ToVariant(double date) {
  double converted = 0;
  if (!PimSystemTimeToVariant(date, &converted)) return std::nullopt;
  return converted;
}

// Calls the export with the arguments made by `call` when the library, the export and the date
// conversion are all there; false otherwise. The library is freed on every road.
template <class Function, class Call>
bool CallInformant(const char16_t* name, Call&& call) {
  // Held until this function returns, because the export's code may be unmapped once the library
  // is freed.
  const foundation::UniqueModule library = LoadInformantTools();
  if (!library) return false;
  const auto function = FindExport<Function>(library, name);
  return function && call(function);
}

}  // namespace

foundation::UniqueModule LoadInformantTools() {
  std::u16string path = ReadProgramPath(HKEY_CURRENT_USER, kKey, kValue);
  // A bare file name leaves the place to LoadLibrary's search order.
  if (path.empty()) path = kLibraryName;
  return foundation::UniqueModule(LoadLibrary(path.c_str()));
}

void InformantDisplayAppointment(std::int32_t oid, double date) {
  const bool called = CallInformant<InformantDisplayAppointmentFn>(kInformantDisplayAppointment, [&](auto function) {
    const std::optional<double> converted = ToVariant(date);
    // Leaves before the export is called, so the fallback cannot show the appointment a second
    // time.
    if (!converted) return false;
    function(oid, *converted, 0, 1, 0);
    return true;
  });
  if (!called) PimDisplayAppointment(oid);
}

void InformantDisplayTask(std::int32_t oid) {
  const bool called = CallInformant<InformantDisplayTaskFn>(kInformantDisplayTask, [&](auto function) {
    function(oid, 0, 1, 0);
    return true;
  });
  if (!called) PimDisplayTask(oid);
}

void InformantNewAppointment(double* start) {
  // The rounded hour goes into a local, so the fallback gets the caller's pointer and value as
  // they came, null included.
  const double from = NextFullHour(start ? *start : CurrentDateTime());
  const bool called = CallInformant<InformantCreateAppointmentFn>(kInformantCreateAppointment, [&](auto function) {
    const std::optional<double> converted = ToVariant(from);
    if (!converted) return false;
    function(*converted, kAppointmentMinutes, u"", 1, 0);
    return true;
  });
  if (!called) PimNewAppointment(start);
}

void InformantNewTask(double* date) {
  const double when = date ? *date : CurrentDateTime();
  const bool called = CallInformant<InformantCreateTaskFn>(kInformantCreateTask, [&](auto function) {
    const std::optional<double> converted = ToVariant(when);
    if (!converted) return false;
    function(*converted, u"", 1, 0);
    return true;
  });
  if (!called) PimNewTask(date);
}
