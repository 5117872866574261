# vorn_add_screens(TARGET <target> NAMESPACE <ns> HEADER <name.h>
#                  CRUNCHED <NAME> <file.ans> <bytes> [<NAME> <file.ans> <bytes> ...]
#                  RAW <NAME> <file.ans> <cols> <rows> [...])
# Compiles `.ans` art with the screen compiler (tools/scrc) into <name.h>, declaring
# `namespace <ns> { extern const unsigned char NAME[<size>]; }`, and a .cpp holding the data.
# Both are generated in the build tree and added to <target>; the header's folder is on the
# target's public include path. Art files are relative to the calling CMakeLists.txt. The build
# fails with the screen's name and sizes when crunched art needs more than its length.
function(vorn_add_screens)
  cmake_parse_arguments(S "" "TARGET;NAMESPACE;HEADER" "CRUNCHED;RAW" ${ARGN})
  if(NOT S_TARGET OR NOT S_NAMESPACE OR NOT S_HEADER)
    message(FATAL_ERROR "vorn_add_screens: TARGET, NAMESPACE and HEADER are all needed")
  endif()
  if(S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vorn_add_screens(${S_TARGET}): unexpected arguments ${S_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET scrc)
    message(FATAL_ERROR "vorn_add_screens(${S_TARGET}): the screen compiler (tools/scrc) is not part of this build")
  endif()

  set(args "")
  set(art "")
  foreach(kind CRUNCHED RAW)
    if(kind STREQUAL "CRUNCHED")
      set(width 3)
    else()
      set(width 4)
    endif()
    set(list ${S_${kind}})
    list(LENGTH list n)
    math(EXPR rest "${n} % ${width}")
    if(NOT rest EQUAL 0)
      message(FATAL_ERROR "vorn_add_screens(${S_TARGET}): ${kind} takes groups of ${width} (NAME file.ans ...), got: ${list}")
    endif()
    while(list)
      list(POP_FRONT list name file a)
      cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE file)
      list(APPEND art ${file})
      if(kind STREQUAL "CRUNCHED")
        list(APPEND args crunched ${name} ${file} ${a})
      else()
        list(POP_FRONT list b)
        list(APPEND args raw ${name} ${file} ${a} ${b})
      endif()
    endwhile()
  endforeach()
  if(NOT art)
    message(FATAL_ERROR "vorn_add_screens(${S_TARGET}): no screens given")
  endif()

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}_screens)
  cmake_path(GET S_HEADER STEM stem)
  set(header ${dir}/${S_HEADER})
  set(source ${dir}/${stem}.cpp)
  file(MAKE_DIRECTORY ${dir})
  add_custom_command(
    OUTPUT ${header} ${source}
    COMMAND scrc --header ${header} --source ${source} --namespace ${S_NAMESPACE} ${args}
    DEPENDS scrc ${art}
    COMMENT "Compiling screens for ${S_TARGET}"
    VERBATIM)
  target_sources(${S_TARGET} PRIVATE ${header} ${source})
  target_include_directories(${S_TARGET} PUBLIC ${dir})
endfunction()
