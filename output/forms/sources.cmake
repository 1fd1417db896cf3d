# Handlers this subsystem adds to the main window and the overlay (compiled into the forms library).
set(form_sources
  main_form_map_picture.cpp
  main_form_print.cpp
)
