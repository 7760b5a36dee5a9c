branchwise_add_test(editor_options_tests
    SOURCES
        editor_options/color_text_test.cpp
        editor_options/default_font_settings_test.cpp
        editor_options/font_style_bits_test.cpp
        editor_options/stored_integer_test.cpp
        editor_options/left_to_right_text_test.cpp
    LABELS editor
    LIBS branchwise_test_support)
