# Run by CPack on its staging folder before the packages are made: strips
# every ELF file that was installed, whoever's install rule put it there
# (CPack's own stripping reaches only install(TARGETS) rules), and drops the
# sections a packaged binary does not need, as Debian's own tools do.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(COMMAND strip --strip-unneeded --remove-section=.comment --remove-section=.note
      "${file}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip falhou em ${file}")
  endif()
endforeach()
