# Handlers of the main window and overlay that belong here (compiled into the forms library).
set(form_sources
  main_form_auto_scale.cpp
  main_form_track_bar.cpp
  canvas_mouse_input.cpp
  road_length.cpp
  measuring_mode.cpp
)
