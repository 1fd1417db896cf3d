# Window-free goo map logic: coordinate text with its datum shift, goo addresses and the goo
# position read from a page. QtCore only, so unit tests link it alone.
add_library(zmapview_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/goo_coordinates.h ${CMAKE_CURRENT_LIST_DIR}/goo_coordinates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/goo_url.h ${CMAKE_CURRENT_LIST_DIR}/goo_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/source_lines.h ${CMAKE_CURRENT_LIST_DIR}/source_lines.cpp
)
target_include_directories(zmapview_logic PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zmapview_logic PUBLIC zmeasure Qt6::Core)
