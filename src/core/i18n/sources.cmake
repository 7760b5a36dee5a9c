list(APPEND BRANCHWISE_CORE_SOURCES
    i18n/language_codes.cpp
    i18n/language_file.cpp
    i18n/languages_folder.cpp
    i18n/text_lines.cpp
    i18n/translated_texts.cpp
    i18n/ui_translation.cpp
    i18n/windows_language_ids.cpp
)
