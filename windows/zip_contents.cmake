# Puts together the folder that is zipped for Windows users: the demo issue, the reader program, the
# tools, a short read-me, and the licence texts of everything linked into them.
#   cmake -DROOT= -DOUT= -DISSUE= -DREADER= -DVXTOOL= -DVXPLAY= -DWINDOWS_SOURCES= -P zip_contents.cmake
file(MAKE_DIRECTORY ${OUT}/licences)
file(COPY ${ISSUE} ${READER} ${VXTOOL} ${VXPLAY} DESTINATION ${OUT})
file(COPY ${ROOT}/windows/README.txt DESTINATION ${OUT})
configure_file(${ROOT}/LICENSE ${OUT}/licences/vortamellix44.txt COPYONLY)

# The libraries' own texts, from their source packages and from Debian's mingw-w64 packages.
function(licence name pattern)
  file(GLOB found ${pattern})
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "licence text of ${name}: ${pattern} matches ${count} files")
  endif()
  configure_file(${found} ${OUT}/licences/${name}.txt COPYONLY)
endfunction()
licence(SDL2 "${WINDOWS_SOURCES}/libsdl2-*/LICENSE.txt")
licence(libpng "${WINDOWS_SOURCES}/libpng1.6-*/LICENSE")
licence(libopenmpt "${WINDOWS_SOURCES}/libopenmpt-*/LICENSE")
licence(libimagequant "${WINDOWS_SOURCES}/libimagequant-*/COPYRIGHT")
licence(zlib /usr/share/doc/libz-mingw-w64-dev/copyright)
licence(mingw-w64-runtime /usr/share/doc/mingw-w64-x86-64-dev/copyright)
licence(gcc-runtime /usr/share/doc/gcc-mingw-w64-base/copyright)
