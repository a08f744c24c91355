# tw_dependency(NAME [LINK targets...] [INCLUDE dirs...]): the target tw::NAME, which the game's
# libraries link for that dependency, whichever way the build found or made it.
function(tw_dependency name)
  cmake_parse_arguments(D "" "" "LINK;INCLUDE" ${ARGN})
  add_library(tw_dependency_${name} INTERFACE)
  if(D_LINK)
    target_link_libraries(tw_dependency_${name} INTERFACE ${D_LINK})
  endif()
  if(D_INCLUDE)
    target_include_directories(tw_dependency_${name} SYSTEM INTERFACE ${D_INCLUDE})
  endif()
  add_library(tw::${name} ALIAS tw_dependency_${name})
endfunction()
