# The package explorer: builder state, element records, package search and package tree.
target_sources(vlipos_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loadelementsquery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packagebuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packagebuilderdata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packageelemdata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packagerequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packagesearchxml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packagetreexml.cpp)

vl_add_test(vlipos_packages_test LABELS web POSTGRES
  SOURCES packages/packagebuilder_test.cpp
  LIBS vlipos_testing)
target_compile_definitions(vlipos_packages_test PRIVATE VL_UTILITIES_LIBRARY="$<TARGET_FILE:VlUtilities>")
add_dependencies(vlipos_packages_test VlUtilities)

vl_add_benchmark(packages_benchmark
  SOURCES packages/packages_benchmark.cpp ${CMAKE_SOURCE_DIR}/platform/testing/testenvironment.cpp
  LIBS vlipos_testing)
vl_benchmark_row(packages_benchmark fullPackageDataBeside/SQLite GOAL "project < 1 s" LABEL "full package data, 10,000 requirements, SQLite")
vl_benchmark_row(packages_benchmark fullPackageDataBeside/PostgreSQL GOAL "project < 1 s" LABEL "full package data, 10,000 requirements, PostgreSQL")
