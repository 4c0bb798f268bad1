# The game's folders import only downward. Each folder is a target compiled against an include
# root of its own that holds links to itself and to the folders below it and nothing else, so an
# include of a higher folder (or of another level group) does not compile.
function(quill_include_root out name)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# quill_layer(name FOLDER dir SEES lower folders...): an object library of dir's sources.
function(quill_layer name)
  cmake_parse_arguments(layer "" "FOLDER" "SEES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer_FOLDER}/*.cpp)
  quill_include_root(root ${name} ${layer_FOLDER} ${layer_SEES})
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PUBLIC platform)
  quill_warnings(${name})
endfunction()
