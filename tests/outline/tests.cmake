branchwise_add_test(outline_tests
    SOURCES
        outline/entry_commands_test.cpp
        outline/outline_notation.cpp
        outline/rearranging_test.cpp
        outline/search_cli_test.cpp
        outline/search_test.cpp
        outline/title_sort_test.cpp
    LABELS outline
    LIBS branchwise_test_support)
