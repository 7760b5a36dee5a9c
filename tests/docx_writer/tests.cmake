branchwise_add_test(docx_writer_tests
    SOURCES
        docx_writer/docx_test_package.cpp
        docx_writer/docx_writer_test.cpp
    LABELS docx
    LIBS branchwise_test_support)
