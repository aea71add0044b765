# Every test runs with a home of its own under the build tree, emptied before each CTest run, so that
# no test reads or writes the user's settings (a file dialog keeps its state in
# $XDG_CONFIG_HOME/QtProject.conf) and a first run behaves as any later one.
set(CATHLAB_TEST_HOMES ${CMAKE_BINARY_DIR}/test-homes)

# Gives the test its home: HOME and the XDG folders under it, made fresh by the test_homes step.
function(cathlab_test_home test)
  set(home ${CATHLAB_TEST_HOMES}/${test})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config"
                                                        "XDG_DATA_HOME=${home}/.local/share" "XDG_CACHE_HOME=${home}/.cache"
                                                        "XDG_STATE_HOME=${home}/.local/state")
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED test_homes)
  set_property(GLOBAL APPEND PROPERTY CATHLAB_TEST_HOME_NAMES ${test})
endfunction()

# The step that empties the homes and makes one for each test given one; CTest runs it first
# whenever such a test runs (ctest -R too). Called once every test is known.
function(cathlab_test_homes_step)
  get_property(names GLOBAL PROPERTY CATHLAB_TEST_HOME_NAMES)
  string(REPLACE ";" "," names "${names}")
  add_test(NAME test_homes COMMAND ${CMAKE_COMMAND} -DHOMES=${CATHLAB_TEST_HOMES} -DNAMES=${names}
                                   -P ${CMAKE_SOURCE_DIR}/cmake/fresh_homes.cmake)
  set_tests_properties(test_homes PROPERTIES FIXTURES_SETUP test_homes)
endfunction()
