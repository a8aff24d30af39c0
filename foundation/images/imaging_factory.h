// The process-wide imaging factory, shared through a use count: the program acquires it once at
// start and releases it at shutdown, so that every load in between only counts it up and down.
// The count is not locked: a thread other than the program's main one may take it only while the
// program keeps the count above 0.
#pragma once

#include <imaging.h>

// Creates the factory when no one uses it (the count stays 0 when that fails), else counts one
// more user. True when the factory exists afterwards.
bool AcquireImagingFactory();
// Counts one user less; the last one releases the factory.
void ReleaseImagingFactory();
// The shared factory while someone has acquired it; null otherwise.
IImagingFactory* GetImagingFactory();
// A decoded image of the stream, or null (also when the factory cannot be created).
IImage* ImageFromStream(IStream* stream);

// Holds one use of the factory for a scope.
class ImagingFactoryUse {
 public:
  ImagingFactoryUse() : acquired_(AcquireImagingFactory()) {}
  ~ImagingFactoryUse() {
    if (acquired_) ReleaseImagingFactory();
  }
  ImagingFactoryUse(const ImagingFactoryUse&) = delete;
  ImagingFactoryUse& operator=(const ImagingFactoryUse&) = delete;
  IImagingFactory* get() const { return acquired_ ? GetImagingFactory() : nullptr; }

 private:
  bool acquired_;
};
