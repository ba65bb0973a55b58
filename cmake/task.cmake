# add_task(): registers the task folder of the calling CMakeLists.txt from its
# task.json, the one list of what the folder holds:
#   "group"     the prefix of its tests' names (GROUP.NAME);
#   "programs"  the programs, each built from PROGRAM.cpp into bin/;
#   "cases"     case tables, each run by tests/run_cases.py as GROUP.STEM,
#               with the options of a script below, and on Windows
#               "windows_text" pairs replaced in a copy of the table;
#   "scripts"   Python tests GROUP.TEST: "script" of this folder, "args"
#               ({build}, {source}, {cxx} and {cxx_id} stand for this folder's
#               build and source folders and the compiler), "when", and
#               the options "labels", "slow_count" and "timeout" (seconds)
#               of add_script_test;
#   "streams"   stream-fault tests: GROUP.TEST.PROGRAM for each of
#               "programs", GROUP.TEST when there is one, fed each of "inputs";
#   "fuzz"      the instance-mode seeds that fuzz/seeds.py makes for the
#               group, and the fuzz targets that fuzz/CMakeLists.txt builds
#               and fuzz/run runs ("driver" of fuzz/ with its "units",
#               "sanitized", "dictionary", "memory_mb" (none without it),
#               "hang_ms", "start_seeds", "ci_seconds" in .ci/run, "when").
# An examples/ folder is run by tests/run_examples.py as GROUP.examples.
# "why" says why an entry is as it is; only people read it.
#
# Every manifest, with its "folder" added, goes into SUITE_TASKS, which the
# top CMakeLists.txt writes to tasks.json in the build folder: the list that
# tests/suite.py reads for the Python tools and the shell scripts.

set_property(GLOBAL PROPERTY SUITE_TASKS "{\"tasks\": []}")

# "when" of an entry: whether it belongs in this build.
#   posix     not Windows (under wine some pipes and sockets behave otherwise);
#   native    a native Linux build without sanitizers (address-space limits:
#             the sanitizers' shadow memory and an emulator's own reservation
#             are beyond any);
#   valgrind  valgrind is installed, and the build is native and unsanitized;
#   x87       long double is the x87 80-bit format.
function(task_when out when)
  if(when STREQUAL "")
    set(yes ON)
  elseif(when STREQUAL "posix")
    set(yes OFF)
    if(NOT WIN32)
      set(yes ON)
    endif()
  elseif(when STREQUAL "native")
    set(yes OFF)
    if(NATIVE_LINUX AND NOT SANITIZE)
      set(yes ON)
    endif()
  elseif(when STREQUAL "valgrind")
    set(yes OFF)
    if(VALGRIND)
      set(yes ON)
    endif()
  elseif(when STREQUAL "x87")
    set(yes ${LONG_DOUBLE_IS_X87})
  else()
    message(FATAL_ERROR "task.json: unknown \"when\": ${when}")
  endif()
  set(${out} ${yes} PARENT_SCOPE)
endfunction()

# task_get(out json path...): the value at path, empty where there is none.
function(task_get out json)
  string(JSON value ERROR_VARIABLE missing GET "${json}" ${ARGN})
  if(missing)
    set(value "")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# task_indices(out json path...): the indices 0 .. n - 1 of the array at
# path, none where it is empty or missing.
function(task_indices out json)
  string(JSON n ERROR_VARIABLE missing LENGTH "${json}" ${ARGN})
  set(indices)
  if(NOT missing AND n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      list(APPEND indices ${i})
    endforeach()
  endif()
  set(${out} "${indices}" PARENT_SCOPE)
endfunction()

# task_strings(out json path...): the array of strings at path as a list.
function(task_strings out json)
  task_indices(indices "${json}" ${ARGN})
  set(items)
  foreach(i IN LISTS indices)
    string(JSON item GET "${json}" ${ARGN} ${i})
    list(APPEND items "${item}")
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# task_test_options(out json path...): the add_script_test options of the
# entry at path: its slow_count, timeout and labels.
function(task_test_options out json)
  set(options)
  foreach(key IN ITEMS slow_count timeout)
    task_get(value "${json}" ${ARGN} ${key})
    if(value)
      string(TOUPPER ${key} keyword)
      list(APPEND options ${keyword} ${value})
    endif()
  endforeach()
  task_strings(labels "${json}" ${ARGN} labels)
  set(${out} ${options} LABELS ${labels} PARENT_SCOPE)
endfunction()

function(add_task_cases task group)
  task_indices(indices "${task}" cases)
  foreach(i IN LISTS indices)
    string(JSON table GET "${task}" cases ${i} table)
    get_filename_component(stem ${table} NAME_WE)
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${table})
    task_indices(pairs "${task}" cases ${i} windows_text)
    if(WIN32 AND NOT "${pairs}" STREQUAL "")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
      file(READ ${path} text)
      foreach(p IN LISTS pairs)
        string(JSON from GET "${task}" cases ${i} windows_text ${p} 0)
        string(JSON to GET "${task}" cases ${i} windows_text ${p} 1)
        string(REPLACE "${from}" "${to}" text "${text}")
      endforeach()
      set(path ${CMAKE_CURRENT_BINARY_DIR}/${table})
      file(WRITE ${path} "${text}")
    endif()
    task_test_options(options "${task}" cases ${i})
    add_script_test(${group}.${stem} ${PROJECT_SOURCE_DIR}/tests/run_cases.py ${path} ${options})
  endforeach()
endfunction()

function(add_task_scripts task group)
  task_indices(indices "${task}" scripts)
  foreach(i IN LISTS indices)
    task_get(when "${task}" scripts ${i} when)
    task_when(wanted "${when}")
    if(NOT wanted)
      continue()
    endif()
    string(JSON name GET "${task}" scripts ${i} test)
    string(JSON script GET "${task}" scripts ${i} script)
    task_strings(args "${task}" scripts ${i} args)
    list(TRANSFORM args REPLACE "{build}" "${CMAKE_CURRENT_BINARY_DIR}")
    list(TRANSFORM args REPLACE "{source}" "${CMAKE_CURRENT_SOURCE_DIR}")
    list(TRANSFORM args REPLACE "{cxx}" "${CMAKE_CXX_COMPILER}")
    list(TRANSFORM args REPLACE "{cxx_id}" "${CMAKE_CXX_COMPILER_ID}")
    task_test_options(options "${task}" scripts ${i})
    add_script_test(${group}.${name} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${args} ${options})
  endforeach()
endfunction()

function(add_task_streams task group)
  task_indices(indices "${task}" streams)
  foreach(i IN LISTS indices)
    string(JSON name GET "${task}" streams ${i} test)
    task_strings(progs "${task}" streams ${i} programs)
    task_strings(inputs "${task}" streams ${i} inputs)
    list(TRANSFORM inputs PREPEND "--input;")
    list(LENGTH progs count)
    foreach(prog IN LISTS progs)
      set(test ${group}.${name})
      if(count GREATER 1)
        set(test ${test}.${prog})
      endif()
      add_script_test(${test} ${PROJECT_SOURCE_DIR}/tests/stream_faults.py --prog ${prog} ${inputs})
    endforeach()
  endforeach()
endfunction()

function(add_task)
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  # The folder's tests get their timeouts once all of them are added.
  cmake_language(DEFER DIRECTORY ${here} CALL suite_timeouts)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${here}/task.json)
  file(READ ${here}/task.json task)
  string(JSON group GET "${task}" group)

  task_strings(programs "${task}" programs)
  foreach(prog IN LISTS programs)
    add_program(${prog} ${prog}.cpp)
  endforeach()
  add_task_cases("${task}" ${group})
  if(IS_DIRECTORY ${here}/examples)
    add_script_test(${group}.examples ${PROJECT_SOURCE_DIR}/tests/run_examples.py ${here})
  endif()
  add_task_scripts("${task}" ${group})
  add_task_streams("${task}" ${group})

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${here})
  string(JSON task SET "${task}" folder "\"${folder}\"")
  get_property(tasks GLOBAL PROPERTY SUITE_TASKS)
  string(JSON count LENGTH "${tasks}" tasks)
  string(JSON tasks SET "${tasks}" tasks ${count} "${task}")
  set_property(GLOBAL PROPERTY SUITE_TASKS "${tasks}")
endfunction()
