# The package explorer: builder state, element records, package search and package tree.
target_sources(vlipos_core PRIVATE
  packages/loadelementsquery.cpp
  packages/packagebuilder.cpp
  packages/packagebuilderdata.cpp
  packages/packageelemdata.cpp
  packages/packagerequest.cpp
  packages/packagesearchxml.cpp
  packages/packagetreexml.cpp)
