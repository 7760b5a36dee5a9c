list(APPEND BRANCHWISE_CORE_SOURCES
    appearance/language_codes.cpp
    appearance/language_file.cpp
    appearance/languages_folder.cpp
    appearance/text_lines.cpp
    appearance/translated_texts.cpp
    appearance/ui_translation.cpp
    appearance/windows_language_ids.cpp
)
