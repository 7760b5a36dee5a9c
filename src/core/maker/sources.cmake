list(APPEND BRANCHWISE_MAKER_SOURCES
    maker/email_address.cpp
    maker/feedback_message.cpp
    maker/letter_rain.cpp
    maker/maker_host.cpp
    maker/notice_link.cpp
    maker/post_form.cpp
    maker/update_answer.cpp
    maker/update_check.cpp
    maker/update_checker_thread.cpp
    maker/update_store.cpp
)
