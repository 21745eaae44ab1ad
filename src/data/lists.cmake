# The choosing lists of the statistics and the export of expressions, and the engine's dialect.
target_sources(memorin_core PRIVATE
  src/data/TContentLists.h src/data/TContentLists.cpp
  src/data/TSqlDialect.h
)
