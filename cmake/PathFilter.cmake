# morvix_filter_below(LIST_VAR BASE INCLUDE|EXCLUDE REGEX): filters a list of absolute paths by the
# part of each below BASE, written with a leading "/" ("/kernel/tests/x.cpp"). Folders above the
# source tree never count, so a checkout that sits under a folder named "tests" builds the same.
function(morvix_filter_below list_var base mode regex)
  set(kept "")
  foreach(path IN LISTS ${list_var})
    file(RELATIVE_PATH below ${base} ${path})
    string(REGEX MATCH "${regex}" hit "/${below}")
    if((mode STREQUAL "INCLUDE" AND hit) OR (mode STREQUAL "EXCLUDE" AND NOT hit))
      list(APPEND kept ${path})
    endif()
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()
