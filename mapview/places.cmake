# Window-free favourites and trips: favourite titles and their Config.ini sections, the trips'
# place files, random positions and zoom rules. QtCore only, so unit tests link it alone.
add_library(zmapview_places STATIC
  ${CMAKE_CURRENT_LIST_DIR}/favourites.h ${CMAKE_CURRENT_LIST_DIR}/favourites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trip_place.h ${CMAKE_CURRENT_LIST_DIR}/trip_place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trip_view.h ${CMAKE_CURRENT_LIST_DIR}/trip_view.cpp
)
target_include_directories(zmapview_places PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zmapview_places PUBLIC zmapview_nav zplatform_core Qt6::Core)
