# The save torture: a driver that saves a document over and over, and a harness that
# kills it with SIGKILL at random moments and checks what is on disk after each kill.
# `make test` runs a short round; `make torture` the long one.
add_library(branchwise_torture_document STATIC torture/torture_document.cpp)
target_link_libraries(branchwise_torture_document PUBLIC branchwise_core)
target_include_directories(branchwise_torture_document PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/torture)

add_executable(save_torture_driver torture/save_torture_driver.cpp)
target_link_libraries(save_torture_driver PRIVATE branchwise_torture_document)
add_executable(save_torture torture/save_torture.cpp)
target_link_libraries(save_torture PRIVATE branchwise_torture_document)

add_test(NAME torture.kill_during_saves
         COMMAND save_torture $<TARGET_FILE:save_torture_driver> 15)
set_tests_properties(torture.kill_during_saves PROPERTIES LABELS torture TIMEOUT 300)

add_custom_target(run_torture
    COMMAND save_torture $<TARGET_FILE:save_torture_driver> 300
    DEPENDS save_torture save_torture_driver
    USES_TERMINAL
    COMMENT "Killing the save driver 300 times")
