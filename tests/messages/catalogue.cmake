# cmake -DSOURCE=<source tree> -DPOT=<file> [-DCHECK=ON] -DXGETTEXT=… -DMSGCMP=… -P catalogue.cmake
# Gathers every text the sources mark for translation (tr, trn, N_), in every
# file of src/, into the template POT; with CHECK, fails when a catalogue of
# po/ lacks one of them or leaves it untranslated or fuzzy.
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/src/*.cpp ${SOURCE}/src/*.h)
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --keyword=tr --keyword=trn:1,2 --keyword=N_
          --add-comments=TRANSLATORS --package-name=daxo --sort-by-file -o ${POT} ${sources}
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed")
endif()
if(CHECK)
  file(GLOB catalogues ${SOURCE}/po/*.po)
  if(NOT catalogues)
    message(FATAL_ERROR "no catalogue in po/")
  endif()
  foreach(catalogue IN LISTS catalogues)
    execute_process(COMMAND ${MSGCMP} ${catalogue} ${POT} RESULT_VARIABLE failed ERROR_VARIABLE why)
    if(failed)
      message(FATAL_ERROR "${catalogue} lacks texts of the sources:\n${why}")
    endif()
  endforeach()
endif()
