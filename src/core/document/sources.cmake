list(APPEND BRANCHWISE_CORE_SOURCES
    document/atomic_file.cpp
    document/bwn_reader.cpp
    document/bwn_writer.cpp
    document/content_lines.cpp
    document/document_file.cpp
    document/entry_pool.cpp
    document/sibling_storage.cpp
    document/outline.cpp
    document/outline_item_model.cpp
)
