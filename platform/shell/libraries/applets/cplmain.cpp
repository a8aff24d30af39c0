// "cplmain.cpl": the device's main settings applets.
#include "stand_in_applet.h"

namespace {

constexpr StandInApplet kApplets[] = {
    {u"Backlight", u"Backlight settings of this device.", 101},
    {u"Power", u"Battery and power settings of this device.", 102},
    {u"Sounds & Notifications", u"Sound and notification settings of this device.", 103},
};

}  // namespace

const std::span<const StandInApplet> kLibraryApplets = kApplets;
