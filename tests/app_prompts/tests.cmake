# The dialog classes are compiled in directly, so these tests need nothing else of the
# window code.
branchwise_add_test(prompt_tests
    SOURCES
        app_prompts/dialog_pickers_test.cpp
        app_prompts/modal_driver.cpp
        app_prompts/question_dialog_test.cpp
        app_prompts/scripted_prompts_test.cpp
        ${CMAKE_SOURCE_DIR}/src/ui/app/choice_dialog.cpp
        ${CMAKE_SOURCE_DIR}/src/ui/app/dialog_prompts.cpp
        ${CMAKE_SOURCE_DIR}/src/ui/app/question_dialog.cpp
    LABELS ui
    WIDGETS
    LIBS branchwise_test_support Qt6::Widgets)
