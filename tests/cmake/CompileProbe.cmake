# One include compiled with exactly the include folders a library's own sources get:
#   cmake -DCOMPILER=c++ -DINCLUDES="dir|dir..." -DINCLUDE=<game/GameManager.h> -DEXPECT=missing|found
#         -DWORK=dir -P CompileProbe.cmake
# "missing" passes only when the compiler stops because it cannot find that very header (so a
# probe broken in some other way fails); "found" passes when the source compiles.
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags)
foreach(dir IN LISTS dirs)
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER "${INCLUDE}" name)
set(source ${WORK}/${name}.cpp)
file(WRITE ${source} "#include ${INCLUDE}\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${source}
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header "${INCLUDE}")
if(EXPECT STREQUAL "missing")
  if(result EQUAL 0)
    message(FATAL_ERROR "${INCLUDE} compiled with these include folders:\n${dirs}")
  endif()
  string(FIND "${errors}" "${header}: No such file or directory" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${INCLUDE} failed for another reason than a missing header:\n${errors}")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${INCLUDE} did not compile:\n${errors}")
endif()
