// One control-panel applet library, loaded to ask it about its applets and freed when it goes.
// The applets that every part of the system treats alike are named here: three libraries are
// never sent CPL_INIT or CPL_EXIT, and the credential library stands for one entry of its own.
#pragma once

#include <optional>
#include <string_view>

#include <cpl.h>
#include <windows.h>

#include "foundation/handles/unique_handle.h"

inline constexpr char16_t kCredentialApplet[] = u"\\windows\\credpswd.cpl";
inline constexpr char16_t kCredentialAppletName[] = u"HP Protect Tools";
inline constexpr char16_t kCredentialProgram[] = u"\\windows\\credstartup.exe";

// "\windows\cgrcpl.cpl", "\windows\cellbroadcast.cpl", "\windows\GPSSettings.cpl" in any case.
bool IsAppletWithoutInitAndExit(std::u16string_view library);
bool IsCredentialApplet(std::u16string_view library);

class AppletLibrary {
 public:
  // Loads the library and finds its "CPlApplet"; sends CPL_INIT unless the library is excepted.
  explicit AppletLibrary(std::u16string_view library);
  // Sends CPL_EXIT unless excepted, then frees the library.
  ~AppletLibrary();
  AppletLibrary(const AppletLibrary&) = delete;
  AppletLibrary& operator=(const AppletLibrary&) = delete;

  // Whether the library loaded and has the entry.
  bool loaded() const { return entry_ != nullptr; }
  int Count() const;
  // The applet's record (name terminated, icon owned by the caller), or nothing when the applet
  // refuses the inquiry or leaves a different record size.
  std::optional<NEWCPLINFO> Inquire(int index) const;

 private:
  foundation::UniqueModule module_;
  APPLET_PROC entry_ = nullptr;
  bool excepted_ = false;
};
