# The programs as a person meets them: each ordinary mistake gives one line saying what is wrong,
# a non-zero exit and nothing left behind; --help and -h print the usage and exit 0.
#   cmake -DHOST=... -DREGISTER=... -DIMAGE_INFO=... -DMODULE=... -DFIXTURES=... -DWORK=folder
#         -P ProgramMistakes.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder ${WORK}/tmp)
file(WRITE ${WORK}/damaged.hive "not a hive")
file(WRITE ${WORK}/empty.hive "")
file(WRITE ${WORK}/text.dll "plain text")
file(WRITE ${WORK}/plain-file "x")
file(COPY ${FIXTURES}/tool-8.bmp DESTINATION ${WORK})

# Runs one case: the exit code must be `want` and standard error (or, for 0, standard output)
# must match `pattern`; the temporary folder must stay empty.
function(expect name want pattern)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(want EQUAL 0)
    set(text "${out}")
  else()
    set(text "${err}")
  endif()
  if(NOT status EQUAL want OR NOT text MATCHES "${pattern}")
    message(SEND_ERROR "${name}: exit ${status} (wanted ${want})\nstdout: ${out}\nstderr: ${err}")
  endif()
  file(GLOB left ${WORK}/tmp/*)
  if(left)
    message(SEND_ERROR "${name}: left behind ${left}")
  endif()
endfunction()

set(ENV{TMPDIR} ${WORK}/tmp)
foreach(program HOST REGISTER IMAGE_INFO)
  expect("${program} --help" 0 "usage:" ${${program}} --help)
  expect("${program} -h" 0 "usage:" ${${program}} -h)
endforeach()

# Registry hives that cannot be used.
expect("host, hive folder" 1 "folder: is a folder" ${HOST} --hive ${WORK}/folder --out ${WORK}/out)
expect("host, damaged hive" 1 "damaged.hive: damaged registry hive" ${HOST} --hive ${WORK}/damaged.hive --out ${WORK}/out)
expect("register, hive folder" 1 "folder: is a folder" ${REGISTER} register ${MODULE} --hive ${WORK}/folder)
set(ENV{ANNOVEX_REGISTRY} ${WORK}/folder)
expect("register, ANNOVEX_REGISTRY folder" 1 "folder: is a folder" ${REGISTER} print)
unset(ENV{ANNOVEX_REGISTRY})
expect("print, missing hive" 1 "missing.hive: no such registry hive" ${REGISTER} print --hive ${WORK}/missing.hive)
expect("print, empty hive" 1 "empty.hive: empty file" ${REGISTER} print --hive ${WORK}/empty.hive)
expect("print, damaged hive" 1 "damaged registry hive" ${REGISTER} print --hive ${WORK}/damaged.hive)
expect("register, damaged hive" 1 "damaged registry hive" ${REGISTER} register ${MODULE} --hive ${WORK}/damaged.hive)
file(READ ${WORK}/damaged.hive kept)
if(NOT kept STREQUAL "not a hive")
  message(SEND_ERROR "the damaged hive was overwritten")
endif()
expect("register says what" 0 "registered .*: 6 classes \\(.*AnnovexModuleManager" ${REGISTER} register ${MODULE} --hive ${WORK}/good.hive)

# Modules that cannot be used, each with its reason.
expect("module missing" 1 "nothing.dll: No such file" ${HOST} --module ${WORK}/nothing.dll --out ${WORK}/out)
expect("module folder" 1 "folder: is a folder" ${REGISTER} register ${WORK}/folder --hive ${WORK}/m.hive)
expect("module text" 1 "text.dll: not a module library" ${REGISTER} register ${WORK}/text.dll --hive ${WORK}/m.hive)
expect("unknown edition" 1 "unknown edition 'newest': choose current or earlier" ${HOST} --edition newest)
expect("output folder is a file" 1 "cannot make the output folder" ${HOST} --out ${WORK}/plain-file/out)

# Images that do not load, each with its reason; an output that is the input is refused.
expect("image folder" 1 "folder: is a folder" ${IMAGE_INFO} ${WORK}/folder)
expect("image missing" 1 "missing.png: No such file" ${IMAGE_INFO} ${WORK}/missing.png)
expect("image not an image" 1 "text.dll: not an image" ${IMAGE_INFO} ${WORK}/text.dll)
expect("image page beyond" 1 "no page 2 \\(the file has 1 page\\)" ${IMAGE_INFO} --page 2 ${WORK}/tool-8.bmp)
expect("output is input" 1 "is the input file" ${IMAGE_INFO} ${WORK}/tool-8.bmp ${WORK}/tool-8.bmp)
file(SIZE ${WORK}/tool-8.bmp size)
file(SIZE ${FIXTURES}/tool-8.bmp original)
if(NOT size EQUAL original)
  message(SEND_ERROR "the input image was overwritten")
endif()

# A palette image is written as the colours it shows, not as grey indices.
expect("palette image as colours" 0 "pixels: " ${IMAGE_INFO} ${WORK}/tool-8.bmp ${WORK}/tool-8.pam)
file(READ ${WORK}/tool-8.pam header LIMIT 64)
if(NOT header MATCHES "DEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\n")
  message(SEND_ERROR "the 8-bit palette BMP was not written in colour:\n${header}")
endif()
