# kvn_test(<name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable run headless, in a French locale, by ctest.
# A test that links no window library is a test of a core: it gets the label "coeur" and
# is part of kvn_tests_coeur, the set that the sanitizer pass of CI builds and runs.
function(kvn_test nom)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nom} ${T_SOURCES})
  target_link_libraries(${nom} PRIVATE kvn_test_support ${T_LIBS} GTest::gtest Qt6::Test)
  set_target_properties(${nom} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${nom} COMMAND ${nom})
  set_tests_properties(${nom} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LANG=fr_FR.UTF-8;LC_ALL=C.UTF-8;KVN_SOURCES=${CMAKE_SOURCE_DIR};KVN_BUILD=${CMAKE_BINARY_DIR}")
  set(fenetres OFF)
  foreach(lib IN LISTS T_LIBS)
    if(lib MATCHES "_ui$|_dialogues$|^kvn_liaisons$|^kvn_outils_programme$|^kvn_fenetres$|^kvn_tamblet_hote$")
      set(fenetres ON)
    endif()
  endforeach()
  if(NOT fenetres)
    kvn_test_coeur(${nom} ${nom})
  endif()
endfunction()

# kvn_test_coeur(<test> <target>): a test of a core, built by kvn_tests_coeur.
function(kvn_test_coeur test cible)
  set_property(TEST ${test} APPEND PROPERTY LABELS coeur)
  set_property(GLOBAL APPEND PROPERTY KVN_CIBLES_COEUR ${cible})
endfunction()
