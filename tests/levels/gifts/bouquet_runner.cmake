# The bouquet's runner test plays a script with two fingers through the real program.
if(TARGET level_tests AND TARGET quillmoor)
  add_dependencies(level_tests quillmoor)
  target_compile_definitions(level_tests PRIVATE QUILL_BOUQUET_RUNNER="$<TARGET_FILE:quillmoor>")
endif()
