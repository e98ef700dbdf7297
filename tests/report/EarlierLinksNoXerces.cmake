# The earlier edition has no XML writer and must not need Xerces-C: its module's dynamic section
# names no Xerces library.
#   cmake -DMODULE=.../earlier/Annovex.dll -P EarlierLinksNoXerces.cmake
execute_process(COMMAND readelf -d ${MODULE} RESULT_VARIABLE status OUTPUT_VARIABLE section)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${MODULE}")
endif()
if(section MATCHES "libxerces")
  message(FATAL_ERROR "the earlier edition's module needs Xerces-C:\n${section}")
endif()
if(NOT section MATCHES "NEEDED")
  message(FATAL_ERROR "no dynamic section in ${MODULE}")
endif()
