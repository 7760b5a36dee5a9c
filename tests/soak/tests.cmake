# A long session in the main window, checked for memory that grows with every step.
branchwise_add_test(soak_tests
    SOURCES
        soak/long_session_test.cpp
    LABELS soak
    LIBS branchwise_ui branchwise_test_support
    WIDGETS)
