# The service object IPOS: its members, object creation and class information.
target_sources(vlipos_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/classinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ipos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iposobjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ipospackages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iposrelated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unattended.cpp)
target_link_libraries(vlipos_core PRIVATE web_shared)

vl_add_test(vlipos_service_test LABELS web POSTGRES
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/service_test.cpp
  LIBS vlipos_testing)
