# Window-free map view logic: providers and navigation tables, centre address, kana readings.
# QtCore only (with the goo address logic), so unit tests link it alone.
add_library(zmapview_nav STATIC
  ${CMAKE_CURRENT_LIST_DIR}/kana_reading.h ${CMAKE_CURRENT_LIST_DIR}/kana_reading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/providers.h ${CMAKE_CURRENT_LIST_DIR}/providers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/center_address.h ${CMAKE_CURRENT_LIST_DIR}/center_address.cpp
  ${CMAKE_CURRENT_LIST_DIR}/address_search.h
)
target_include_directories(zmapview_nav PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zmapview_nav PUBLIC zmapview_logic Qt6::Core PRIVATE ${CMAKE_DL_LIBS})
