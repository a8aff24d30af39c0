// "bthpanel.cpl": the Bluetooth settings applet.
#include "stand_in_applet.h"

namespace {

constexpr StandInApplet kApplets[] = {
    {u"Bluetooth", u"Bluetooth settings of this device.", 101},
};

}  // namespace

const std::span<const StandInApplet> kLibraryApplets = kApplets;
