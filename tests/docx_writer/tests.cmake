branchwise_add_test(docx_writer_tests
    SOURCES
        docx_writer/docx_test_package.cpp
        docx_writer/docx_writer_test.cpp
        docx_writer/docx_zip_package_test.cpp
    LABELS docx
    LIBS branchwise_test_support)

# Opens what the writer produces in LibreOffice and python-docx; each test is skipped
# where its program is missing.
branchwise_add_test(docx_interop_tests
    SOURCES
        docx_writer/docx_interop_test.cpp
    LABELS interop
    LIBS branchwise_test_support)
