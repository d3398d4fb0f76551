# Builds one probe target of the build tree and checks the outcome:
#   -DBUILD_DIR=... -DTARGET=... -DEXPECT=builds|fails [-DPATTERN=regex the failure must show]
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(EXPECT STREQUAL "builds")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build but failed:\n${all}")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} should not build, but it did")
  endif()
  if(NOT all MATCHES "${PATTERN}")
    message(FATAL_ERROR "${TARGET} failed, but not for the expected reason (${PATTERN}):\n${all}")
  endif()
endif()
message(STATUS "${TARGET}: ${EXPECT} as expected")
