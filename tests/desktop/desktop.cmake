# The end-to-end runner tests start the real program and play the scripts kept with it.
if(TARGET desktop_tests AND TARGET quillmoor)
  add_dependencies(desktop_tests quillmoor)
  target_compile_definitions(desktop_tests PRIVATE
    QUILL_RUNNER_PROGRAM="$<TARGET_FILE:quillmoor>"
    QUILL_PLAYTHROUGH_DIR="${PROJECT_SOURCE_DIR}/scripts/playthroughs")
endif()
