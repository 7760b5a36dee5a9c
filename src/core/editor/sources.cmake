list(APPEND BRANCHWISE_CORE_SOURCES
    editor/color_text.cpp
    editor/date_time_text.cpp
    editor/text_statistics.cpp
    editor/default_font_settings.cpp
    editor/font_style_bits.cpp
    editor/stored_integer.cpp
    editor/background_layout.cpp
    editor/page_numbered_printing.cpp
    editor/text_search.cpp
    editor/left_to_right_text.cpp
)
