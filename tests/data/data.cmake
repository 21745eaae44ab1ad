memorin_add_test(tst_datastore SOURCES data/tst_datastore.cpp)
memorin_add_test(tst_recovery SOURCES data/tst_recovery.cpp)
memorin_add_test(tst_datasafety SOURCES data/tst_datasafety.cpp)
memorin_add_test(tst_backups SOURCES data/tst_backups.cpp)
