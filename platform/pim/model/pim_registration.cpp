// The Pocket Outlook application joins the platform's class table when the library loads.
#include "kernel/com/com_class_table.h"
#include "pim/model/pim_application.h"

namespace {

const bool registered = [] {
  ce::RegisterComClass(CLSID_Application, &ce::pim::PimApplication::CreateInstance);
  return true;
}();

}  // namespace
