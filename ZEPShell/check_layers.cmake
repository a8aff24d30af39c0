# Run as a test (cmake -DROOT=<source root> -P check_layers.cmake): each of ZEPShell's layers
# includes only itself and the layers below it, ZEPSky includes only what it shares with ZEPShell,
# and no library needs the linker to go round a cycle.
#   shared  <- engine <- info, items <- program
set(failures "")

# Every `#include "<top>/...` of the files under `folder` whose top folder matches `forbidden`;
# files whose path matches the optional third argument are left out.
function(check_includes folder forbidden)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  if(ARGC GREATER 2)
    list(FILTER files EXCLUDE REGEX "${ARGV2}")
  endif()
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^#include +\"(${forbidden})/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel ${ROOT} ${file})
      list(APPEND failures "${rel}: ${line}")
    endforeach()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

check_includes(ZEPShell/shared "engine|info|items|program|dialogs")
check_includes(ZEPShell/engine "info|items|program|dialogs")
check_includes(ZEPShell/info "program")
check_includes(ZEPShell/items "program")
# ZEPSky's tests and probes stand in for the desktop and may use its weather store.
check_includes(ZEPSky "engine|info|items|program|dialogs" "/(tests|e2e)/")

file(GLOB_RECURSE lists ${ROOT}/*/CMakeLists.txt ${ROOT}/CMakeLists.txt ${ROOT}/cmake/*.cmake)
foreach(list_file ${lists})
  file(STRINGS ${list_file} lines REGEX "LINK_INTERFACE_MULTIPLICITY")
  if(lines)
    file(RELATIVE_PATH rel ${ROOT} ${list_file})
    list(APPEND failures "${rel}: LINK_INTERFACE_MULTIPLICITY")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Layers reached upward:\n  ${text}")
endif()
