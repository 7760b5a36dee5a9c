branchwise_add_test(docx_reader_tests
    SOURCES
        docx/docx_corpus_test.cpp
        docx/docx_package_builder.cpp
        docx/docx_reader_test.cpp
        docx/docx_rtf_agreement_test.cpp
        docx/docx_bad_input_test.cpp
        docx/docx_cli_import_test.cpp
        docx/xml_pull_parser_test.cpp
    LABELS docx
    LIBS branchwise_test_support)

# Both halves of the format together: what the writer writes, the reader reads back.
branchwise_add_test(docx_round_trip_tests
    SOURCES
        docx/docx_round_trip_test.cpp
    LABELS docx
    LIBS branchwise_test_support)
