# Rich text codecs. Each file of this folder is listed here.
list(APPEND BRANCHWISE_CORE_SOURCES
    rtf/content_exchange.cpp
    rtf/list_marker.cpp
    rtf/rich_text_clipboard.cpp
    rtf/rich_text_properties.cpp
    rtf/rtf_bitmap.cpp
    rtf/rtf_content.cpp
    rtf/rtf_document_tables.cpp
    rtf/rtf_format_words.cpp
    rtf/rtf_output.cpp
    rtf/rtf_parser.cpp
    rtf/rtf_picture_writer.cpp
    rtf/rtf_reader.cpp
    rtf/rtf_to_text.cpp
    rtf/rtf_tokenizer.cpp
    rtf/rtf_writer.cpp
)
