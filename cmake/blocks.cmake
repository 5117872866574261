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
