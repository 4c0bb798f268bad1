# The frame benchmark draws the same quads through pixman for comparison.
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
if(TARGET bench_render_frame)
  target_link_libraries(bench_render_frame PRIVATE PkgConfig::PIXMAN)
endif()
if(TARGET bench_render_paths)
  target_link_libraries(bench_render_paths PRIVATE PkgConfig::PIXMAN)
endif()
