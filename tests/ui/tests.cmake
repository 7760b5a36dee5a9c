# Window tests: the offscreen platform, scripted answers to every question.
branchwise_add_test(ui_tests
    SOURCES
        ui/app_form_test.cpp
        ui/editing_commands_test.cpp
        ui/editor_document_lifetime_test.cpp
        links/link_notation.cpp
        ui/editor_links_test.cpp
        ui/editor_popup_menu_test.cpp
        ui/editor_fonts_test.cpp
        ui/entry_selection_test.cpp
        ui/file_lifecycle_test.cpp
        ui/focused_text_commands_test.cpp
        ui/outline_commands_test.cpp
        ui/outline_rearrange_test.cpp
        ui/outline_tree_view_test.cpp
        ui/picture_clipboard_test.cpp
        ui/search_mode_test.cpp
        ui/spelling_test.cpp
        ui/toolbar_icons_test.cpp
        ui/window_teardown_test.cpp
    LABELS ui
    LIBS branchwise_ui branchwise_test_support
    WIDGETS)
