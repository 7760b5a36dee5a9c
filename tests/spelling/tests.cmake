# Spell checking: the word rules, live marks and the dialog's walk with a scripted
# checker, and the real Enchant checker where the en_US dictionary is installed.
branchwise_add_test(spelling_tests
    SOURCES
        spelling/enchant_checker_test.cpp
        spelling/live_spelling_test.cpp
        spelling/spelling_pass_test.cpp
        spelling/spelling_words_test.cpp
    LABELS spelling
    LIBS branchwise_test_support branchwise_enchant)
