# The package explorer: builder state, element records, package search and package tree.
target_sources(vlipos_core PRIVATE
  packages/loadelementsquery.cpp
  packages/packagebuilder.cpp
  packages/packagebuilderdata.cpp
  packages/packageelemdata.cpp
  packages/packagerequest.cpp
  packages/packagesearchxml.cpp
  packages/packagetreexml.cpp)

vl_add_test(vlipos_packages_test LABELS web POSTGRES
  SOURCES packages/packagebuilder_test.cpp
  LIBS vlipos_testing)
target_compile_definitions(vlipos_packages_test PRIVATE VL_UTILITIES_LIBRARY="$<TARGET_FILE:VlUtilities>")
add_dependencies(vlipos_packages_test VlUtilities)
