/*
 * Loads a control-panel library and talks to it through its single entry function, in the order
 * the protocol asks for. The constructor and destructor pair CPL_INIT with CPL_EXIT, both left out
 * for the listed libraries, and the count and inquiry calls belong between them. A null entry
 * pointer marks a failed load, and each later call checks it first.
 */
#include "foundation/launch/applet_library.h"

#include <array>
#include <string>

#include "foundation/handles/gdi_handles.h"

namespace {

constexpr std::array<std::u16string_view, 3> kAppletsWithoutInitAndExit{
    u"\\windows\\cgrcpl.cpl", u"\\windows\\cellbroadcast.cpl", u"\\windows\\GPSSettings.cpl"};

// The lengths go along because a view need not end in a terminator.
bool SameText(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                       static_cast<int>(b.size())) == CSTR_EQUAL;
}

template <std::size_t N>
void Terminate(WCHAR (&field)[N]) {
  field[N - 1] = 0;
}

}  // namespace

bool IsAppletWithoutInitAndExit(std::u16string_view library) {
  for (const std::u16string_view excepted : kAppletsWithoutInitAndExit) {
    if (SameText(library, excepted)) return true;
  }
  return false;
}

bool IsCredentialApplet(std::u16string_view library) { return SameText(library, kCredentialApplet); }

AppletLibrary::AppletLibrary(std::u16string_view library) : excepted_(IsAppletWithoutInitAndExit(library)) {
  const std::u16string path(library);
  module_.reset(LoadLibrary(path.c_str()));
  if (!module_) return;
  entry_ = reinterpret_cast<APPLET_PROC>(GetProcAddress(module_.get(), kCplAppletEntry));
  if (!entry_) {
    // Without the entry the module is of no use, so it is freed at once.
    module_.reset();
    return;
  }
  if (!excepted_) entry_(nullptr, CPL_INIT, 0, 0);
}

AppletLibrary::~AppletLibrary() {
  // The body runs before module_ is destroyed, so the library is still loaded for this call.
  if (entry_ && !excepted_) entry_(nullptr, CPL_EXIT, 0, 0);
}

int AppletLibrary::Count() const { return entry_ ? static_cast<int>(entry_(nullptr, CPL_GETCOUNT, 0, 0)) : 0; }

std::optional<NEWCPLINFO> AppletLibrary::Inquire(int index) const {
  if (!entry_) return std::nullopt;
  NEWCPLINFO info{};
  info.dwSize = sizeof(NEWCPLINFO);
  const LONG answer = entry_(nullptr, CPL_NEWINQUIRE, index, reinterpret_cast<LPARAM>(&info));
  if (answer == -1 || info.dwSize != sizeof(NEWCPLINFO)) {
    // A library may have filled in an icon before refusing; the caller gets no record, so the icon
    // is destroyed here.
    foundation::UniqueIcon refused(info.hIcon);
    return std::nullopt;
  }
  Terminate(info.szName);
  Terminate(info.szInfo);
  Terminate(info.szHelpFile);
  return info;
}
