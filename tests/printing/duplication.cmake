# Printing of the tracing: geometry and factors, PDF output, dialogs.
if(TARGET kvn_printing_impression)
  add_library(kvn_test_outils_pdf STATIC ${CMAKE_CURRENT_LIST_DIR}/duplication/outils_pdf.cpp)
  target_include_directories(kvn_test_outils_pdf PUBLIC ${CMAKE_CURRENT_LIST_DIR}/duplication)
  target_link_libraries(kvn_test_outils_pdf PUBLIC Qt6::Gui)

  kvn_test(test_tuiles_impression
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/duplication/test_tuiles.cpp
    LIBS kvn_printing_impression)
  kvn_test(test_taille_reelle
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/duplication/test_taille_reelle.cpp
    LIBS kvn_printing_impression kvn_test_outils_pdf)
  kvn_test(test_une_page
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/duplication/test_une_page.cpp
    LIBS kvn_printing_impression kvn_test_outils_pdf)
endif()
if(TARGET kvn_printing_ui)
  kvn_test(test_dialogues_impression
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/duplication/test_dialogues_impression.cpp
    LIBS kvn_printing_ui)
endif()
if(TARGET kvn_printing_impression)
  kvn_test(test_plan_impression
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_plan_impression.cpp
    LIBS kvn_printing_impression)
endif()
