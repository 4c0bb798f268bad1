# The cinema benchmarks replay the cinema tests' scripts on the headless driver.
foreach(bench bench_level3_runner_frame bench_level4_playthrough)
  if(TARGET ${bench} AND TARGET quill_test_support)
    target_sources(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/tests/levels/cinema/cinema_scripts.cpp)
    target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${bench} PRIVATE quill_test_support)
  endif()
endforeach()
