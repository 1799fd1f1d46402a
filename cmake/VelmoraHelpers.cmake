# Small helpers shared by the folders' CMakeLists.

# velmora_glob(<var> <dir>...): every .cpp below the given folders, re-globbed
# when files are added so that new sources need no CMake edit.
function(velmora_glob var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# velmora_library(<name> <dir> <link>...): a static library of every source in
# <dir>; while the folder is still empty it is an interface library, so that the
# targets that name it already configure.
function(velmora_library name dir)
  velmora_glob(sources ${dir})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/source)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/source)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
