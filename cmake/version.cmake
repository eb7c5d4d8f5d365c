# The version, set once by project(VERSION …), reaches the program through a
# generated header (daxo_version.h), and the manual pages and the package
# through their own configure steps.
configure_file(${CMAKE_CURRENT_LIST_DIR}/daxo_version.h.in ${CMAKE_BINARY_DIR}/generated/daxo_version.h @ONLY)
add_library(daxo_version INTERFACE)
target_include_directories(daxo_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
