branchwise_add_test(translation_tests
    SOURCES
        appearance/language_detection_test.cpp
        appearance/language_file_test.cpp
        appearance/language_test_folder.cpp
        appearance/shipped_languages_test.cpp
        appearance/windows_language_ids_test.cpp
    LABELS i18n
    LIBS branchwise_test_support)
# The shipped files are checked where they are written, so a test run needs no install.
target_compile_definitions(translation_tests PRIVATE
    BRANCHWISE_LANGUAGES_SOURCE="${PROJECT_SOURCE_DIR}/Languages")
