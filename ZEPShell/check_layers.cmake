# Run as a test (cmake -DROOT=<source root> -P check_layers.cmake): each of ZEPShell's layers
# includes only itself and the layers below it, ZEPSky includes only what it shares with ZEPShell,
# no library needs the linker to go round a cycle, an item reaches the pages and the event hub
# only through its host, and only the item type table asks which type an item is.
#   shared  <- engine <- info, items <- dialogs <- program
include(${ROOT}/cmake/PathFilter.cmake)
set(failures "")

# Every line matching `regex` of the files that follow it.
function(report_lines regex)
  foreach(file ${ARGN})
    file(STRINGS ${file} lines REGEX "${regex}")
    foreach(line ${lines})
      file(RELATIVE_PATH rel ${ROOT} ${file})
      list(APPEND failures "${rel}: ${line}")
    endforeach()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# Every `#include "<top>/...` of the files under `folder` whose top folder matches `forbidden`;
# files whose path matches the optional third argument are left out.
function(check_includes folder forbidden)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  if(ARGC GREATER 2)
    morvix_filter_below(files ${ROOT} EXCLUDE "${ARGV2}")
  endif()
  report_lines("^#include +\"(${forbidden})/" ${files})
  set(failures ${failures} PARENT_SCOPE)
endfunction()

check_includes(ZEPShell/shared "engine|info|items|program|dialogs")
check_includes(ZEPShell/engine "info|items|program|dialogs")
check_includes(ZEPShell/info "program|dialogs")
check_includes(ZEPShell/items "program|dialogs")
check_includes(ZEPShell/dialogs "program")
# ZEPSky's tests and probes stand in for the desktop and may use its weather store.
check_includes(ZEPSky "engine|info|items|program|dialogs" "/(tests|e2e)/")
# Items get the pages and the event hub from their host; their tests may set both up.
check_includes(ZEPShell/items "engine/(pages|events)" "/(tests|e2e)/")
check_includes(ZEPShell/info "engine/(pages|events)" "/(tests|e2e)/")

# What a type does is its row in the table: a comparison of a type id, or a switch on one, outside
# the table and the tests is a check the table should answer.
file(STRINGS ${ROOT}/ZEPShell/engine/items/item_type.h type_lines REGEX "^inline constexpr ItemType k")
set(type_names "")
foreach(line ${type_lines})
  string(REGEX REPLACE "^inline constexpr ItemType (k[A-Za-z0-9_]+) .*" "\\1" name "${line}")
  list(APPEND type_names ${name})
endforeach()
list(JOIN type_names "|" types)
if(NOT types)
  list(APPEND failures "ZEPShell/engine/items/item_type.h: no item type ids found")
endif()
set(other "(^|[^A-Za-z0-9_:])")
set(end "([^A-Za-z0-9_]|$)")
set(type_tests
    "typeId[ \t]*[!=]="
    "[!=]=[ \t]*[A-Za-z0-9_.>()*-]*typeId${end}"
    "switch[ \t]*\\([^)]*typeId"
    "${other}(${types})[ \t]*[!=]="
    "[!=]=[ \t]*(${types})${end}"
    "case[ \t]+(${types})[ \t]*:")
list(JOIN type_tests "|" type_test)
file(GLOB_RECURSE sources ${ROOT}/ZEPShell/*.cpp ${ROOT}/ZEPShell/*.h)
morvix_filter_below(sources ${ROOT} EXCLUDE "/(tests|e2e)/|/engine/items/item_factory\\.(h|cpp)$")
report_lines("${type_test}" ${sources})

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
  message(FATAL_ERROR "Layers reached upward or item types asked by id:\n  ${text}")
endif()
