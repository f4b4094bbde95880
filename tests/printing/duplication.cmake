# Printing of the tracing: geometry and factors, PDF output, dialogs.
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
kvn_test(test_dialogues_impression
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/duplication/test_dialogues_impression.cpp
  LIBS kvn_printing_ui)
kvn_test(test_plan_impression
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_plan_impression.cpp
  LIBS kvn_printing_impression)
# Through a private CUPS queue (scripts/cups_test.sh); skipped, with the reason, when no
# spooler can be started here.
kvn_test(test_cups
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cups.cpp
  LIBS kvn_printing_impression kvn_test_outils_pdf)
# Run alone it has no queue: only its run through the script counts.
set_tests_properties(test_cups PROPERTIES DISABLED TRUE)
get_test_property(test_cups ENVIRONMENT kvn_env_cups)
add_test(NAME test_cups_file COMMAND ${CMAKE_SOURCE_DIR}/scripts/cups_test.sh $<TARGET_FILE:test_cups>)
set_tests_properties(test_cups_file PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 ENVIRONMENT "${kvn_env_cups}")
