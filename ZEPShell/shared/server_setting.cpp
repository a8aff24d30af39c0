/*
 * Reads a server name from the settings and gives the caller's fallback unless its characters pass
 * a check.
 */
#include "shared/server_setting.h"

#include "foundation/registry/registry.h"
#include "shared/settings_keys.h"

std::u16string ReadServerSetting(const char16_t* value, const char16_t* fallback) {
  CRegistry key;
  std::u16string server;
  if (key.Open(kSettingsKey, false)) key.ReadString(value, server);
  const bool usable = !server.empty() && server.front() != u':' &&
                      server.find_first_not_of(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:") ==
                          std::u16string::npos;
  return usable ? server : std::u16string(fallback);
}
