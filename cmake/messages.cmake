# The message catalogues of the commands (po/<language>.po, GNU gettext):
# each compiled by msgfmt into locale/<language>/LC_MESSAGES/daxo.mo beside the
# program in the build tree, and installed under share/locale (the package
# too).  The program finds them from its own folder by the path fixed here,
# as it finds its modules (cmake/install.cmake).
find_program(DAXO_MSGFMT msgfmt REQUIRED)
find_program(DAXO_XGETTEXT xgettext REQUIRED)
set(DAXO_LANGUAGES ja)

daxo_install_path(locale_dir "${CMAKE_INSTALL_LOCALEDIR}")
file(RELATIVE_PATH DAXO_LOCALE_DIR_FROM_EXECUTABLE "${program_dir}" "${locale_dir}")

set(DAXO_CATALOGUES "")
foreach(language IN LISTS DAXO_LANGUAGES)
  set(made ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/daxo.mo)
  add_custom_command(OUTPUT ${made}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${DAXO_MSGFMT} --check -o ${made} ${CMAKE_SOURCE_DIR}/po/${language}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po VERBATIM)
  install(FILES ${made} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  list(APPEND DAXO_CATALOGUES ${made})
endforeach()
add_custom_target(daxo_catalogues ALL DEPENDS ${DAXO_CATALOGUES})

# The template of every text marked in the sources (po/daxo.pot), made again
# by `cmake --build build --target daxo_pot` after a text changes; the test
# Messages.EveryTextTranslated makes it afresh and fails on a text that a
# catalogue lacks.
find_program(DAXO_MSGCMP msgcmp REQUIRED)
set(DAXO_CATALOGUE_SCRIPT ${CMAKE_SOURCE_DIR}/tests/messages/catalogue.cmake)
add_custom_target(daxo_pot
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DPOT=${CMAKE_SOURCE_DIR}/po/daxo.pot
          -DXGETTEXT=${DAXO_XGETTEXT} -P ${DAXO_CATALOGUE_SCRIPT} VERBATIM)
