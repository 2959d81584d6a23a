# The report members of IPOS over the export classes.
target_sources(vlipos_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/iposreports.cpp)
