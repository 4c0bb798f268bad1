# The level-14 benchmarks play the level tests' script on the headless driver.
if(TARGET bench_level14_playthrough AND TARGET quill_test_support)
  target_sources(bench_level14_playthrough PRIVATE
                 ${PROJECT_SOURCE_DIR}/tests/levels/level_scripts.cpp
                 ${PROJECT_SOURCE_DIR}/tests/levels/outdoor/level14_scripts.cpp)
  target_include_directories(bench_level14_playthrough PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_level14_playthrough PRIVATE quill_test_support)
endif()
