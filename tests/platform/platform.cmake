memorin_add_test(tst_inifile SOURCES platform/tst_inifile.cpp)
memorin_add_test(tst_passwords SOURCES platform/tst_passwords.cpp)
