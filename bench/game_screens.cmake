# The game's screens with synthetic art run on the headless driver.
if(TARGET bench_game_screens AND TARGET quill_test_support)
  target_include_directories(bench_game_screens PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_game_screens PRIVATE quill_test_support)
endif()
