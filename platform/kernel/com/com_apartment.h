// Whether the calling thread has entered COM (CoInitializeEx without its CoUninitialize yet).
#pragma once

namespace ce {

bool ComInitializedOnThread();

}  // namespace ce
