# Helpers shared by every target of the project.

# vl_add_test(<name> LABELS <label>... SOURCES <src>... [LIBS <lib>...] [GUI])
# A GoogleTest program beside the code it tests. GUI tests get a QApplication
# (offscreen under ctest), others a QCoreApplication. Every test process runs
# on its own temporary registry and home folders (see platform/testing).
function(vl_add_test name)
  cmake_parse_arguments(T "GUI" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE vl_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE vl_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# vl_add_benchmark(<name> SOURCES <src>... [LIBS <lib>...])
# A Google Benchmark program; built with everything, run by hand (not by ctest).
function(vl_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
endfunction()
