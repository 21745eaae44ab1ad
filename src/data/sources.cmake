# Sources of src/data.
target_sources(memorin_core PRIVATE
  src/data/TDataError.h src/data/TDataError.cpp
  src/data/TSchema.h src/data/TSchema.cpp
  src/data/TCzechCollation.h src/data/TCzechCollation.cpp
  src/data/TDataStore.h src/data/TDataStore.cpp src/data/TLazyReads.cpp
  src/data/TSqliteStatement.h src/data/TSqliteStatement.cpp
  src/data/TRowReader.h src/data/TRowReader.cpp
  src/data/TBookTable.h src/data/TBookTable.cpp
  src/data/TBookLanguages.h src/data/TBookLanguages.cpp
  src/data/TTextForms.h src/data/TTextForms.cpp
  src/data/TPasswords.h src/data/TPasswords.cpp
  src/data/TSession.h
  src/data/TSoundFolders.h src/data/TSoundFolders.cpp
  src/data/TUserAccounts.h src/data/TUserAccounts.cpp
  src/data/TDatabaseRecovery.h src/data/TDatabaseRecovery.cpp
  src/data/TDatabaseRepair.h src/data/TDatabaseRepair.cpp
  src/data/TDataMessages.h src/data/TDataMessages.cpp
  src/data/TBackups.h src/data/TBackups.cpp
  src/data/TFileCheck.h src/data/TFileCheck.cpp
)
# The check of the whole file interrupts the engine directly when the program ends before it has finished.
find_package(SQLite3 REQUIRED)
target_link_libraries(memorin_core PRIVATE SQLite::SQLite3)
