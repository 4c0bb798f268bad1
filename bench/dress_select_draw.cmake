# The dress shop's drawing benchmark opens the level through the tests' headless driver.
if(TARGET bench_dress_select_draw AND TARGET quill_test_support)
  target_include_directories(bench_dress_select_draw PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_dress_select_draw PRIVATE quill_test_support)
endif()
