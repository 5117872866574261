# cmake -DFILE=<executable> -DBLOCK=<block> -P tail_check.cmake
# Fails unless the executable ends with the block: a strip or a re-link after the append
# would cut the articles off.
foreach(f FILE BLOCK)
  if(NOT EXISTS "${${f}}")
    message(FATAL_ERROR "${${f}} is not there; build it first")
  endif()
endforeach()
file(SIZE "${FILE}" file_size)
file(SIZE "${BLOCK}" block_size)
if(file_size LESS block_size)
  message(FATAL_ERROR "${FILE} has ${file_size} bytes, fewer than the ${block_size} of the block")
endif()
math(EXPR offset "${file_size} - ${block_size}")
file(READ "${FILE}" tail OFFSET ${offset} HEX)
file(READ "${BLOCK}" block HEX)
if(NOT tail STREQUAL block)
  message(FATAL_ERROR "${FILE} does not end with the article block ${BLOCK}")
endif()
