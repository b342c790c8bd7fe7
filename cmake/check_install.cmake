# The install test: installs the build into a fresh prefix and runs the installed programs from
# there, so that `velk` finds `velk-script.so` and `velk-full` and `velk_console` finds `velk` beside it.
# Run as: cmake -DBUILD=<build> -DPREFIX=<empty folder to use> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(bin ${PREFIX}/bin)
set(work ${PREFIX}/work)
file(MAKE_DIRECTORY ${work})
# The programs' configuration and runtime folders stay inside the prefix.
set(env ${CMAKE_COMMAND} -E env HOME=${work} XDG_CONFIG_HOME=${work}/config XDG_RUNTIME_DIR=${work} --unset=VELK_LANG)

# Runs the command in the work folder with standard input from the file (or none); fails unless it
# ends with 0 and its standard output holds the text.
function(expect_output text input)
  if(input)
    set(from INPUT_FILE ${input})
  else()
    set(from INPUT_FILE /dev/null)
  endif()
  execute_process(COMMAND ${env} ${ARGN} WORKING_DIRECTORY ${work} ${from} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  string(FIND "${out}" "${text}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${ARGN}: exit ${status}, wanted \"${text}\" in the output\n${out}\n${err}")
  endif()
endfunction()

foreach(program velk velk-script.so velk-full velk_console)
  if(NOT EXISTS ${bin}/${program})
    message(FATAL_ERROR "${program} is not installed in ${bin}")
  endif()
endforeach()
expect_output("velk " "" ${bin}/velk --version)
expect_output("velk " "" ${bin}/velk_console --version)
expect_output("" "" ${bin}/velk design first.velk material.add "{\"name\":\"Chipboard\",\"thickness\":16}")
if(NOT EXISTS ${work}/first.velk)
  message(FATAL_ERROR "velk design wrote no first.velk")
endif()
# A script run loads `velk-script.so` beside `velk`.
file(WRITE ${work}/hello.js "console.log('hello from a script')\n")
expect_output("hello from a script" "" ${bin}/velk script first.velk hello.js)
file(WRITE ${work}/mcp.in "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"tools/list\"}\n")
expect_output("\"window_connect\"" ${work}/mcp.in ${bin}/velk mcp)
expect_output("\"window_connect\"" ${work}/mcp.in ${bin}/velk_console mcp)
# Nothing of it stays in the build folder.
file(REMOVE_RECURSE ${PREFIX})
