# The number of jobs `make build` hands to cmake --build: JOBS when given,
# else CMAKE_BUILD_PARALLEL_LEVEL when it is set. `make -n` only prints the
# commands. Arguments: SOURCE, the folder of the Makefile.
function(expect_jobs wanted)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT;ARGUMENTS" ${ARGN})
  # Nothing of a make that runs this test reaches the make it runs.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=MAKEFLAGS --unset=MFLAGS
                          --unset=MAKELEVEL --unset=JOBS --unset=CMAKE_BUILD_PARALLEL_LEVEL
                          ${ARG_ENVIRONMENT}
                          make --no-print-directory -n -C "${SOURCE}" build
                          BUILD=build-for-jobs-test ${ARG_ARGUMENTS}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  string(FIND "${out}" "cmake --build build-for-jobs-test -j ${wanted}\n" found)
  if(NOT result EQUAL 0 OR found EQUAL -1)
    message(FATAL_ERROR "wanted -j ${wanted} with ${ARGN}; make printed (${result}):\n"
                        "${out}${errors}")
  endif()
endfunction()

expect_jobs(3 ENVIRONMENT CMAKE_BUILD_PARALLEL_LEVEL=3)
expect_jobs(5 ENVIRONMENT CMAKE_BUILD_PARALLEL_LEVEL=3 ARGUMENTS JOBS=5)
