# Installing (cmake --install, DESTDIR, the package): the program in bin/, the
# loadable modules in a folder of their own (lib/daxo/), the manual pages, and
# the README, docs/faithful.md and the copyright in share/doc/daxo/.
#
# The program finds its modules from its own executable's folder, by the path
# from the program's folder to the module folder fixed here, so an installed
# tree still works when moved (DESTDIR, another prefix); the build tree keeps
# the modules beside the executable, where the program also looks.
include(GNUInstallDirs)
set(DAXO_INSTALL_MODULEDIR "lib/daxo" CACHE STRING "Folder of the loadable modules (relative to the prefix, or absolute)")

function(daxo_install_path variable dir)
  if(IS_ABSOLUTE "${dir}")
    set(${variable} "${dir}" PARENT_SCOPE)
  else()
    set(${variable} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
daxo_install_path(program_dir "${CMAKE_INSTALL_BINDIR}")
daxo_install_path(module_dir "${DAXO_INSTALL_MODULEDIR}")
file(RELATIVE_PATH DAXO_MODULE_DIR_FROM_EXECUTABLE "${program_dir}" "${module_dir}")
# The module loader (src/host/system) is built with this path.

# The manual pages, with the version filled in, and compressed as the
# manual reader expects them (gzip -n: the same bytes on every build).
find_program(DAXO_GZIP gzip)
set(DAXO_MANUALS "")
function(daxo_manual source page)
  set(made ${CMAKE_BINARY_DIR}/man/${page})
  configure_file(${CMAKE_SOURCE_DIR}/docs/${source} ${made} @ONLY)
  if(DAXO_GZIP)
    add_custom_command(OUTPUT ${made}.gz COMMAND ${DAXO_GZIP} -9nc ${made} > ${made}.gz DEPENDS ${made} VERBATIM)
    set(made ${made}.gz)
  endif()
  get_filename_component(section_dir ${page} DIRECTORY)
  install(FILES ${made} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section_dir})
  set(DAXO_MANUALS ${DAXO_MANUALS} ${made} PARENT_SCOPE)
endfunction()
daxo_manual(daxo.6.in man6/daxo.6)
daxo_manual(daxo.ja.6.in ja/man6/daxo.6)
add_custom_target(daxo_manuals ALL DEPENDS ${DAXO_MANUALS})

install(FILES README.md docs/faithful.md docs/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The targets exist only once the whole of CMakeLists.txt has been read.
macro(daxo_install_targets)
  install(TARGETS daxo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  get_property(DAXO_MODULES GLOBAL PROPERTY DAXO_MODULES)
  if(DAXO_MODULES)
    install(TARGETS ${DAXO_MODULES} LIBRARY DESTINATION ${DAXO_INSTALL_MODULEDIR})
  endif()
  if(DAXO_TESTS)
    daxo_install_tests()
  endif()
endmacro()
cmake_language(DEFER CALL daxo_install_targets)

# The installed program as its user meets it: ctest first installs the build
# into a DESTDIR of its own (install_into_destdir), then runs the tests of
# tests/install/ on what was installed there.
macro(daxo_install_tests)
  set(DAXO_INSTALL_TEST_ROOT ${CMAKE_BINARY_DIR}/install-test)
  add_test(NAME install_into_destdir
    COMMAND ${CMAKE_COMMAND} -DROOT=${DAXO_INSTALL_TEST_ROOT} -DBUILD=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/tests/install/install_into_destdir.cmake)
  set_tests_properties(install_into_destdir PROPERTIES FIXTURES_SETUP daxo_installed LABELS e2e TIMEOUT 120)

  add_executable(daxo_install_tests tests/install/installed_messages_test.cpp tests/install/installed_program_test.cpp
    tests/install/installed_window_test.cpp)
  target_link_libraries(daxo_install_tests PRIVATE daxo_test_support GTest::gtest_main)
  target_compile_definitions(daxo_install_tests PRIVATE
    DAXO_VERSION="${PROJECT_VERSION}"
    DAXO_INSTALLED_ROOT="${DAXO_INSTALL_TEST_ROOT}/usr"
    DAXO_INSTALLED_MODULES="${DAXO_INSTALL_MODULEDIR}")
  add_dependencies(daxo_install_tests daxo daxo_manuals daxo_catalogues)
  gtest_discover_tests(daxo_install_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED daxo_installed LABELS e2e)
endmacro()
