# Themes, window placement and the language choice: the decisions without windows (the
# D-Bus portal over a bus daemon of the test's own, skipped without dbus-daemon), then the
# main window's appearance commands on the offscreen platform.
branchwise_add_test(appearance_tests
    SOURCES
        appearance/dbus_portal_test.cpp
        appearance/desktop_dark_mode_test.cpp
        appearance/language_choice_test.cpp
        appearance/theme_decision_test.cpp
        appearance/window_placement_test.cpp
        i18n/language_test_folder.cpp
    LABELS appearance
    LIBS branchwise_appearance branchwise_test_support Qt6::DBus)

branchwise_add_test(appearance_window_tests
    SOURCES
        appearance/language_chooser_test.cpp
        appearance/theme_commands_test.cpp
        appearance/window_placement_window_test.cpp
    LABELS appearance ui
    LIBS branchwise_ui branchwise_test_support
    WIDGETS)
# The flags of the languages we ship are checked against the files where they are written.
target_compile_definitions(appearance_window_tests PRIVATE
    BRANCHWISE_LANGUAGES_SOURCE="${PROJECT_SOURCE_DIR}/Languages")
