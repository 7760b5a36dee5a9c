# Rich text codecs. Each file of this folder is listed here.
list(APPEND BRANCHWISE_CORE_SOURCES
    richtext/content_exchange.cpp
    richtext/list_marker.cpp
    richtext/rich_text_clipboard.cpp
    richtext/rich_text_properties.cpp
    richtext/rtf_bitmap.cpp
    richtext/rtf_character_formatting.cpp
    richtext/rtf_content.cpp
    richtext/rtf_document_tables.cpp
    richtext/rtf_fields.cpp
    richtext/rtf_fonts.cpp
    richtext/rtf_format_words.cpp
    richtext/rtf_lists.cpp
    richtext/rtf_output.cpp
    richtext/rtf_paragraph_formatting.cpp
    richtext/rtf_paragraphs.cpp
    richtext/rtf_parser.cpp
    richtext/rtf_picture_writer.cpp
    richtext/rtf_pictures.cpp
    richtext/rtf_reader.cpp
    richtext/rtf_shapes_and_footnotes.cpp
    richtext/rtf_tables.cpp
    richtext/rtf_to_text.cpp
    richtext/rtf_tokenizer.cpp
    richtext/rtf_word_table.cpp
    richtext/rtf_writer.cpp
)
