# The level-10 playthrough benchmark replays the dinner tests' script on the headless driver.
if(TARGET bench_level10_playthrough AND TARGET quill_test_support)
  target_sources(bench_level10_playthrough PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/levels/level_scripts.cpp
    ${PROJECT_SOURCE_DIR}/tests/levels/dinner/dinner_script.cpp)
  target_include_directories(bench_level10_playthrough PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_level10_playthrough PRIVATE quill_test_support)
endif()
