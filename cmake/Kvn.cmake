# kvn_test(<name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable run headless, in a French locale, by ctest.
function(kvn_test nom)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nom} ${T_SOURCES})
  target_link_libraries(${nom} PRIVATE kvn_test_support ${T_LIBS} GTest::gtest Qt6::Test)
  set_target_properties(${nom} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${nom} COMMAND ${nom})
  set_tests_properties(${nom} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LANG=fr_FR.UTF-8;LC_ALL=C.UTF-8;KVN_SOURCES=${CMAKE_SOURCE_DIR};KVN_BUILD=${CMAKE_BINARY_DIR}")
endfunction()
