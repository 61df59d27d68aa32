# Run by the ctest entry fuzz.build: configures the fuzz project (this folder)
# with clang in BINARY and builds every fuzz target there.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -DCMAKE_BUILD_TYPE=
    -DCMAKE_C_COMPILER=${CLANG} -DCMAKE_CXX_COMPILER=${CLANGXX} -DPOLLENWING_WERROR=${WERROR}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 2 COMMAND_ERROR_IS_FATAL ANY)
