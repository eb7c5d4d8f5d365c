# The Debian package: in the build folder, `cpack -G DEB` makes
# daxo_<version>_<arch>.deb from the install rules (cmake/install.cmake).
# Depends comes from the shared libraries of the program and its modules
# (dpkg-shlibdeps), plus the Japanese font the printed sheets are set in.
set(DAXO_PACKAGE_MAINTAINER "the DAXO team <daxo@example.org>" CACHE STRING "Maintainer field of the package")

# Which modules are built is known only once every part has been read.
macro(daxo_package)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME daxo)
  set(CPACK_PACKAGE_VENDOR "the DAXO team")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "addition drill of the Japanese MS-DOS machines")
  # The summary above is the description's first line.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "DAXO is an addition drill from the NEC PC-98, Fujitsu FM and PC/AT machines
of the MS-DOS years, played as its players knew it in a terminal of at least
80 x 25 or in a window of its own. A row of 4 to 19 digits is shown; the
player builds the triangle beneath it, each digit the ones digit of the sum of
the two above it, against the clock.
.
It also makes problem and answer sheets of up to 29 digits, in batches of up
to 99, printed through CUPS, kept as PDF, or written as Shift-JIS text files.
The texts of the game are Japanese.")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DAXO_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  # man-db shows the manual pages (`man daxo`); a minimal Debian has no man,
  # and apt installs what a package recommends unless told otherwise.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS man-db)
  if(TARGET daxo_print)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
    # lp hands the sheets to the print queue; without it they are kept as DAXO_PRN.PDF.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, man-db")
  endif()
  include(CPack)
endmacro()
cmake_language(DEFER CALL daxo_package)
