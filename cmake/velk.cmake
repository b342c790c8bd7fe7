# velk_library(NAME [DEPS lib...] [TEST_DEPS lib...] [DIRS sub...]): the .cpp files of the calling
# folder and of the listed sub-folders (tests excluded) make library NAME; the *_test.cpp files
# beside them make NAME_tests, registered with CTest. DEPS names every library whose headers the
# library includes (the layer test holds it to that).
#
# Warnings are errors only where VELK_WERROR is on (./dev turns it on for the developers' and CI's
# build); a packager's or a Release build reports them without failing, since a new compiler's
# false positive must never break a user's build.
option(VELK_WERROR "Treat warnings in VELK's own code as errors" OFF)
option(VELK_FUZZ "Link the fuzz targets with libFuzzer (./dev fuzz)" OFF)
if(VELK_FUZZ)
  # The comparisons the code makes guide the fuzzer (its value profile): g++ gives no edge counters
  # that this libFuzzer takes. Only the fuzz targets, which link libFuzzer's callbacks, are built
  # in such a folder.
  add_compile_options(-fsanitize-coverage=trace-cmp)
endif()
set(VELK_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(VELK_WERROR)
  list(APPEND VELK_WARNINGS -Werror)
endif()

# Tests build unoptimised (the code they test is the libraries', built as usual) and with line
# tables only as their debug information (backtraces and breakpoints by line, not variables): they
# are compiled far more often than they run long.
set(VELK_TEST_OPTIONS -O0 -g1)

# The optimised build with debug information (./dev's) keeps functions, inlined calls and lines,
# which backtraces and breakpoints need, but not types and variables: the optimised code keeps
# most variables in registers that only a tracking of each one (a third of an optimised unit's
# compile time) could follow, and the types cost a fifth of a unit's time. A Debug build is the
# one for stepping through code and printing what it holds.
set(VELK_LIBRARY_OPTIONS $<$<CONFIG:RelWithDebInfo>:-g1>)

# Each library and each test program compiles as one unit (a unity build): the shared headers are
# parsed and their templates made once per target instead of once per file, which took two thirds
# of a clean build. Names in a file's anonymous namespace must therefore differ from those of the
# other files of its target. For edit-and-compile work on a few files, a folder configured with
# -DVELK_UNITY_BUILD=OFF recompiles only what changed; a batch size splits large targets.
option(VELK_UNITY_BUILD "Compile each library and test program as one unit" ON)
set(VELK_UNITY_BATCH_SIZE 0 CACHE STRING "Source files per unit of a unity build (0: the whole target)")

# In batches, a touched header recompiles every batch with a file that includes it. The App's
# header and the intent header are included by most of the window's files and change often, so a
# target's files are batched apart by which of the two they reach through the tree's includes:
# touching one then recompiles only the batches of the files that need it. The includes are read
# when CMake configures; a stale reading only batches a file less well, it never builds wrongly.
set(VELK_BATCH_APART app/app.h app/intent.h)

# Sets VELK_REACHES_<header> in the caller, for each header of VELK_BATCH_APART, to the tree's
# headers that include it directly or through other headers (named as they are included).
function(velk_read_reaches)
  file(GLOB_RECURSE headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/libs/*.h ${CMAKE_SOURCE_DIR}/apps/*.h)
  foreach(header ${headers})
    string(REGEX REPLACE "^(libs|apps)/" "" name ${header})
    file(STRINGS ${CMAKE_SOURCE_DIR}/${header} lines REGEX "^#include \"")
    foreach(line ${lines})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND "includers_${included}" ${name})
    endforeach()
  endforeach()
  foreach(key ${VELK_BATCH_APART})
    set(reached ${key})
    set(queue ${key})
    while(queue)
      list(POP_FRONT queue current)
      foreach(includer ${includers_${current}})
        if(NOT includer IN_LIST reached)
          list(APPEND reached ${includer})
          list(APPEND queue ${includer})
        endif()
      endforeach()
    endwhile()
    set(VELK_REACHES_${key} ${reached} PARENT_SCOPE)
  endforeach()
endfunction()
velk_read_reaches()

function(velk_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VELK_UNITY_BUILD}
                                             UNITY_BUILD_BATCH_SIZE ${VELK_UNITY_BATCH_SIZE})
  if(NOT VELK_UNITY_BUILD OR VELK_UNITY_BATCH_SIZE LESS_EQUAL 0)
    return()
  endif()
  # Each file's mask: a bit for each header of VELK_BATCH_APART that it reaches, the first the
  # highest. Its rank orders the masks so that neighbours differ in one header (a Gray code:
  # none, the second only, both, the first only): files of one rank are consecutive, and a batch
  # that straddles two ranks rebuilds for one header more.
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  list(LENGTH VELK_BATCH_APART keys)
  math(EXPR last_rank "(1 << ${keys}) - 1")
  set(count 0)
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
    if(NOT path MATCHES "\\.cpp$" OR NOT EXISTS ${path})
      continue()
    endif()
    file(STRINGS ${path} lines REGEX "^#include \"")
    set(mask 0)
    foreach(key ${VELK_BATCH_APART})
      math(EXPR mask "${mask} << 1")
      foreach(line ${lines})
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        if(included IN_LIST VELK_REACHES_${key})
          math(EXPR mask "${mask} | 1")
          break()
        endif()
      endforeach()
    endforeach()
    set(rank ${mask})
    math(EXPR shifted "${mask} >> 1")
    while(shifted GREATER 0)
      math(EXPR rank "${rank} ^ ${shifted}")
      math(EXPR shifted "${shifted} >> 1")
    endwhile()
    list(APPEND rank_${rank} ${path})
    math(EXPR count "${count} + 1")
  endforeach()
  # A target of one batch, or whose files are all of one rank, keeps CMake's batches.
  set(ordered)
  set(ranks 0)
  foreach(rank RANGE ${last_rank})
    if(rank_${rank})
      list(APPEND ordered ${rank_${rank}})
      math(EXPR ranks "${ranks} + 1")
    endif()
  endforeach()
  if(count LESS_EQUAL VELK_UNITY_BATCH_SIZE OR ranks LESS 2)
    return()
  endif()
  # Else the files in rank order make as many batches as CMake's, of even sizes.
  math(EXPR batches "(${count} + ${VELK_UNITY_BATCH_SIZE} - 1) / ${VELK_UNITY_BATCH_SIZE}")
  set(index 0)
  foreach(path ${ordered})
    math(EXPR batch "${index} * ${batches} / ${count}")
    set_source_files_properties(${path} PROPERTIES UNITY_GROUP batch_${batch})
    math(EXPR index "${index} + 1")
  endforeach()
  # A file the target gains later (a generated one) compiles alone.
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# velk_program(TARGET): a program of this tree compiles as the libraries do, with their warnings
# and flags and in unity units (the files that two programs share are compiled once for each).
function(velk_program target)
  target_compile_options(${target} PRIVATE ${VELK_WARNINGS} ${VELK_LIBRARY_OPTIONS})
  velk_unity(${target})
endfunction()

function(velk_library name)
  cmake_parse_arguments(ARG "" "TIMED_TESTS" "DEPS;TEST_DEPS;DIRS" ${ARGN})
  set(sources)
  set(tests)
  foreach(dir . ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    file(GLOB dir_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
    list(APPEND sources ${dir_sources})
    list(APPEND tests ${dir_tests})
  endforeach()
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/libs ${CMAKE_SOURCE_DIR}/apps)
    target_compile_options(${name} PRIVATE ${VELK_WARNINGS} ${VELK_LIBRARY_OPTIONS})
    target_link_libraries(${name} PUBLIC fmt::fmt ${ARG_DEPS})
    velk_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/libs ${CMAKE_SOURCE_DIR}/apps)
    target_link_libraries(${name} INTERFACE fmt::fmt ${ARG_DEPS})
  endif()
  # What the layer test reads: the folder and sub-folders of each library and its dependencies.
  set(dirs)
  foreach(dir . ${ARG_DIRS})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    cmake_path(NORMAL_PATH rel)
    string(REGEX REPLACE "/$" "" rel "${rel}")
    list(APPEND dirs ${rel})
  endforeach()
  string(REPLACE ";" "," dirs_text "${dirs}")
  string(REPLACE ";" "," deps_text "${ARG_DEPS}")
  string(REPLACE ";" "," test_deps_text "${ARG_TEST_DEPS}")
  set_property(GLOBAL APPEND PROPERTY VELK_LAYERS "${name}|${dirs_text}|${deps_text}|${test_deps_text}")
  if(tests)
    add_executable(${name}_tests ${tests})
    target_compile_options(${name}_tests PRIVATE ${VELK_WARNINGS} ${VELK_TEST_OPTIONS})
    target_compile_definitions(${name}_tests PRIVATE VELK_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest_main GTest::gmock)
    velk_unity(${name}_tests)
    if(ARG_TIMED_TESTS)
      # Tests that hold a frame to its time budget run alone, so that the other tests' load
      # does not count against it.
      gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_TIMED_TESTS}")
      gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_TIMED_TESTS}" PROPERTIES RUN_SERIAL TRUE)
    else()
      gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()
