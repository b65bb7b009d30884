# Run at every build (cmake -P): writes OUTPUT with the source's commit and whether tracked files differ
# from it, rewriting the file only when that changes so nothing rebuilds for nothing. Outside a git
# checkout, or without git, the commit is 40 zeros and the source counts as clean.
set(commit "0000000000000000000000000000000000000000")
set(dirty false)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse HEAD
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE head_status ERROR_QUIET)
  if(head_status EQUAL 0 AND head MATCHES "^[0-9a-f]+$")
    string(LENGTH "${head}" head_length)
    if(head_length EQUAL 40)
      set(commit "${head}")
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changes RESULT_VARIABLE status_status ERROR_QUIET)
      if(NOT status_status EQUAL 0 OR NOT changes STREQUAL "")
        set(dirty true)
      endif()
    endif()
  endif()
endif()
set(text "#pragma once\n#define LT_BUILD_COMMIT \"${commit}\"\n#define LT_BUILD_SOURCE_DIRTY ${dirty}\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
