# The maker's services: help, feedback and the update check, against a local HTTP server
# on 127.0.0.1 that each test starts itself; nothing reaches beyond this machine.
branchwise_add_test(maker_core_tests
    SOURCES
        maker/feedback_test.cpp
        maker/letter_rain_test.cpp
        maker/local_http_server.cpp
        maker/maker_texts_test.cpp
        maker/post_form_test.cpp
        maker/update_check_test.cpp
    LABELS maker
    LIBS branchwise_maker branchwise_test_support Qt6::Network)

# The About box, the feedback window, the update notice and the Help menu, on the
# offscreen platform with scripted answers to every message.
branchwise_add_test(maker_window_tests
    SOURCES
        maker/about_box_test.cpp
        maker/feedback_form_test.cpp
        maker/local_http_server.cpp
        maker/update_notice_test.cpp
    LABELS maker
    LIBS branchwise_ui branchwise_maker branchwise_test_support Qt6::Network
    WIDGETS)
