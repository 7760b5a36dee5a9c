list(APPEND BRANCHWISE_CORE_SOURCES
    text/ansi_code_page.cpp
    text/code_page_codec.cpp
    text/text_file_decoding.cpp
)
