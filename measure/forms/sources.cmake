# Handlers this subsystem adds to the main window and the overlay (compiled into the forms library).
set(form_sources
  main_form_auto_scale.cpp
  main_form_track_bar.cpp
  main_form_measuring_mode.cpp
  canvas2_form_mouse_input.cpp
  canvas2_form_road_length.cpp
  canvas2_form_wheel_zoom.cpp
  main_form_manual_scale.cpp
  canvas2_form_manual_scale.cpp
  canvas2_form_line_length.cpp
  canvas2_form_positions.cpp
  canvas2_form_trace_undo.cpp
)
