# vorn_append_block(<target> <block file> <block target> <what>)
# The issue's content rides at the end of a program's executable. Linking depends on the block
# file, so a new block relinks and is appended again to a fresh executable.
function(vorn_append_block target block block_target what)
  if(NOT block)
    message(STATUS "${target}: the ${what} block is not built here; the executable carries none")
    return()
  endif()
  if(TARGET ${block_target})
    add_dependencies(${target} ${block_target})
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${block})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND sh -c "cat \"$1\" >> \"$2\"" append ${block} $<TARGET_FILE:${target}>
    COMMENT "Appending the ${what} block to ${target}"
    VERBATIM)
endfunction()

# A library of one table the issue's table generator wrote (a path under VORN_TABLES_DIR), built
# after the generator has run.
function(vorn_issue_table target table)
  set(_source ${VORN_TABLES_DIR}/${table})
  set_source_files_properties(${_source} PROPERTIES GENERATED TRUE)
  add_library(${target} STATIC ${_source})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${VORN_TABLES_DIR})
  target_link_libraries(${target} PRIVATE vorn_warnings)
  add_dependencies(${target} issue_tables)
endfunction()
