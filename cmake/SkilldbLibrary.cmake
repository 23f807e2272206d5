# skilldb_library(NAME SOURCES...): the static library of the folder src/NAME, named
# skilldb_NAME and skilldb::NAME.
#
# Its sources and its users include its headers as "NAME/header.h". The library
# exports one include root of its own, in the build tree, that holds NAME/ alone (a
# link to the folder): a target finds "NAME/…" only when it links the library, so an
# include of a layer the target does not link fails to compile instead of passing
# unnoticed, and the links of each CMakeLists.txt are its dependencies.
function(skilldb_library name)
  add_library(skilldb_${name} STATIC ${ARGN})
  add_library(skilldb::${name} ALIAS skilldb_${name})
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include)
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  target_include_directories(skilldb_${name} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
