# vestrum_add_test_executable(<name> SOURCES <files...> [LIBS <targets...>])
# A test program: the sources with the test support and the shared start-up
# (tests/support/teststart.cpp, an object library so it is always linked in).
# All test programs take Qt's headers from one precompiled header, so that
# they are parsed once, not in each file of the tests (see
# tests/CMakeLists.txt for why one serves every folder).
function(vestrum_add_test_executable name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vestrum_teststart vestrum_core vestrum_testsupport Qt6::Test
    Qt6::Widgets vestrum_warnings ${T_LIBS})
  set(pch vestrum_testpch)
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/testpch.cpp)
    target_link_libraries(${pch} PRIVATE vestrum_core vestrum_testsupport Qt6::Test Qt6::Widgets
      vestrum_warnings)
    target_precompile_headers(${pch} PRIVATE <QtCore> <QtGui> <QtWidgets> <QtTest>)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${pch}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  target_precompile_headers(${name} REUSE_FROM ${pch})
  # The file in which AUTOMOC collects a test program's moc output is empty
  # (each test includes its own; the header's target's is empty too), yet
  # with the precompiled header its compile loaded some 300 MB of Qt's
  # headers: a fifth of the sanitizer build's time went into these empty
  # files. So they do without it.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# vestrum_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                  [PARTS <part>...])
# One executable per test file group, run headless. The time limit only ends
# a test that hangs: generous, so that a working test never runs out of it on
# a busy machine or in the sanitizer build (the longest take minutes there).
# A long executable may be run in PARTS that ctest runs side by side: each
# part is the test functions (or function:row) it runs, separated by "|".
function(vestrum_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;PARTS" ${ARGN})
  vestrum_add_test_executable(${name} SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  set(tests)
  if(T_PARTS)
    set(i 0)
    foreach(part IN LISTS T_PARTS)
      math(EXPR i "${i} + 1")
      string(REPLACE "|" ";" args "${part}")
      add_test(NAME ${name}_${i} COMMAND ${name} ${args})
      list(APPEND tests ${name}_${i})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
  endif()
  # Qt Test ends a single test function after 300 s on its own, which the
  # longest walks come near in the sanitizer build on a busy two-core machine;
  # its limit is set just under ctest's, so that a hanging function is still
  # named in the output rather than the whole program being killed.
  set_tests_properties(${tests} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=870000;VESTRUM_BIN_DIR=${VESTRUM_BIN_DIR};VESTRUM_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  # A program is run in parts because it is long: its parts start first, so
  # that the short tests fill the cores beside them instead of leaving the
  # long ones alone at the end. ctest goes by this only until it has measured
  # the tests' times in a build folder (a fresh clone, as in CI, has none).
  if(T_PARTS)
    set_tests_properties(${tests} PROPERTIES COST 1000)
  endif()
endfunction()
