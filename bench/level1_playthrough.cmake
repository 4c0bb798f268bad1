# The level-1 playthrough benchmark replays the level tests' script on the headless driver.
if(TARGET bench_level1_playthrough AND TARGET quill_test_support)
  target_sources(bench_level1_playthrough PRIVATE ${PROJECT_SOURCE_DIR}/tests/levels/level_scripts.cpp)
  target_include_directories(bench_level1_playthrough PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_level1_playthrough PRIVATE quill_test_support)
endif()
