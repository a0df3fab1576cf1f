# Runs the WebAssembly digest under node and has the native one compare its
# output with its own, line by line.
# Without fetch, node's loader reads the .wasm from a file path.
execute_process(COMMAND ${NODE} --no-experimental-fetch ${SCRIPT} OUTPUT_FILE ${OUT}/wasm.txt RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the WebAssembly digest exited with ${result}")
endif()
execute_process(COMMAND ${NATIVE} --compare ${OUT}/wasm.txt RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the WebAssembly digest differs from the native one (output in ${OUT}/wasm.txt)")
endif()
