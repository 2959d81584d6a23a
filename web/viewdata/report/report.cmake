# The report members of IPOS over the product's export classes.
target_sources(vlipos_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/iposreports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reportexport.cpp)

vl_add_test(vlipos_report_test LABELS web POSTGRES
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_test.cpp
  LIBS vlipos_testing)
target_compile_definitions(vlipos_report_test PRIVATE VL_EXPORTENGINE_LIBRARY="$<TARGET_FILE:VlExportEngine>")
add_dependencies(vlipos_report_test VlExportEngine)
