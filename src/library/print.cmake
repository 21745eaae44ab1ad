# Word lists and test sheets on paper and in PDF: what is read and laid out (core), how it is drawn and the
# dialog (GUI).
target_sources(memorin_core PRIVATE
  src/library/TPrintLayout.h src/library/TPrintLayout.cpp
  src/library/TPrintRecords.h src/library/TPrintRecords.cpp
  src/library/TPrintDocuments.h src/library/TPrintDocuments.cpp
)
target_sources(memorin_gui PRIVATE
  src/library/TPrintRenderer.h src/library/TPrintRenderer.cpp
  src/library/TfrmTisk.h src/library/TfrmTisk.cpp
)
