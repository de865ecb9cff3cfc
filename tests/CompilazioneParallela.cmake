# Holds the build to compiling every library, program, tool and test side by side: a
# compile step may wait for generated headers and the precompiled header, never for an
# archive or a shared library of the build (nor for a program, which links them): only
# the links need those.
# Run as `cmake -DCARTELLA=<build folder> -DNINJA=<ninja> -P CompilazioneParallela.cmake`.
execute_process(COMMAND ${NINJA} -C ${CARTELLA} -t targets all OUTPUT_VARIABLE righe
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+\\.(o|gch): CXX_COMPILER[^\n]*" compilazioni "${righe}")
list(TRANSFORM compilazioni REPLACE ": .*" "")
list(LENGTH compilazioni quante)
if(quante EQUAL 0)
  message(FATAL_ERROR "no compile step in ${CARTELLA}/build.ninja")
endif()

execute_process(COMMAND ${NINJA} -C ${CARTELLA} -t inputs ${compilazioni} OUTPUT_VARIABLE ingressi
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "(^|\n)[^/\n][^\n]*\\.(a|so)" prodotti "${ingressi}")
if(prodotti)
  list(TRANSFORM prodotti STRIP)
  list(JOIN prodotti "\n  " elenco)
  message(FATAL_ERROR "compile steps wait for what only a link needs:\n  ${elenco}")
endif()
message(STATUS "${quante} compile steps wait for no archive or library of the build")
