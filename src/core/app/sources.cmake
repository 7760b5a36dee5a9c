list(APPEND BRANCHWISE_CORE_SOURCES
    app/app_info.cpp
    app/data_folder.cpp
    app/program_files.cpp
    app/question_buttons.cpp
    app/settings_keys.cpp
    app/settings_store.cpp
)
