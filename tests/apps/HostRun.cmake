# What the demo tests share: running the host program, failing with its output when it exits with
# anything but 0, and checking that its output matches each expected line (a regular expression).
#   run_host(WHAT OUTPUT_VARIABLE command...)
#   expect_lines(WHAT "${output}" line...)
function(run_host what output_var)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} exited with ${status}\n${output}\n${errors}")
  endif()
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

function(expect_lines what output)
  foreach(line IN LISTS ARGN)
    if(NOT output MATCHES "${line}")
      message(FATAL_ERROR "${what}'s output lacks \"${line}\"\n${output}")
    endif()
  endforeach()
endfunction()
