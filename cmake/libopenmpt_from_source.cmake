# libopenmpt compiled from its source tree (Debian's source package), for the builds that have no
# libopenmpt package to link: the web page (web/) and the Windows programs (windows/).
#
#   vx_add_libopenmpt(SOURCE)   the static library target `openmpt` from the sources SOURCE/Makefile.am
#                               lists for the library, its headers for those who link it

function(vx_add_libopenmpt source)
  file(STRINGS ${source}/Makefile.am lines
       REGEX "^(MPT_FILES_(SRC_MPT|SRC_OPENMPT|COMMON|SOUNDBASE|SOUNDLIB|SOUNDDSP)|libopenmpt_la_SOURCES) \\+= .*\\.cpp$")
  set(sources)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.* \\+= " "" file "${line}")
    list(APPEND sources ${source}/${file})
  endforeach()
  list(LENGTH sources count)
  if(count LESS 50)
    message(FATAL_ERROR "found only ${count} library sources in ${source}/Makefile.am")
  endif()
  add_library(openmpt STATIC ${sources})
  target_compile_definitions(openmpt PRIVATE LIBOPENMPT_BUILD)
  target_compile_options(openmpt PRIVATE -w)
  target_include_directories(openmpt PRIVATE ${source} ${source}/src ${source}/common ${source}/build/svn_version)
  target_include_directories(openmpt SYSTEM INTERFACE ${source})
endfunction()
