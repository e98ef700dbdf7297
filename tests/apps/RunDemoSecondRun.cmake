# Runs the demo, then its second run as scripts/demo does (the saved session copied into the
# second run's output folder), and checks that the session brought the markups back into their
# two layers and that the second run's picture of the view is the first run's, byte for byte.
#   cmake -DPROGRAM=... -DEDITION=current|earlier -DSCRIPT=demo-second-run.session -DOUT=folder
#         -P RunDemoSecondRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/HostRun.cmake)
file(REMOVE_RECURSE ${OUT})
run_host("the demo" output ${PROGRAM} --edition ${EDITION} --out ${OUT})
file(MAKE_DIRECTORY ${OUT}/second-run)
file(COPY ${OUT}/layers.avxsession DESTINATION ${OUT}/second-run)
run_host("the second run" output ${PROGRAM} ${SCRIPT} --edition ${EDITION} --out ${OUT}/second-run)
set(expected
  "host reads the viewer session from layers.avxsession: 1 records"
  "view 'main' holds 5 markup\\(s\\)"
  "  layer 1 \"Markups\": Freehand1 Freehand2 Line1"
  "  layer 2 \"Notes\" \\(current\\): Rectangle1 Freehand3"
  "host checks references: all balanced")
expect_lines("the second run" "${output}" ${expected})
file(SHA256 ${OUT}/layers.png first)
file(SHA256 ${OUT}/second-run/layers.png second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the second run's picture differs from the first run's")
endif()
