include(GoogleTest)

# morvix_test(NAME [NO_MAIN] SOURCES... [LIBS libs...] [LABELS labels...])
# One GoogleTest executable; every TEST in it becomes a CTest case. NO_MAIN: a library in LIBS
# brings main() (the platform's tests make their temporary device there).
function(morvix_test name)
  cmake_parse_arguments(T "NO_MAIN" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()

# morvix_benchmark(NAME SOURCES... [LIBS libs...]): built with the release preset only.
function(morvix_benchmark name)
  if(NOT MORVIX_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
