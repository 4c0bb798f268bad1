# The JVM test is a program of its own: it must hold exactly one copy of the game, the shared
# library the host loads, so it links that library and nothing of the game statically.
set(bridge_jvm_source ${CMAKE_CURRENT_LIST_DIR}/jvm/bridge_jvm_test.cpp)
if(TARGET bridge_tests)
  get_target_property(bridge_test_sources bridge_tests SOURCES)
  list(REMOVE_ITEM bridge_test_sources ${bridge_jvm_source})
  set_property(TARGET bridge_tests PROPERTY SOURCES ${bridge_test_sources})
endif()

if(TARGET quill_native AND JNI_FOUND)
  get_filename_component(bridge_jdk ${JAVA_INCLUDE_PATH} DIRECTORY)
  find_program(bridge_javac javac HINTS ${bridge_jdk}/bin NO_DEFAULT_PATH)
endif()
if(TARGET quill_native AND JNI_FOUND AND bridge_javac)
  string(REPLACE "/" "." QUILL_HOST_PACKAGE_DOTS "${QUILL_HOST_PACKAGE}")
  set(bridge_java_gen ${CMAKE_CURRENT_BINARY_DIR}/bridge_java_src/${QUILL_HOST_PACKAGE})
  set(bridge_java_out ${CMAKE_CURRENT_BINARY_DIR}/bridge_java)
  set(bridge_java_sources)
  file(GLOB bridge_java_templates CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/jvm/java/*.java.in)
  foreach(template IN LISTS bridge_java_templates)
    get_filename_component(java_name ${template} NAME_WLE)
    configure_file(${template} ${bridge_java_gen}/${java_name} @ONLY)
    list(APPEND bridge_java_sources ${bridge_java_gen}/${java_name})
  endforeach()
  add_custom_command(
    OUTPUT ${bridge_java_out}/stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bridge_java_out}
    COMMAND ${bridge_javac} -d ${bridge_java_out} ${bridge_java_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${bridge_java_out}/stamp
    DEPENDS ${bridge_java_sources}
    COMMENT "Compiling the Java stand-ins of the host")
  add_custom_target(bridge_jvm_java DEPENDS ${bridge_java_out}/stamp)

  add_executable(bridge_jvm_tests ${bridge_jvm_source})
  add_dependencies(bridge_jvm_tests bridge_jvm_java quill_native)
  target_include_directories(bridge_jvm_tests PRIVATE ${PROJECT_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
  target_compile_definitions(bridge_jvm_tests PRIVATE
    QUILL_HAVE_JNI=1
    QUILL_HOST_PACKAGE="${QUILL_HOST_PACKAGE}"
    QUILL_HOST_PACKAGE_JNI=${quill_host_package_jni}
    QUILL_BRIDGE_JVM_CLASSPATH="${bridge_java_out}"
    QUILL_NATIVE_LIBRARY="$<TARGET_FILE:quill_native>")
  target_link_libraries(bridge_jvm_tests PRIVATE $<TARGET_FILE:quill_native> ${JNI_LIBRARIES}
                        GTest::gtest GTest::gtest_main Threads::Threads)
  quill_warnings(bridge_jvm_tests)
  gtest_discover_tests(bridge_jvm_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endif()
