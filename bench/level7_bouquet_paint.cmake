# The bouquet's paint benchmarks drive the level through the test driver over the tests' art.
if(TARGET bench_level7_bouquet_paint AND TARGET quill_test_support)
  target_sources(bench_level7_bouquet_paint PRIVATE ${PROJECT_SOURCE_DIR}/tests/levels/gifts/bouquet_art.cpp)
  target_include_directories(bench_level7_bouquet_paint PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_level7_bouquet_paint PRIVATE quill_test_support)
endif()
