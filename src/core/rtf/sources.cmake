# Rich text codecs. Each file of this folder is listed here.
list(APPEND BRANCHWISE_CORE_SOURCES
    rtf/rich_text_properties.cpp
)
