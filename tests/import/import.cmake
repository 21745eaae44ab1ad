# The readers of word lists to import: delimited text and KVTML.
memorin_add_test(tst_delimitedtext SOURCES import/tst_delimitedtext.cpp)
memorin_add_test(tst_kvtml SOURCES import/tst_kvtml.cpp)
