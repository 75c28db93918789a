# Helpers that build the system's deliverables and tests the same way everywhere.

# netr_add_plugin(<name> SOURCES ... [LIBS ...])
# A plug-in: a MODULE library named exactly <name>.so (no "lib" prefix) in the library folder,
# finding its neighbours through RUNPATH $ORIGIN. Only its extern "C" exports are visible.
function(netr_add_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${NETR_LIB_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  target_link_libraries(${name} PRIVATE ${P_LIBS} netr_platform)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()

# netr_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
# A GoogleTest binary run by CTest; its main starts an offscreen QApplication and the device
# thread (tests/support).
function(netr_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} netr_test_support GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NETR_BUILD_LIB_DIR=${NETR_LIB_DIR}"
    TIMEOUT 300)
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# netr_add_test_plugin(<target> NAME <name> DIR <folder> SOURCES ... [DEFINES ...])
# A stub plug-in for tests: a MODULE library named exactly <name>.so in <folder>, linked with
# the register and platform libraries, compiled with DEFINES.
function(netr_add_test_plugin target)
  cmake_parse_arguments(S "" "NAME;DIR" "SOURCES;DEFINES" ${ARGN})
  add_library(${target} MODULE ${S_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${S_NAME}
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${S_DIR})
  target_link_libraries(${target} PRIVATE netr_register netr_platform)
  if(S_DEFINES)
    target_compile_definitions(${target} PRIVATE ${S_DEFINES})
  endif()
endfunction()
