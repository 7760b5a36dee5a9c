branchwise_add_test(core_tests
    SOURCES
        core/ansi_code_page_test.cpp
        core/bwn_format_test.cpp
        core/cli_import_test.cpp
        core/cli_test.cpp
        core/code_page_codec_test.cpp
        core/content_lines_test.cpp
        core/data_folder_test.cpp
        core/disk_fault_test.cpp
        core/document_file_test.cpp
        core/entry_pool_test.cpp
        core/outline_test.cpp
        core/program_files_test.cpp
        core/settings_store_test.cpp
        core/text_statistics_test.cpp
        core/version_test.cpp
    LABELS core
    LIBS branchwise_test_support)
