// The imaging factory joins the platform's class table when the library loads.
#include "ce/imaging.h"
#include "imaging/imaging_factory.h"
#include "kernel/com/com_class_table.h"

namespace {

const bool registered = [] {
  ce::RegisterComClass(CLSID_ImagingFactory, &ce::imaging::CreateImagingFactory);
  return true;
}();

}  // namespace
