// The media player's variables: what the player publishes under HKEY_CURRENT_USER
// "System\State\MediaPlayer".
#include <string>

#include <regext.h>
#include <windows.h>

#include "info/text/variables/value_formats.h"
#include "info/text/variables/variable_values.h"

namespace {

constexpr char16_t kMediaKey[] = u"System\\State\\MediaPlayer";
constexpr char16_t kAlbumArtist[] = u"WM/AlbumArtist";
constexpr char16_t kTitle[] = u"Title";
constexpr char16_t kAlbumTitle[] = u"Wm/AlbumTitle";
constexpr char16_t kOriginalArtist[] = u"WM/OriginalArtist";
constexpr DWORD kMillisecondsPerSecond = 1000;

template <const char16_t* Value>
std::u16string MediaText(std::u16string_view) {
  return ReadStateText(HKEY_CURRENT_USER, kMediaKey, Value);
}

std::u16string Elapsed(std::u16string_view) {
  DWORD milliseconds = 0;
  if (FAILED(RegistryGetDWORD(HKEY_CURRENT_USER, kMediaKey, u"Elapsed", &milliseconds))) milliseconds = 0;
  return DecimalText(milliseconds / kMillisecondsPerSecond) + u" seconds";
}

}  // namespace

void AddMediaValues(VariableValueReaders& readers) {
  readers[32] = MediaText<kAlbumArtist>;     // %AlbumArtist%
  readers[33] = MediaText<kTitle>;           // %TrackTitle%
  readers[34] = MediaText<kAlbumTitle>;      // %AlbumTitle%
  readers[35] = MediaText<kOriginalArtist>;  // %TrackArtist%
  readers[36] = Elapsed;                     // %TrackElapsed%
}
