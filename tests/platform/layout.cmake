# The source folders include each other one way only: no circle, and no subsystem includes another.
add_test(NAME include_graph COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-include-graph.sh)
