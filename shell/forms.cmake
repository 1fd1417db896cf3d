# Window-free rules of the shell (placement, hook gates, waits, slider geometry, the start-up
# connection check): linked alone by the unit tests.
add_library(zshell_rules STATIC
  window_placement.cpp
  hook_gates.cpp
  wait.cpp
  wait_trace.cpp
  track_bar.cpp
  connection_check.cpp
)
target_include_directories(zshell_rules PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zshell_rules PUBLIC zmeasure zplatform_net Qt6::Gui)

# The program's windows.
add_library(zshell_forms STATIC
  main_form.cpp
  main_form_build_map.cpp
  main_form_build_route.cpp
  main_form_build_config.cpp
  main_form_layout.cpp
  main_form_events.cpp
  main_form_pump.cpp
  main_form_close.cpp
  main_form_settings_tab.cpp
  canvas2_form.cpp
  canvas2_form_timer.cpp
  version_form.cpp
  number_box.cpp
  color_panel.cpp
  image_control.cpp
  track_bar_item.cpp
)
target_include_directories(zshell_forms PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zshell_forms PUBLIC zshell_rules zshell_startup zmapview zmapview_nav zoverlay zoutput zroute zmeasure
  zmeasure_service zmeasure_geodesy zroute_import
  zplatform_ui zplatform_images zplatform_x11 Qt6::Widgets Qt6::WebEngineWidgets Qt6::PrintSupport)

# The handlers other subsystems add to the two windows live in their own forms/ folder, each
# listing its files in forms/sources.cmake; their links stay here.
foreach(sub mapview measure route overlay output)
  set(form_sources)
  include(${CMAKE_SOURCE_DIR}/${sub}/forms/sources.cmake)
  list(TRANSFORM form_sources PREPEND ${CMAKE_SOURCE_DIR}/${sub}/forms/)
  target_sources(zshell_forms PRIVATE ${form_sources})
endforeach()
