# The two kinds of target that a folder declares.

include(GoogleTest)

# noodleboop_library(<name> [FLAT] [PUBLIC <libraries>] [PRIVATE <libraries>])
# Makes a library of every source in the current folder and, unless FLAT, in its subfolders.
function(noodleboop_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FLAT" "" "PUBLIC;PRIVATE")
  if(arg_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.hpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.hpp)
  endif()
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$") # The entries of programs.
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# noodleboop_test(<name> [LIBRARIES <libraries>] [NEEDS <targets>] [ENVIRONMENT <var=value>...])
# Makes the program <name>-test of every source in the current folder and its subfolders; ctest
# runs each of its tests with the given environment.
function(noodleboop_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;NEEDS;ENVIRONMENT")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  if(NOT sources)
    return() # A folder whose tests are still to come.
  endif()
  add_executable(${name}-test ${sources} "${PROJECT_SOURCE_DIR}/tests/support/driver_leaks.cpp")
  target_include_directories(${name}-test PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name}-test PRIVATE ${arg_LIBRARIES} GTest::gmock GTest::gtest_main)
  if(arg_NEEDS)
    add_dependencies(${name}-test ${arg_NEEDS})
  endif()
  set(properties "")
  if(arg_ENVIRONMENT)
    set(properties PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name}-test TEST_PREFIX "${name}/" DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${properties})
endfunction()
