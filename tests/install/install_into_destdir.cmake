# cmake -DROOT=<folder> -DBUILD=<build folder> -P install_into_destdir.cmake
# Installs the build with the prefix /usr into the empty folder ROOT, as a
# package would lay it out (used by the tests of the installed program).
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
  OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD} into ${ROOT} failed")
endif()
