#include "kernel/time/locale_en_us.h"

namespace ce::en_us {

bool IsSupportedLocale(LCID locale) {
  // The sort order bits above the language id do not change the formats.
  const LCID language = locale & 0xFFFF;
  return language == LOCALE_NEUTRAL || language == LOCALE_USER_DEFAULT ||
         language == LOCALE_SYSTEM_DEFAULT || language == 0x0009 || language == 0x0409;
}

}  // namespace ce::en_us
