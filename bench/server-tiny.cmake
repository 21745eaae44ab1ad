# The tiny set on the test server: loads it (bench_pgload, the server named by MEMORIN_TEST_PG, a schema of
# its own) and runs every data benchmark once against it. Run by ctest as bench_server_tiny. A benchmark
# fails here also when psql refused one of its comparison statements (the benchmark itself only leaves the
# cell empty then).
if(NOT DEFINED ENV{MEMORIN_TEST_PG})
  message("no test server (MEMORIN_TEST_PG): skipped")
  return()
endif()
execute_process(COMMAND ${LOADER} ${DATA} ${FOLDER} - bench_tiny RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "bench_pgload ended with ${status}")
endif()
foreach(benchmark ${BENCHMARKS})
  execute_process(COMMAND ${benchmark} ${FOLDER} RESULT_VARIABLE status ERROR_VARIABLE errors)
  message("${errors}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${benchmark} ended with ${status} on the server")
  endif()
  if(errors MATCHES "(^|\n)psql: |timings for")
    message(FATAL_ERROR "${benchmark}: psql did not run every comparison statement")
  endif()
endforeach()
