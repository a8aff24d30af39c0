// ImageItem: what pages, docks and grids ask of an image widget: its name, which scripts and
// lookups find it by, the pictures a grid gives it, and whether taps pass through it to what lies
// beneath. The widget itself lives with the launcher items.
#pragma once

#include <string>

#include "engine/items/item.h"

class DibImage;

class ImageItem : public Item {
 public:
  virtual std::u16string GetName() const = 0;
  // Shows a copy of the picture in place of its own.
  virtual void SetImage(const DibImage& image) = 0;
  // Shows the picture of `path` (a file, or "oid://" and a contact's id); with `save` it keeps the
  // path as its source and its owner saves it.
  virtual void SetPath(const std::u16string& path, bool save) = 0;
  // "Send tap to object underneath": outside author mode the stylus passes through it.
  virtual bool PassesTaps() const = 0;
};

// The item as an image widget, or null.
inline ImageItem* AsImage(Item* item) { return dynamic_cast<ImageItem*>(item); }

// The image widget of that name (any case) the current page finds: the pinned ones shown on it
// first, then its own, docks' children too. Null without a page or such an image.
ImageItem* FindImageOnCurrentPage(const std::u16string& name);
