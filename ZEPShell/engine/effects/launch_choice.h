// Whether a launch shows the zoom: the launcher's own choice, unless the settings' "Override
// launch animations" is on, in which case "Show launch animations" decides for every launcher.
#pragma once

bool ZoomOnLaunch(bool ownChoice);
