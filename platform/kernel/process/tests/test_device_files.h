// Installs the test helpers into the test device: libce as "\Windows\coredll.dll", the child
// program as "\Windows\child.exe" and the test libraries. Once per test program.
#pragma once

namespace ce::testing {

void InstallProcessTestFiles();

}  // namespace ce::testing
