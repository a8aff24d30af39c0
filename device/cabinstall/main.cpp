// cabinstall PACKAGE | cabinstall --uninstall PACKAGE
// Installs the package folder that the build makes (build/<preset>/package) onto the device named
// by CE_DEVICE, or removes it again. Exit code: 0 done, 1 some files failed, 2 cancelled by the
// setup library, 3 failed.
#include <cstdio>
#include <string>
#include <string_view>

#include "installer.h"

int main(int argc, char** argv) {
  const bool uninstall = argc == 3 && std::string_view(argv[1]) == "--uninstall";
  if (argc != 2 && !uninstall) {
    std::fprintf(stderr, "usage: cabinstall [--uninstall] PACKAGE\n");
    return 3;
  }
  std::string error;
  const auto package = cabinstall::ReadPackage(argv[argc - 1], error);
  if (!package) {
    std::fprintf(stderr, "cabinstall: %s\n", error.c_str());
    return 3;
  }
  const auto outcome = uninstall ? cabinstall::Uninstall(*package) : cabinstall::Install(*package);
  switch (outcome) {
    case cabinstall::Outcome::kDone:
      break;
    case cabinstall::Outcome::kSomeFilesFailed:
      std::fprintf(stderr, "cabinstall: some files could not be installed\n");
      break;
    case cabinstall::Outcome::kCancelled:
      std::fprintf(stderr, "cabinstall: cancelled by the package's setup\n");
      break;
    case cabinstall::Outcome::kFailed:
      std::fprintf(stderr, uninstall ? "cabinstall: the package is not installed\n"
                                     : "cabinstall: the package's setup library cannot be loaded\n");
      break;
  }
  return static_cast<int>(outcome);
}
