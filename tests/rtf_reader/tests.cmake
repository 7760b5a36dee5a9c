branchwise_add_test(rtf_reader_tests
    SOURCES
        rtf_reader/list_marker_test.cpp
        rtf_reader/rtf_bad_input_test.cpp
        rtf_reader/rtf_corpus_test.cpp
        rtf_reader/rtf_reader_test.cpp
        rtf_reader/rtf_tokenizer_test.cpp
    LABELS rtf
    LIBS branchwise_test_support)
