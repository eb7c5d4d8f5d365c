# The printer of the real host renders sheets as PDF (Cairo, fonts found with
# fontconfig) and hands them to the print queue (CUPS).
find_package(PkgConfig REQUIRED)
pkg_check_modules(DAXO_PRINTING REQUIRED IMPORTED_TARGET cairo-pdf cairo-ft fontconfig)
find_package(Cups REQUIRED)
target_link_libraries(daxo_host PRIVATE PkgConfig::DAXO_PRINTING Cups::Cups)
