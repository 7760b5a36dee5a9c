# Import and export: the core's codecs, names and routes, and the command line.
branchwise_add_test(exchange_tests
    SOURCES
        exchange/cli_export_test.cpp
        exchange/export_disk_fault_test.cpp
        exchange/export_file_name_test.cpp
        exchange/file_import_test.cpp
        exchange/folder_export_test.cpp
        exchange/html_codec_test.cpp
    LABELS core
    LIBS branchwise_test_support)

# The menu commands in the window, answered by script, and the real dialogs they build.
branchwise_add_test(exchange_window_tests
    SOURCES
        app_prompts/modal_driver.cpp
        exchange/exchange_dialogs_test.cpp
        exchange/export_window_test.cpp
        exchange/import_window_test.cpp
    LABELS ui
    LIBS branchwise_ui branchwise_test_support
    WIDGETS)

# LibreOffice opens what the exports write; skipped where it is missing.
branchwise_add_test(exchange_interop_tests
    SOURCES
        exchange/exchange_interop_test.cpp
    LABELS interop
    LIBS branchwise_test_support)
