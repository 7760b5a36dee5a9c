# Addresses made links: the text rules and the routines over documents.
branchwise_add_test(links_tests
    SOURCES
        links/link_notation.cpp
        links/link_text_test.cpp
        links/url_scan_test.cpp
        links/paragraph_links_test.cpp
        links/link_editing_test.cpp
    LABELS editor
    LIBS branchwise_test_support)
