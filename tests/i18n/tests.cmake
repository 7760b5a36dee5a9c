branchwise_add_test(translation_tests
    SOURCES
        i18n/language_detection_test.cpp
        i18n/language_file_test.cpp
        i18n/language_test_folder.cpp
        i18n/shipped_languages_test.cpp
        i18n/windows_language_ids_test.cpp
    LABELS i18n
    LIBS branchwise_test_support)
# The shipped files are checked where they are written, so a test run needs no install.
target_compile_definitions(translation_tests PRIVATE
    BRANCHWISE_LANGUAGES_SOURCE="${PROJECT_SOURCE_DIR}/Languages")
