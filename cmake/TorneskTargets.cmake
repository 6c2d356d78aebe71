# Helpers that give every target of ours the same warnings, sanitizers and
# floating-point rules.

# Exported numbers must be the same bytes on every machine: no contraction of
# a*b+c into fused multiply-adds, no fast-math reassociation.
set(TORNESK_COMMON_FLAGS -ffp-contract=off)
if(TORNESK_SANITIZE)
  list(APPEND TORNESK_COMMON_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
       -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The version the programs print: the project's, in one place.
configure_file(${CMAKE_CURRENT_LIST_DIR}/TorneskVersion.h.in
               ${PROJECT_BINARY_DIR}/generated/TorneskVersion.h @ONLY)

function(tornesk_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${TORNESK_COMMON_FLAGS})
  if(TORNESK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
endfunction()

# tornesk_add_library(name SOURCES ... [LIBS ...])
function(tornesk_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tornesk_target_options(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# tornesk_add_test(name SOURCES ... [LIBS ...] [LABELS ...] [ENV ...])
# One GoogleTest executable, registered with CTest as one test. Fixtures are
# found through TORNESK_FIXTURE_DIR, never through a relative path.
function(tornesk_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tornesk_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TORNESK_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TORNESK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if("gui" IN_LIST ARG_LABELS)
    tornesk_uses_display(${name})
  endif()
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
endfunction()

# Tests that drive windows share the one X display of the test run: its pointer
# and keyboard focus belong to the display, so two such tests at once would
# steer each other's windows. CTest runs them one after another.
function(tornesk_uses_display test)
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK x_display)
endfunction()
