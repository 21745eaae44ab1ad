# The printers: the seam the program prints through, and Qt Print Support in a module of the program folder
# loaded when printing is first asked for, so that the program starts without that library.
target_sources(memorin_gui PRIVATE
  src/platform/TPrinters.h src/platform/TPrinters.cpp
)
add_library(memorin_print MODULE
  src/platform/TPrinters.h src/platform/TQtPrinters.cpp
)
target_link_libraries(memorin_print PRIVATE memorin_settings Qt6::Widgets Qt6::PrintSupport)
memorin_add_module(memorin_print)
