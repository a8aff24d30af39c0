// The imaging factory class: CoCreateInstance(CLSID_ImagingFactory) makes one per call.
#pragma once

#include "ce/com.h"

namespace ce::imaging {

// The class table's entry for CLSID_ImagingFactory.
HRESULT CreateImagingFactory(IUnknown* outer, REFIID riid, void** object);

}  // namespace ce::imaging
