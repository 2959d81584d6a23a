# The package explorer: builder state, element records, package search and package tree.
target_sources(vlipos_core PRIVATE
  packages/packagebuilderdata.cpp
  packages/packagebuilder.cpp
  packages/packageelemdata.cpp)
