# How a folder builds:
#   a runtime layer, globaldata or common:  qev_module(qev_x DEPS ...)              one shared library
#   a procedure library (MOSKARD, ZORPEL, QUINDLE, TRAVUNE):
#       qev_library(<name> [SUBDIRS sub ...] DEPS qev_core ... qev_common)
#     gives <name>_code, a static library of every *.cpp with hidden visibility that tests and
#     benchmarks link, and lib<name>.so, a thin module over it that exports only the C entry
#     points marked QEV_ENTRY_API (common/library_exports.h),
#     so its own symbols bind inside it and a second copy loaded beside it keeps its own frame.

# qev_module(<target> [SHARED|STATIC|MODULE] [HIDDEN] [OUTPUT_NAME name] [TESTS name] [DEPS ...]
#            [TEST_DEPS ...] [SUBDIRS ...])
#
# Builds every *.cpp of the calling folder (and of SUBDIRS) into one library, and every *_test.cpp
# beside it into one test program (<target>_tests, or the TESTS name) registered with CTest, linked
# with the shared test support (qev_testing, testing/). New
# files are picked up at the next build without editing this list.
# HIDDEN builds the library with hidden visibility: only what its export macro marks
# (runtime/<layer>/<layer>_export.h, globaldata/global_export.h,
# globaldata/select_lists/select_lists_export.h, globaldata/demo/demo_export.h,
# common/common_export.h) is in its dynamic symbol table.
function(qev_module target)
  cmake_parse_arguments(M "SHARED;STATIC;MODULE;HIDDEN" "OUTPUT_NAME;TESTS" "DEPS;TEST_DEPS;SUBDIRS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(s ${M_SUBDIRS})
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${s})
  endforeach()
  set(srcs)
  set(tests)
  foreach(d ${dirs})
    file(GLOB s CONFIGURE_DEPENDS ${d}/*.cpp)
    file(GLOB t CONFIGURE_DEPENDS ${d}/*_test.cpp)
    list(APPEND srcs ${s})
    list(APPEND tests ${t})
  endforeach()
  if(tests)
    list(REMOVE_ITEM srcs ${tests})
  endif()
  if(NOT srcs)
    # A folder whose code has not landed yet still gives its dependents a library to link.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp "")
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
  endif()
  set(kind SHARED)
  set(linked ${target})
  if(M_STATIC)
    set(kind STATIC)
    # Every object, so the procedures' table registrations (static objects) come along too.
    set(linked "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  elseif(M_MODULE)
    set(kind MODULE)
  endif()
  add_library(${target} ${kind} ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  if(M_HIDDEN)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  if(M_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${M_OUTPUT_NAME} PREFIX "lib")
  endif()
  set(test_target ${target}_tests)
  if(M_TESTS)
    set(test_target ${M_TESTS})
  endif()
  if(tests)
    add_executable(${test_target} ${tests})
    target_link_libraries(${test_target} PRIVATE ${linked} ${M_TEST_DEPS} qev_testing GTest::gtest GTest::gmock GTest::gtest_main)
    # Tests find their fixtures through QEV_SOURCE_DIR and the built programs through QEV_BIN_DIR.
    target_compile_definitions(${test_target} PRIVATE
      QEV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QEV_BIN_DIR="${PROJECT_BINARY_DIR}/bin")
    # Listing the tests can take several seconds under the sanitizers on a busy machine. No test
    # reads the settings of the user running it: its configuration folder is one that does not
    # exist (tests that need user settings make their own, testing/user_settings_folder.h).
    gtest_discover_tests(${test_target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "XDG_CONFIG_HOME=set:${PROJECT_BINARY_DIR}/no-user-settings")
  endif()
endfunction()

# qev_library(<name> [SUBDIRS ...] [DEPS ...] [TEST_DEPS ...])
#
# A procedure library in the shape described at the top. Its tests build into <name>_tests and
# link <name>_code; other programs that call the library's code directly (benchmarks) link
# "$<LINK_LIBRARY:WHOLE_ARCHIVE,<name>_code>".
function(qev_library name)
  cmake_parse_arguments(L "" "" "DEPS;TEST_DEPS;SUBDIRS" ${ARGN})
  qev_module(${name}_code STATIC TESTS ${name}_tests SUBDIRS ${L_SUBDIRS} DEPS ${L_DEPS} TEST_DEPS ${L_TEST_DEPS})
  set_target_properties(${name}_code PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_module.cpp
       "// lib${name}.so is its code library; only the C entry points are visible.\n")
  add_library(${name} SHARED ${CMAKE_CURRENT_BINARY_DIR}/${name}_module.cpp)
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_code>")
  # Hidden visibility leaves the standard library's own inline code visible (it is declared
  # with default visibility); the version script keeps the dynamic table to the QEV_ entry points.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_exports.map)
  file(WRITE ${script} "{\n  global: QEV_*;\n  local: *;\n};\n")
  target_link_options(${name} PRIVATE "LINKER:--version-script=${script}")
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name} PREFIX "lib" LINK_DEPENDS ${script})
  if(TARGET ${name}_tests)
    add_dependencies(${name}_tests ${name})  # tests may load the built module as the host does
  endif()
endfunction()
