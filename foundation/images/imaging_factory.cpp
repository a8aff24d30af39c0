/*
 * Keeps one COM imaging factory alive for as long as its use count is above 0. Creation needs COM
 * initialised on the calling thread.
 */
#include "foundation/images/imaging_factory.h"

namespace {

IImagingFactory* g_factory = nullptr;
int g_factoryUsers = 0;

bool Failed(HRESULT result) { return result < 0; }

}  // namespace

bool AcquireImagingFactory() {
  if (g_factoryUsers > 0) {
    ++g_factoryUsers;
    return true;
  }
  void* created = nullptr;
  if (Failed(CoCreateInstance(CLSID_ImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IImagingFactory, &created)) ||
      !created)
    return false;
  // Pointer and count are set only after success, so a failed attempt can be repeated.
  g_factory = static_cast<IImagingFactory*>(created);
  g_factoryUsers = 1;
  return true;
}

void ReleaseImagingFactory() {
  if (g_factoryUsers <= 0) return;
  if (--g_factoryUsers == 0) {
    g_factory->Release();
    g_factory = nullptr;
  }
}

IImagingFactory* GetImagingFactory() { return g_factoryUsers > 0 ? g_factory : nullptr; }

IImage* ImageFromStream(IStream* stream) {
  // Holds the factory through the decode; if nobody else uses it, it is created here and released
  // on return.
  const ImagingFactoryUse factory;
  if (!factory.get() || !stream) return nullptr;
  IImage* image = nullptr;
  if (Failed(factory.get()->CreateImageFromStream(stream, &image))) return nullptr;
  return image;
}
