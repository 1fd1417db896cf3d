# Handlers this subsystem adds to the main window and the overlay (compiled into the forms library).
set(form_sources
  main_form_navigate.cpp
  main_form_page_waits.cpp
  main_form_point_click.cpp
  main_form_goo.cpp
  main_form_center_address.cpp
  canvas2_form_goo.cpp
  main_form_address_search.cpp
  main_form_favourites.cpp
  main_form_trips.cpp
)
