# The printer of the real host renders sheets as PDF (Cairo, fonts found with
# fontconfig) and hands them to the print queue (CUPS), in the module
# daxo_print.so, loaded at the first print job; it also draws the progress
# chart of daxo --history --chart (SVG, PNG, PDF).  Without Cairo or CUPS (or
# with DAXO_PRINT off) there is no module: a print job is kept as the raw
# bytes of DAXO_PRN.TXT and the game says it could not print.  The layout of a
# page, its ruled lines and the running of lp need neither library and stay
# in daxo_host (the web page's print page uses them too).
option(DAXO_PRINT "Build the printing module (PDF through Cairo, the queue through CUPS)" ON)
set(DAXO_PRINT_MISSING "")
if(NOT DAXO_PRINT)
  set(DAXO_PRINT_MISSING "DAXO_PRINT is off")
else()
  find_package(PkgConfig)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(DAXO_PRINTING QUIET IMPORTED_TARGET cairo-pdf cairo-svg cairo-ft fontconfig)
  endif()
  find_package(Cups)
  if(NOT DAXO_PRINTING_FOUND)
    set(DAXO_PRINT_MISSING "no Cairo with PDF, SVG and FreeType, or no fontconfig (cairo-pdf, cairo-svg, cairo-ft, fontconfig for pkg-config)")
  elseif(NOT CUPS_FOUND)
    set(DAXO_PRINT_MISSING "no CUPS")
  endif()
endif()

if(DAXO_PRINT_MISSING)
  daxo_loadable_module(daxo_print print_module.cpp print_pdf.cpp print_queue.cpp progress_chart.cpp
    LEFT_OUT "${DAXO_PRINT_MISSING}, so print jobs go to DAXO_PRN.TXT")
  # The tests of the PDF pages and of the print queue.
  list(APPEND DAXO_LEFT_OUT_TESTS "/tests/host/print_(pdf|queue)_test" "/tests/e2e/print_queue_session_test")
else()
  daxo_loadable_module(daxo_print print_module.cpp print_pdf.cpp print_queue.cpp progress_chart.cpp)
  target_link_libraries(daxo_print_code PUBLIC PkgConfig::DAXO_PRINTING Cups::Cups)
endif()
