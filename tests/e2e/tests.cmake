# The real program under Xvfb, driven with xdotool; the screenshot is kept in the build
# folder's e2e-artefacts/.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    add_test(NAME e2e.first_run
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x800x24"
                     ${CMAKE_CURRENT_SOURCE_DIR}/e2e/first_run_e2e.sh
                     $<TARGET_FILE:branchwise> $<TARGET_FILE:branchwise-cli>
                     ${CMAKE_BINARY_DIR}/e2e-artefacts)
    set_tests_properties(e2e.first_run PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
