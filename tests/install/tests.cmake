# Installing into a temporary prefix, as a user or a package build would.
add_test(NAME install.into_temporary_prefix
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_CURRENT_LIST_DIR}/installed_files.txt)
set_tests_properties(install.into_temporary_prefix PROPERTIES LABELS install)
