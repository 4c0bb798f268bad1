# The bonfire's frame benchmark plays level 16 with the bonfire tests' player steps.
if(TARGET bench_bonefire_view_frame AND TARGET quill_test_support)
  target_sources(bench_bonefire_view_frame PRIVATE ${PROJECT_SOURCE_DIR}/tests/levels/outdoor/bonefire_view_play.cpp)
  target_include_directories(bench_bonefire_view_frame PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_bonefire_view_frame PRIVATE quill_test_support)
endif()
