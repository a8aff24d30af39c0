// The window messages the program registers by name: requests of other programs and of a second
// instance to the main window.
#pragma once

#include <windows.h>

inline constexpr const char16_t* kCommandLineMessageName = u"ZEP_CommandLine";
inline constexpr const char16_t* kReloadConfigMessageName = u"ZEP_ReloadConfig";
inline constexpr const char16_t* kReorientMessageName = u"ZEP_Reorient";
inline constexpr const char16_t* kPageMenuMessageName = u"ZEP_PageMenu";
inline constexpr const char16_t* kAuthorMenuMessageName = u"ZEP_AuthorMenu";
inline constexpr const char16_t* kQuitMessageName = u"ZEP_Quit";
inline constexpr const char16_t* kWeatherFinishMessageName = u"ZEP_Weather_Finish";

struct RegisteredMessages {
  UINT commandLine;
  UINT reloadConfig;
  UINT reorient;
  UINT pageMenu;
  UINT authorMenu;
  UINT quit;
  UINT weatherFinish;
};

// Registered once, in the order above, on first use.
const RegisteredMessages& GetRegisteredMessages();
