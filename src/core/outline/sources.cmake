# Entry commands, rearranging, sorting and search over the outline model.
list(APPEND BRANCHWISE_CORE_SOURCES
    outline/drop_placement.cpp
    outline/entry_moves.cpp
    outline/placement.cpp
)
