memorin_add_test(tst_datastore SOURCES data/tst_datastore.cpp)
memorin_add_test(tst_recovery SOURCES data/tst_recovery.cpp)
memorin_add_test(tst_datasafety SOURCES data/tst_datasafety.cpp)
memorin_add_test(tst_backups SOURCES data/tst_backups.cpp)
memorin_add_test(tst_sharedanswers SOURCES data/tst_sharedanswers.cpp)
memorin_add_test(tst_filecheck SOURCES data/tst_filecheck.cpp)
# A server of its own stopped and started under a loop of answers (in the pass on the PostgreSQL server).
memorin_add_test(tst_lostserver SOURCES data/tst_lostserver.cpp)
target_compile_definitions(tst_lostserver PRIVATE MEMORIN_SCRIPTS="${CMAKE_SOURCE_DIR}/scripts")
