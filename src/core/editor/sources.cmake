list(APPEND BRANCHWISE_CORE_SOURCES
    editor/text_statistics.cpp
)
