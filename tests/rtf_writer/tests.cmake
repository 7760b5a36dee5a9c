branchwise_add_test(rtf_writer_tests
    SOURCES
        rtf_writer/rtf_test_scanner.cpp
        rtf_writer/rtf_writer_test.cpp
    LABELS rtf
    LIBS branchwise_test_support)
