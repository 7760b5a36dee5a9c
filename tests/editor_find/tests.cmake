# Find and replace, printing and the editor background: the rules as tables over the
# core, the dialogs and commands through real events on an offscreen window.
branchwise_add_test(editor_find_core_tests
    SOURCES
        editor_find/background_layout_test.cpp
        editor_find/text_search_test.cpp
    LABELS editor
    LIBS branchwise_test_support)

branchwise_add_test(editor_find_ui_tests
    SOURCES
        editor_find/background_test.cpp
        editor_find/find_dialog_test.cpp
        editor_find/print_command_test.cpp
    LABELS editor ui
    LIBS branchwise_ui branchwise_test_support
    WIDGETS)
