# Entry commands, rearranging, sorting and search over the outline model.
list(APPEND BRANCHWISE_CORE_SOURCES
    outline/body_plain_text.cpp
    outline/drop_placement.cpp
    outline/entry_creation.cpp
    outline/entry_deletion.cpp
    outline/entry_moves.cpp
    outline/placement.cpp
    outline/search_index.cpp
    outline/title_sort.cpp
)
