list(APPEND BRANCHWISE_CORE_SOURCES
    links/link_text.cpp
    links/link_style.cpp
    links/url_scan.cpp
    links/paragraph_links.cpp
    links/link_typing.cpp
    links/link_text_edit.cpp
    links/plain_text_paste.cpp
)
