# GoogleTest for both targets: the system's build on the host, built from the machine's
# sources with mingw-w64 for windows (the test executables then run under Wine).
if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# One CTest entry per executable, not per case: each Wine process start costs seconds.
function(quorrel_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(CMAKE_CROSSCOMPILING)
    # Under Wine all tests share the run's one X screen, where one test's windows, focus or
    # exclusive display would disturb another's: they take turns. A test stuck there (a dialog
    # waiting for a click) fails the run instead of holding it.
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 RESOURCE_LOCK wine_screen)
  endif()
endfunction()
