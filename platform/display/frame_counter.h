// The device-wide count of frames the full-screen displays have presented, kept in the run folder
// (<device>/run/display_frames, one 64-bit counter in shared memory) so that every process of the
// device adds to the same count and tools can read it.
#pragma once

#include <cstdint>

namespace ce::display {

void CountPresentedFrame();
std::uint64_t PresentedFrameCount();

}  // namespace ce::display
