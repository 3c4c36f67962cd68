# cmake -DFROM=file -DTO=file -P compact_manifest.cmake : writes the application manifest
# FROM to TO without its comments, indentation and blank lines. They are for whoever edits
# the manifest; Windows reads the elements alone, and in the program they took a kilobyte.
file(READ "${FROM}" text)
# XML allows no "--" inside a comment, so this matches each comment alone, never two at once.
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" text "${text}")
string(REGEX REPLACE "\r?\n[ \t]*" "\n" text "${text}")
string(REGEX REPLACE "\n\n+" "\n" text "${text}")
file(WRITE "${TO}" "${text}")
