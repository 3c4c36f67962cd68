# cmake -DFROM=file -DTO=file -P copy_if_missing.cmake : copies FROM to TO, byte for byte,
# unless TO is already there.
if(NOT EXISTS "${TO}")
  file(COPY_FILE "${FROM}" "${TO}")
endif()
