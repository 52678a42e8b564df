# kelvane_module(NAME [DEPS folder...] [LIBS target...] [EXTRA source...] [PARTS subfolder...])
# Builds src/NAME/*.cpp (and src/NAME/linux/*.cpp, and src/NAME/PART/*.cpp for each part) into the
# static library kelvane_NAME. Parts stand in their layering order, bottom to top: a part includes
# the folder's own files, its parts below and itself (tests/layering_check.py checks it).
# A folder with no sources yet still gets a library, so the chain of folders stays whole.
set(KELVANE_MODULES "")
function(kelvane_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS;EXTRA;PARTS" ${ARGN})
  set(globs ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp ${PROJECT_SOURCE_DIR}/src/${name}/linux/*.cpp)
  foreach(part IN LISTS M_PARTS)
    list(APPEND globs ${PROJECT_SOURCE_DIR}/src/${name}/${part}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  list(APPEND sources ${M_EXTRA})
  if(sources)
    add_library(kelvane_${name} STATIC ${sources})
    target_include_directories(kelvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    set(scope PUBLIC)
  else()
    add_library(kelvane_${name} INTERFACE)
    target_include_directories(kelvane_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    set(scope INTERFACE)
  endif()
  foreach(dep IN LISTS M_DEPS)
    target_link_libraries(kelvane_${name} ${scope} kelvane_${dep})
  endforeach()
  if(M_LIBS)
    target_link_libraries(kelvane_${name} ${scope} ${M_LIBS})
  endif()
  set(KELVANE_MODULES ${KELVANE_MODULES} ${name} PARENT_SCOPE)
  # Whether the folder stands on platform/ (and so compiles with its libraries' flags).
  set(on_platform OFF)
  foreach(dep IN LISTS name M_DEPS)
    if(dep STREQUAL "platform" OR KELVANE_ON_PLATFORM_${dep})
      set(on_platform ON)
    endif()
  endforeach()
  set(KELVANE_ON_PLATFORM_${name} ${on_platform} PARENT_SCOPE)
  # Whether the folder stands on tuning/ (its tests may take the tests' tuning host) and on window/
  # (they may start an App on the tests' desktop).
  set(on_tuning OFF)
  set(on_window OFF)
  foreach(dep IN LISTS name M_DEPS)
    if(dep STREQUAL "tuning")
      set(on_tuning ON)
    elseif(dep STREQUAL "window")
      set(on_window ON)
    endif()
  endforeach()
  set(KELVANE_ON_TUNING_${name} ${on_tuning} PARENT_SCOPE)
  set(KELVANE_ON_WINDOW_${name} ${on_window} PARENT_SCOPE)
  set(KELVANE_PARTS_${name} ${M_PARTS} PARENT_SCOPE)
endfunction()

# kelvane_test_paths(TARGET PROGRAM [HELPER]): the checkout's root, the program TARGET's tests run
# and the one helper program beside it (tests/build_paths.h), in a source written into the build
# folder. Kept off the compile line, a test unit's command is the same in every checkout, so the
# compiler cache serves a fresh clone; only this small source is compiled anew.
function(kelvane_test_paths target program)
  set(helper "")
  if(ARGC GREATER 2)
    set(helper "const char* helper_binary() { return \"$<TARGET_FILE:${ARGV2}>\"; }\n")
  endif()
  set(file ${PROJECT_BINARY_DIR}/test_paths/${target}.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "#include \"build_paths.h\"\n\nnamespace kelvane::test {\n\
const char* source_dir() { return \"${PROJECT_SOURCE_DIR}\"; }\n\
const char* kelvane_binary() { return \"$<TARGET_FILE:${program}>\"; }\n\
${helper}}  // namespace kelvane::test\n")
  target_sources(${target} PRIVATE ${file})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endfunction()

# The test programs' own units (and their support libraries) compile at
# KELVANE_TEST_OPTIMIZE: they start the game, send it input and compare what comes back, so their
# speed barely shows in the suite's time, while -O2 made them most of a clean build's CPU. The game's
# libraries keep the build type's flags: what the tests exercise is what ships.
set(KELVANE_TEST_OPTIMIZE -Og CACHE STRING "Optimisation flags of the test programs' own units")
function(kelvane_test_flags target)
  target_compile_options(${target} PRIVATE ${KELVANE_TEST_OPTIMIZE})
endfunction()

# No unit takes a precompiled header. A unit compiled alone is faster with one, but in a build of
# eight jobs on the machines this project builds on (virtual, eight cores), each unit's load of a
# 100-300 MB header costs more than parsing what it holds: the school's tests took 142 s of CPU
# without one and 214 s with one, the menu's tests 400 s against 700 s.

# The tests' harness (tests/*.h, tests/window/*.h) keeps its function bodies in small libraries,
# compiled once instead of in every test unit that includes a header: kelvane_test_support (running
# programs, matching text, reading JSON, the loopback HTTPS server) for every test program,
# kelvane_test_window for those from platform/ up (displays, the game on one, screenshots, its walks
# and playtests), kelvane_test_tuning for those from tuning/ up and the benchmarks (the tests' tuning
# host, at the build's own flags: the benchmarks step through it), and kelvane_test_app for those
# from window/ up (the tests' desktop, the small App start and the App commands tests' fixture). The
# program a test runs, kelvane_binary(), comes from each test program's own paths source. The
# playtests write and read the player's settings through the game's own settings code: a test
# program that never starts one pulls none of it in.
set(KELVANE_TEST_SUPPORT_SOURCES tests/program_runner.cpp tests/text_match.cpp tests/json_fields.cpp
    tests/feedback/https_test_server.cpp)
set(KELVANE_TEST_WINDOW_SOURCES tests/window/x_display.cpp tests/window/record_lines.cpp tests/window/screen_shot.cpp
    tests/window/link_eyes.cpp tests/window/outbox_reports.cpp tests/window/riding_game.cpp tests/window/x_viewer.cpp tests/window/beneath_window.cpp
    tests/window/window_picture.cpp tests/window/menu_walk.cpp tests/window/page_walk.cpp
    tests/window/settings_playtest.cpp)
# A test program's own helper sources, compiled once for its units: the read tools' call, the fake
# game at the far end of the agent link and the link client's calls with JSON as text, the session
# events' JSON values written as text.
set(KELVANE_TEST_SOURCES_tests_session_unit tests/session/event_value_text.cpp)
set(KELVANE_TEST_SOURCES_tests_remote_unit tests/remote/read_tool_support.cpp tests/remote/fake_game.cpp
    tests/remote/link_calls.cpp)
set(KELVANE_TEST_SOURCES_tests_remote_program tests/remote/fake_game.cpp)
# Window tests that only wait, by file name (a regular expression): the player away from the desktop.
set(KELVANE_WAITING_WINDOW_TESTS "away_window_test\\.cpp")
set(KELVANE_TEST_TUNING_SOURCES tests/tuning/fake_tuning_host.cpp)
set(KELVANE_TEST_APP_SOURCES tests/window/app_harness.cpp tests/window/app_commands_fixture.cpp
    tests/window/window_events_fixture.cpp)
function(kelvane_test_support_libraries)
  list(TRANSFORM KELVANE_TEST_SUPPORT_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE support)
  add_library(kelvane_test_support STATIC ${support})
  target_include_directories(kelvane_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  kelvane_test_flags(kelvane_test_support)
  list(TRANSFORM KELVANE_TEST_WINDOW_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE window)
  add_library(kelvane_test_window STATIC ${window})
  target_link_libraries(kelvane_test_window PUBLIC kelvane_test_support kelvane_platform nlohmann_json::nlohmann_json
                        PRIVATE kelvane_settings)
  kelvane_test_flags(kelvane_test_window)
  list(TRANSFORM KELVANE_TEST_TUNING_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE tuning)
  add_library(kelvane_test_tuning STATIC ${tuning})
  target_include_directories(kelvane_test_tuning PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(kelvane_test_tuning PUBLIC kelvane_tuning)
  list(TRANSFORM KELVANE_TEST_APP_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE app)
  add_library(kelvane_test_app STATIC ${app})
  target_link_libraries(kelvane_test_app PUBLIC kelvane_window kelvane_test_tuning GTest::gtest)
  kelvane_test_flags(kelvane_test_app)
endfunction()

# Tests mirror src/: tests/NAME/*_test.cpp (and tests/NAME/PART/*_test.cpp) build into one
# executable per folder and label.
#   *_gpu_test.cpp     label gpu     (EGL on llvmpipe, no display)
#   *_window_test.cpp  label window  (needs an X display; run under xvfb-run)
#   *_program_test.cpp label program (runs the built kelvane with a temporary data folder)
#   other *_test.cpp   label unit    (pure CPU, fast)
function(kelvane_add_tests)
  kelvane_test_support_libraries()
  foreach(name IN LISTS KELVANE_MODULES)
    set(globs ${PROJECT_SOURCE_DIR}/tests/${name}/*_test.cpp)
    foreach(part IN LISTS KELVANE_PARTS_${name})
      list(APPEND globs ${PROJECT_SOURCE_DIR}/tests/${name}/${part}/*_test.cpp)
    endforeach()
    file(GLOB all CONFIGURE_DEPENDS ${globs})
    set(unit ${all})
    foreach(label gpu window program)
      set(picked ${all})
      list(FILTER picked INCLUDE REGEX "_${label}_test\\.cpp$")
      list(FILTER unit EXCLUDE REGEX "_${label}_test\\.cpp$")
      set(files_${label} ${picked})
    endforeach()
    set(files_unit ${unit})
    # Window tests that spend minutes waiting on their own display's idle clock, pressing nothing,
    # build into their own program that runs beside the others rather than in their turns.
    set(files_waiting ${files_window})
    list(FILTER files_waiting INCLUDE REGEX "/(${KELVANE_WAITING_WINDOW_TESTS})$")
    if(files_waiting)
      list(REMOVE_ITEM files_window ${files_waiting})
    endif()
    foreach(kind unit gpu window waiting program)
      set(label ${kind})
      if(kind STREQUAL "waiting")
        set(label window)
      endif()
      if(files_${kind})
        set(exe tests_${name}_${kind})
        add_executable(${exe} ${files_${kind}})
        target_link_libraries(${exe} PRIVATE kelvane_${name} GTest::gtest GTest::gmock GTest::gtest_main)
        target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        kelvane_test_flags(${exe})
        kelvane_test_paths(${exe} kelvane ${KELVANE_TEST_HELPER_${exe}})
        if(KELVANE_TEST_SOURCES_${exe})
          list(TRANSFORM KELVANE_TEST_SOURCES_${exe} PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE own)
          target_sources(${exe} PRIVATE ${own})
        endif()
        target_link_libraries(${exe} PRIVATE kelvane_test_support)
        if(KELVANE_ON_PLATFORM_${name})
          target_link_libraries(${exe} PRIVATE kelvane_test_window)
        endif()
        if(KELVANE_ON_TUNING_${name})
          target_link_libraries(${exe} PRIVATE kelvane_test_tuning)
        endif()
        if(KELVANE_ON_WINDOW_${name})
          target_link_libraries(${exe} PRIVATE kelvane_test_app)
        endif()
        if(label STREQUAL "program" OR label STREQUAL "window")
          add_dependencies(${exe} kelvane)
        endif()
        # A fresh checkout has no record of how long each test took, so ctest would start the tests
        # in the order they were found and leave the window tests, which take turns, to run one by one
        # after everything else with the other cores idle. Their chain is the suite's longest: it starts
        # first and the rest fills the other cores beside it.
        set(extra "")
        if(kind STREQUAL "waiting")
          # Mostly idle: it starts first and waits beside the window tests' turns.
          set(extra COST 2000)
        elseif(label STREQUAL "window")
          # Key presses, grabs and compositors time out under load: the window tests take turns.
          set(extra RESOURCE_LOCK x_display COST 1000)
        elseif(label STREQUAL "program")
          set(extra COST 100)
        endif()
        gtest_discover_tests(${exe} PROPERTIES LABELS ${label} ${extra} ${KELVANE_TEST_PROPERTIES} DISCOVERY_TIMEOUT 60)
      endif()
    endforeach()
  endforeach()
endfunction()
