# The benchmarks' generated library: deterministic, and its counters, levels and dates follow its answer logs.
if(MEMORIN_BENCH)
  memorin_add_test(tst_benchdata SOURCES bench/tst_benchdata.cpp)
  target_link_libraries(tst_benchdata PRIVATE memorin_bench_support)
endif()
# The same library on the PostgreSQL server (bench_pgload); skipped unless the tests run on a server.
if(MEMORIN_BENCH)
  memorin_add_test(tst_benchserver SOURCES bench/tst_benchserver.cpp)
  target_link_libraries(tst_benchserver PRIVATE memorin_bench_support)
endif()
