# The JNI backend test starts a JVM of the JDK that CMake found and calls a tiny Java class.
if(TARGET host_tests AND JNI_FOUND)
  get_filename_component(host_test_jdk ${JAVA_INCLUDE_PATH} DIRECTORY)
  find_program(host_test_javac javac HINTS ${host_test_jdk}/bin NO_DEFAULT_PATH)
  if(host_test_javac)
    set(host_java_sources ${CMAKE_CURRENT_LIST_DIR}/java/quilltest/HostProbe.java)
    set(host_java_out ${CMAKE_CURRENT_BINARY_DIR}/host_java)
    add_custom_command(
      OUTPUT ${host_java_out}/quilltest/HostProbe.class
      COMMAND ${CMAKE_COMMAND} -E make_directory ${host_java_out}
      COMMAND ${host_test_javac} -d ${host_java_out} ${host_java_sources}
      DEPENDS ${host_java_sources}
      COMMENT "Compiling the Java probe of the host tests")
    add_custom_target(host_tests_java DEPENDS ${host_java_out}/quilltest/HostProbe.class)
    add_dependencies(host_tests host_tests_java)
    target_compile_definitions(host_tests PRIVATE QUILL_HOST_TEST_CLASSPATH="${host_java_out}")
    target_link_libraries(host_tests PRIVATE ${JNI_LIBRARIES})
  endif()
endif()
