# Printing of the tracing: correction factors, full-size tiles, single page.
# kvn_printing_impression: the core (no widgets); kvn_printing_ui: its dialogs.
add_library(kvn_printing_impression STATIC
  ${CMAKE_CURRENT_LIST_DIR}/facteurs_correction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tuiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan_impression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dessin_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feuille_composee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/impression_echelle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/impression_page.cpp)
target_include_directories(kvn_printing_impression PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kvn_printing_impression PUBLIC kvn_impression kvn_commun)

add_library(kvn_printing_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dialogue_relief.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Corrections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/impechelleun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imprimeunepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lancement_impression.cpp)
target_include_directories(kvn_printing_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kvn_printing_ui PUBLIC kvn_printing_impression kvn_aspect kvn_fenetres kvn_tamblet_hote Qt6::Widgets)
