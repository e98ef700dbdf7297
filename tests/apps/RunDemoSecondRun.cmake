# Runs the demo's second run on the first run's output, as scripts/demo does (the saved session
# copied into the second run's own output folder), and checks that the session brought the
# markups back into their two layers and that the second run's picture of the view is the first
# run's, byte for byte. The first run is the demo test of the same edition (its fixture), which
# ctest runs to its end before this one starts; this test only reads its folder.
#   cmake -DPROGRAM=... -DEDITION=current|earlier -DSCRIPT=demo-second-run.session
#         -DFIRST=first-run-folder -DOUT=folder -P RunDemoSecondRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/HostRun.cmake)
foreach(file layers.avxsession layers.png)
  if(NOT EXISTS ${FIRST}/${file})
    message(FATAL_ERROR "the first run left no ${FIRST}/${file} (run the demo test first)")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${FIRST}/layers.avxsession DESTINATION ${OUT})
run_host("the second run" output ${PROGRAM} ${SCRIPT} --edition ${EDITION} --out ${OUT})
set(expected
  "host reads the viewer session from layers.avxsession: 1 records"
  "view 'main' holds 5 markup\\(s\\)"
  "  layer 1 \"Markups\": Freehand1 Freehand2 Line1"
  "  layer 2 \"Notes\" \\(current\\): Rectangle1 Freehand3"
  "host checks references: all balanced")
expect_lines("the second run" "${output}" ${expected})
file(SHA256 ${FIRST}/layers.png first)
file(SHA256 ${OUT}/layers.png second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the second run's picture differs from the first run's")
endif()
