# The test driver library, for the tests and the benchmarks (whichever is configured first
# defines it).
if(NOT TARGET test_harness)
  find_package(GTest REQUIRED)
  add_library(test_harness STATIC ${CMAKE_SOURCE_DIR}/tests/harness/game_driver.cpp)
  target_link_libraries(test_harness PUBLIC game eng_headless GTest::gtest)
  target_compile_definitions(test_harness PUBLIC
    MF_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MF_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
    MF_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data" MF_BINARY_DIR="${CMAKE_BINARY_DIR}")
endif()
