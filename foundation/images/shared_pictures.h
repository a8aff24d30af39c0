// SharedPictures: pictures read from files once and shared by everyone who shows them. A page of
// many items naming the same few pictures holds one decoded copy of each; a picture is freed as
// soon as its last holder lets go. A file changed on disk (other size or write time) is decoded
// afresh, so a theme that replaces a picture under the same name shows the new one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "foundation/images/dib_image.h"

namespace SharedPictures {

using Picture = std::shared_ptr<const DibImage>;

// The picture of `path` at `scale`, decoded now or shared with the holders of an earlier call;
// null when the file is missing or cannot be decoded.
Picture Get(const std::u16string& path, double scale = 1.0);

// How many decoded pictures are held by someone.
std::size_t HeldCount();

// While one lives on the calling thread, Get looks at each file on disk once and takes the same
// answer for every later call naming it: loading a page whose items name the same few pictures
// asks the file system once per picture, not once per item. A file replaced meanwhile shows from
// the next load on. Scopes nest; the outermost one's answers hold until it ends.
class LookupScope {
 public:
  LookupScope();
  ~LookupScope();
  LookupScope(const LookupScope&) = delete;
  LookupScope& operator=(const LookupScope&) = delete;
};

}  // namespace SharedPictures
