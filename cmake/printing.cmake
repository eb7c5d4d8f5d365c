# The printer of the real host renders sheets as PDF (Cairo, fonts found with
# fontconfig) and hands them to the print queue (CUPS), in the module
# daxo_print.so, loaded at the first print job; the same module draws the
# progress chart of daxo --history --chart (SVG, PNG, PDF).
find_package(PkgConfig REQUIRED)
pkg_check_modules(DAXO_PRINTING REQUIRED IMPORTED_TARGET cairo-pdf cairo-svg cairo-ft fontconfig)
find_package(Cups REQUIRED)
daxo_loadable_module(daxo_print print_module.cpp
  print_pdf.cpp print_queue.cpp print_process.cpp print_layout.cpp print_rules.cpp progress_chart.cpp)
target_link_libraries(daxo_print_code PUBLIC PkgConfig::DAXO_PRINTING Cups::Cups)
