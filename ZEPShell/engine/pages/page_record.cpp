/*
 * Reads or writes a page's settings with one sequence of calls, where the serializer decides
 * whether a call fills a field or stores it. The order of the calls is therefore the file format,
 * and adding, dropping or moving one shifts the fields after it.
 */
#include "engine/pages/page_record.h"

#include "engine/serial/serializer.h"

namespace {

void SerializeIdList(ISerializer* s, StringList& ids) {
  std::int32_t count = static_cast<std::int32_t>(ids.size());
  s->SerializeInt(count);
  if (s->Reading()) {
    // A hostile count ends with the first id that is not there.
    for (std::int32_t i = 0; i < count && !s->Failed(); ++i) {
      std::u16string id;
      s->SerializeString(id);
      // Checked again after the read, so an id that failed part-way is not kept.
      if (!s->Failed()) ids.push_back(std::move(id));
    }
    return;
  }
  for (auto& id : ids) s->SerializeString(id);
}

}  // namespace

void PageRecord::Serialize(ISerializer* s) {
  s->SerializeString(wallpaperPath);
  s->SerializeInt(wallpaperKind);
  s->SerializeStringList(pluginNames);
  s->SerializeBool(showTaskbar);
  s->SerializeBool(lockItems);
  s->SerializeInt(wallpaperColor1);
  s->SerializeInt(wallpaperColor2);
  s->SerializeInt(dpadMode);
  std::uint8_t strokeTracking = 1;
  s->SerializeByte(strokeTracking);
  s->SerializeBool(softKeysShown);
  s->SerializeString(leftSoftKey);
  s->SerializeString(rightSoftKey);
  SerializeIdList(s, hiddenPinnedIds);
  s->SerializeBool(lockHardwareKeys);
  s->SerializeBool(hideMenu);
  s->SerializeBool(slideBetweenPages);
  s->SerializeBool(hideTabBar);
  s->SerializeString(previousPageName);
  s->SerializeString(nextPageName);
  s->SerializeInt(slideshowMinutes);
  // Only a reader corrects: a new record's 0 goes out as 0 and comes back as 10.
  if (s->Reading() && slideshowMinutes < 1) slideshowMinutes = kDefaultSlideshowMinutes;
}
