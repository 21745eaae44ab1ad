# Tests of the logic of testing without windows.
memorin_add_test(tst_answerchecker SOURCES testing/tst_answerchecker.cpp)
memorin_add_test(tst_gradetable SOURCES testing/tst_gradetable.cpp)
memorin_add_test(tst_numberfield SOURCES testing/tst_numberfield.cpp)
memorin_add_test(tst_periodboundary SOURCES testing/tst_periodboundary.cpp)
memorin_add_test(tst_profiletexts SOURCES testing/tst_profiletexts.cpp)
