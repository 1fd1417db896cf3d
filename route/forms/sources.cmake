# Handlers this subsystem adds to the main window and the overlay (compiled into the forms library).
set(form_sources
  main_form_route_rows.cpp
  main_form_route_editing.cpp
  main_form_road_length_file.cpp
  main_form_route_export.cpp
  main_form_route_import.cpp
  main_form_state_dump.cpp
)
