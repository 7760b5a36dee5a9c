branchwise_add_test(rtf_writer_tests
    SOURCES
        rtf_writer/content_exchange_test.cpp
        rtf_writer/rich_text_clipboard_test.cpp
        rtf_writer/rtf_picture_writer_test.cpp
        rtf_writer/rtf_round_trip_test.cpp
        rtf_writer/rtf_test_scanner.cpp
        rtf_writer/rtf_writer_test.cpp
    LABELS rtf
    LIBS branchwise_test_support)

# Opens what the writer produces in LibreOffice; skipped where soffice is missing.
branchwise_add_test(rtf_interop_tests
    SOURCES
        rtf_writer/rtf_interop_test.cpp
    LABELS interop
    LIBS branchwise_test_support)
