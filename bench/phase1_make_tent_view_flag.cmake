# The flag painter's benchmark plays level 15 to its painter with the tent tests' player steps.
if(TARGET bench_phase1_make_tent_view_flag AND TARGET quill_test_support)
  target_sources(bench_phase1_make_tent_view_flag PRIVATE ${PROJECT_SOURCE_DIR}/tests/levels/outdoor/phase1_make_tent_view_play.cpp)
  target_include_directories(bench_phase1_make_tent_view_flag PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_phase1_make_tent_view_flag PRIVATE quill_test_support)
endif()
