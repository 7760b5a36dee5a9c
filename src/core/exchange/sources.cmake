# Import and export: which reader a file needs, what an entry becomes as a file, and
# where in a folder it goes.
list(APPEND BRANCHWISE_CORE_SOURCES
    exchange/entry_export.cpp
    exchange/export_file_name.cpp
    exchange/export_format.cpp
    exchange/file_import.cpp
    exchange/folder_export.cpp
)
