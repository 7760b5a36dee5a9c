list(APPEND BRANCHWISE_CORE_SOURCES
    spelling/block_words.cpp
    spelling/dictionary_caption.cpp
    spelling/live_spelling.cpp
    spelling/spelling_pass.cpp
    spelling/spelling_verdicts.cpp
    spelling/spelling_words.cpp
)
