// What the launcher items' tests share: a folder container at a chosen place on the screen whose
// host records the scripts its items run and the holds they hand to the page.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "engine/items/tests/recording_host.h"

namespace launcher_tests {

using item_tests::ScriptRun;
using Folder = item_tests::RecordingFolder;

}  // namespace launcher_tests
